/*
 * Relays the line filter form's two signals to the measure model. Each slot looks the model up
 * anew, passes on the element number as the form counts it, from 1, and drops the change when
 * there is no model.
 */
#include "LineFilterView.h"

#include "GcfgDataMeasure.h"
#include "LineFilterWidget.h"
#include "MeasureModelPages.h"

LineFilterView::LineFilterView()
{
    initView();
}

QString LineFilterView::viewName() const
{
    return QString::fromLatin1(MeasureModelPages::LineFilterView);
}

int LineFilterView::widget()
{
    // A second call keeps the existing form, so its signals are not connected twice.
    if (m_widget)
        return 0;
    auto *form = new LineFilterWidget(formParent());
    connect(form, &LineFilterWidget::filterSwitchChanged, this, &LineFilterView::onFilterSwitchChanged);
    connect(form, &LineFilterWidget::filterFreqChanged, this, &LineFilterView::onFilterFreqChanged);
    m_widget = form;
    return 0;
}

void LineFilterView::onShow()
{
    formAs<LineFilterWidget>()->retranslate();
}

void LineFilterView::onFilterSwitchChanged(int element, bool state)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setVoltLineFilterSwitch(QVariant(state), element);
}

void LineFilterView::onFilterFreqChanged(int element, const QString &freq)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setVoltLineFilterLineEditor(QVariant(freq), element);
}
