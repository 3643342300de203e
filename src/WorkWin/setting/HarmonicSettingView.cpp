/*
 * Links the harmonic form's three signals to the measure model's setters. widget() makes the form
 * and the connections, onShow() renews its texts, and a change made without a model instance is
 * dropped.
 */
#include "HarmonicSettingView.h"

#include "GcfgDataMeasure.h"
#include "HarmonicSettingWidget.h"
#include "MeasureModelPages.h"

HarmonicSettingView::HarmonicSettingView()
{
    initView();
}

QString HarmonicSettingView::viewName() const
{
    return QString::fromLatin1(MeasureModelPages::HarmonicView);
}

int HarmonicSettingView::widget()
{
    // With a form in place nothing is built or connected again.
    if (m_widget)
        return 0;
    auto *form = new HarmonicSettingWidget(formParent());
    connect(form, &HarmonicSettingWidget::minOrderChanged, this, &HarmonicSettingView::onMinOrderChanged);
    connect(form, &HarmonicSettingWidget::maxOrderChanged, this, &HarmonicSettingView::onMaxOrderChanged);
    connect(form, &HarmonicSettingWidget::thdFormulaChanged, this, &HarmonicSettingView::onThdFormulaChanged);
    m_widget = form;
    return 0;
}

void HarmonicSettingView::onShow()
{
    formAs<HarmonicSettingWidget>()->retranslate();
}

void HarmonicSettingView::onMinOrderChanged(int index)
{
    // The button id equals the order it stands for, 0 or 1, so it is passed on unconverted, both
    // as value and as index.
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setMinTimes(QVariant(index), index);
}

void HarmonicSettingView::onMaxOrderChanged(int maxOrder)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setMaxTimes(QVariant(maxOrder), maxOrder);
}

void HarmonicSettingView::onThdFormulaChanged(int index)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setTHD(QVariant(index), index);
}
