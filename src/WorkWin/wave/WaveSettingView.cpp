#include "WaveSettingView.h"

#include "GcfgDataWave.h"
#include "WaveCommands.h"
#include "WaveCursorView.h"
#include "WaveFormView.h"
#include "WaveItemView.h"
#include "WaveSettingWidget.h"

WaveSettingView::WaveSettingView()
    : TabbedView(nullptr)
{
    initView();
}

WaveSettingView::~WaveSettingView()
{
    delete m_widget;
}

QString WaveSettingView::viewName() const
{
    return QString::fromLatin1(WavePages::Setting);
}

int WaveSettingView::widget()
{
    if (!m_widget)
        m_widget = new WaveSettingWidget;
    return 0;
}

void WaveSettingView::addViews()
{
    addView<WaveFormView>(QT_TRANSLATE_NOOP("View", "Form"));
    addView<WaveItemView>(QT_TRANSLATE_NOOP("View", "Item"));
    addView<WaveCursorView>(QT_TRANSLATE_NOOP("View", "Cursor"));
}

void WaveSettingView::showWidget()
{
    if (GcfgDataWave *wave = GcfgDataWave::instance())
        wave->refreshGui(0);
    if (m_widget)
        m_widget->show();
}

void WaveSettingView::closeWidget()
{
    if (m_widget)
        m_widget->close();
}
