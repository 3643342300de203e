/*
 * Builds the wave settings panel with its three pages and has the wave model refresh them whenever
 * showWidget() is called.
 */
#include "WaveSettingView.h"

#include "GcfgDataWave.h"
#include "WaveCommands.h"
#include "WaveCursorView.h"
#include "WaveFormView.h"
#include "WaveItemView.h"
#include "WaveSettingWidget.h"

WaveSettingView::WaveSettingView()
{
    initView();
}

QString WaveSettingView::viewName() const
{
    return QString::fromLatin1(WavePages::Setting);
}

Widget *WaveSettingView::createPanel() const
{
    return new WaveSettingWidget;
}

void WaveSettingView::addViews()
{
    // The macro only marks a title for translation; addView() receives the plain literal.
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
