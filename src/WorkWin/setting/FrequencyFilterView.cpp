/*
 * Passes the form's filter clicks to the measure model, through one slot for voltage and one for
 * current; without a model instance a click has no effect there.
 */
#include "FrequencyFilterView.h"

#include "FrequencyFilterWidget.h"
#include "GcfgDataMeasure.h"
#include "MeasureModelPages.h"

FrequencyFilterView::FrequencyFilterView()
{
    initView();
}

QString FrequencyFilterView::viewName() const
{
    return QString::fromLatin1(MeasureModelPages::FreqFilterView);
}

int FrequencyFilterView::widget()
{
    // Only the first call builds and connects a form.
    if (m_widget)
        return 0;
    auto *form = new FrequencyFilterWidget(formParent());
    connect(form, &FrequencyFilterWidget::uFrequencyChanged, this, &FrequencyFilterView::onUFrequencyChanged);
    connect(form, &FrequencyFilterWidget::iFrequencyChanged, this, &FrequencyFilterView::onIFrequencyChanged);
    m_widget = form;
    return 0;
}

void FrequencyFilterView::onUFrequencyChanged(int element, int index)
{
    // The model takes the choice first and the element second, the reverse of the signal's order.
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setVoltFreqFilter(index, element);
}

void FrequencyFilterView::onIFrequencyChanged(int element, int index)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setCurrentFreqFilter(index, element);
}
