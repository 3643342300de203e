/*
 * Supplies the tabbed base class with the panel and its three pages, set up by initView in the
 * constructor, and brings them up to date with the trend model before showing.
 */
#include "TrendSettingView.h"

#include "GcfgDataTrend.h"
#include "TrendCursorView.h"
#include "TrendFormView.h"
#include "TrendItemView.h"
#include "TrendSettingWidget.h"

TrendSettingView::TrendSettingView()
{
    initView();
}

Widget *TrendSettingView::createPanel() const
{
    return new TrendSettingWidget;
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
    // The cast relies on the page registered under this name being the one addViews adds.
    if (auto *items = static_cast<TrendItemView *>(m_childViews.value(QString::fromLatin1(TrendItemView::ViewName))))
        items->setTrendSourceMask(mask);
    m_widget->show();
}
