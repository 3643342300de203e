#include "TrendSettingView.h"

#include "GcfgDataTrend.h"
#include "TrendCursorView.h"
#include "TrendFormView.h"
#include "TrendItemView.h"
#include "TrendSettingWidget.h"

TrendSettingView::TrendSettingView()
    : TabbedView(nullptr)
{
    initView();
}

TrendSettingView::~TrendSettingView()
{
    delete m_widget;
}

int TrendSettingView::widget()
{
    if (!m_widget)
        m_widget = new TrendSettingWidget;
    return 0;
}

void TrendSettingView::addViews()
{
    addView<TrendFormView>(QT_TR_NOOP("Form"));
    addView<TrendItemView>(QT_TR_NOOP("Item"));
    addView<TrendCursorView>(QT_TR_NOOP("Cursor"));
}

void TrendSettingView::showWidget()
{
    // Pushes only when the model changed since the last push.
    GcfgDataTrend *model = GcfgDataTrend::instance();
    if (model)
        model->refreshGui(0);
    const int mask = model ? model->trendSources() : 0;
    if (!m_widget)
        return;
    if (auto *items = static_cast<TrendItemView *>(m_childViews.value(QString::fromLatin1(TrendItemView::ViewName))))
        items->setTrendSourceMask(mask);
    m_widget->show();
}

void TrendSettingView::closeWidget()
{
    if (m_widget)
        m_widget->close();
}
