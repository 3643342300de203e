/*
 * Connects the trend item page to the trend model. Page signals carry a zero-based trend number
 * and a value, and the slots here convert the value where needed and pass it on if a model exists.
 * Lists, selected texts and the input type for the scale limits travel the other way, by direct
 * connections from the model to the page. The page is created once, by the constructor's call to
 * widget(), and later calls find it in place.
 */
#include "TrendItemView.h"

#include "GcfgDataTrend.h"
#include "TrendItemWidget.h"
#include "TrendKeys.h"

TrendItemView::TrendItemView()
    : View(nullptr)
{
    setObjectName(viewName());
    widget();
}

void TrendItemView::initView()
{
    View::initView();
    widget();
}

// Returns 0 both after building the page and when it already exists; the check keeps a repeated
// call from creating a second page.
int TrendItemView::widget()
{
    if (m_widget)
        return 0;
    auto *form = new TrendItemWidget;
    connect(form, &TrendItemWidget::setItemSelectStateT, this, &TrendItemView::onSetItemSelectStateT);
    connect(form, &TrendItemWidget::setTrendSourcesT, this, &TrendItemView::onSetTrendSourcesT);
    connect(form, &TrendItemWidget::setBasicItemInfoFunctionT, this, &TrendItemView::onSetBasicItemInfoFunctionT);
    connect(form, &TrendItemWidget::setBasicItemInfoChannelT, this, &TrendItemView::onSetBasicItemInfoChannelT);
    connect(form, &TrendItemWidget::setBasicItemInfoOrderT, this, &TrendItemView::onSetBasicItemInfoOrderT);
    connect(form, &TrendItemWidget::setTotalOrderBtnClicked, this, &TrendItemView::onSetTotalOrderBtnClicked);
    connect(form, &TrendItemWidget::setTrendScaleModeT, this, &TrendItemView::onSetTrendScaleModeT);
    connect(form, &TrendItemWidget::setTrendScaleUpperLimitT, this, &TrendItemView::onSetTrendScaleUpperLimitT);
    connect(form, &TrendItemWidget::setTrendScaleLowerLimitT, this, &TrendItemView::onSetTrendScaleLowerLimitT);
    // These connections are made just once, with the page, so the model has to exist by then for
    // its updates to show.
    if (GcfgDataTrend *model = GcfgDataTrend::instance()) {
        connect(model, &GcfgDataTrend::updateTrendFunctionComboList, form,
                &TrendItemWidget::onUpdateTrendFunctionComboList);
        connect(model, &GcfgDataTrend::updateTrendFunctionComboText, form,
                &TrendItemWidget::onUpdateTrendFunctionComboText);
        connect(model, &GcfgDataTrend::updateTrendUnitComboList, form, &TrendItemWidget::onUpdateTrendUnitComboList);
        connect(model, &GcfgDataTrend::updateTrendUnitComboText, form, &TrendItemWidget::onUpdateTrendUnitComboText);
        connect(model, &GcfgDataTrend::setScaleLineEditValidatorType, form,
                &TrendItemWidget::onSetScaleLineEditValidatorType);
    }
    m_widget = form;
    return 0;
}

TrendItemWidget *TrendItemView::page() const
{
    return static_cast<TrendItemWidget *>(m_widget);
}

void TrendItemView::onShow()
{
    page()->retranslate();
}

// A mask that comes before the page exists is dropped, not kept for later.
void TrendItemView::setTrendSourceMask(int mask)
{
    if (m_widget)
        page()->setTrendSourceMask(mask);
}

void TrendItemView::onSetItemSelectStateT(int index)
{
    // QButtonGroup uses -1 where no button applies, so it is no choice to hand on.
    if (index == -1)
        return;
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setItemSelectStateT(true, index);
}

void TrendItemView::onSetTrendSourcesT(int num, int state)
{
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setTrendSourcesT(state != 0, num);
    // The model gets the zero-based number, the command counts from 1: num 4 with state 2 fills in
    // 5 and then 1. This goes out even when there is no model.
    sendCommand(QString(TrendCommands::ItemSwitch).arg(num + 1).arg(state != 0 ? 1 : 0));
}

void TrendItemView::onSetBasicItemInfoFunctionT(int num, QString text)
{
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setBasicItemInfoFunctionT(text, num);
}

void TrendItemView::onSetBasicItemInfoChannelT(int num, QString text)
{
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setBasicItemInfoChannelT(text, num);
}

// The order arrives as decimal text. Whatever does not parse as an unsigned number, such as "-1"
// or an empty text, becomes order 0.
void TrendItemView::onSetBasicItemInfoOrderT(int num, QString text)
{
    bool ok = false;
    const uint order = text.toUInt(&ok, 10);
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setBasicItemInfoOrderT(ok ? order : 0u, num);
}

void TrendItemView::onSetTotalOrderBtnClicked(int num)
{
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->slotTotalOrderBtnClicked(0, num);
}

void TrendItemView::onSetTrendScaleModeT(int num, int index)
{
    // The model takes the value first and the trend second, the reverse of the signal. Both are
    // int, so the compiler would not notice a swap.
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setTrendScaleModeT(index, num);
}

void TrendItemView::onSetTrendScaleUpperLimitT(int num, QString text)
{
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setTrendScaleUpperLimitT(text.toDouble(), num);
}

void TrendItemView::onSetTrendScaleLowerLimitT(int num, QString text)
{
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setTrendScaleLowerLimitT(text.toDouble(), num);
}
