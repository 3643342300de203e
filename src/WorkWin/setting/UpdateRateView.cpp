/*
 * Hands the ids clicked in the update rate form to the measure model. The form is built once, and
 * without a model a click has no effect here.
 */
#include "UpdateRateView.h"

#include "GcfgDataMeasure.h"
#include "MeasureModelPages.h"
#include "UpdateRateWidget.h"

UpdateRateView::UpdateRateView()
{
    initView();
}

QString UpdateRateView::viewName() const
{
    return QString::fromLatin1(MeasureModelPages::UpdateRateView);
}

int UpdateRateView::widget()
{
    if (m_widget)
        return 0;
    auto *form = new UpdateRateWidget(formParent());
    connect(form, &UpdateRateWidget::updateRateChanged, this, &UpdateRateView::onUpdateRateChanged);
    connect(form, &UpdateRateWidget::autoTimeoutChaned, this, &UpdateRateView::onAutoTimeoutChanged);
    m_widget = form;
    return 0;
}

void UpdateRateView::onShow()
{
    formAs<UpdateRateWidget>()->retranslate();
}

void UpdateRateView::onUpdateRateChanged(int index)
{
    // The rate is identified by its button id alone, so the value argument stays an empty
    // QVariant.
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setUpdateRate(QVariant(), index);
}

void UpdateRateView::onAutoTimeoutChanged(int index)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setAutoUpdateTimeOut(index);
}
