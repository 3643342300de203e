/*
 * Links the null form and the measure model in both directions. Switch changes go to the model
 * with the check state turned into a bool, and are dropped when there is no model. In return, two
 * model signals make the form cut or restore its switch connections.
 */
#include "NullView.h"

#include "GcfgDataMeasure.h"
#include "MeasureModelPages.h"
#include "NullWidget.h"

namespace {
// The hidden "HALF" choice: some channels on, no user's choice.
constexpr int MixedIndex = -1;
} // namespace

NullView::NullView()
{
    initView();
}

QString NullView::viewName() const
{
    return QString::fromLatin1(MeasureModelPages::NullView);
}

int NullView::widget()
{
    if (m_widget)
        return 0;
    auto *form = new NullWidget(formParent());
    connect(form, &NullWidget::setNullAllSwitch, this, &NullView::onSetNullAllSwitch);
    connect(form, &NullWidget::setNullVoltageSwitch, this, &NullView::onSetNullVoltageSwitch);
    connect(form, &NullWidget::setNullCurrentSwitch, this, &NullView::onSetNullCurrentSwitch);
    connect(form, &NullWidget::setNullTorqueSwitch, this, &NullView::onSetNullTorqueSwitch);
    connect(form, &NullWidget::setNullSpeedSwitch, this, &NullView::onSetNullSpeedSwitch);
    // These two links are made only if the model exists when the form is built, because later
    // calls of widget() return early.
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance()) {
        connect(model, &GcfgDataMeasure::disconnectAllNullCheckBoxOnOff, form,
                &NullWidget::onDisconnectAllCheckBoxOnOff);
        connect(model, &GcfgDataMeasure::connectAllNullCheckBoxOnOff, form, &NullWidget::onConnectAllCheckBoxOnOff);
    }
    m_widget = form;
    return 0;
}

void NullView::onShow()
{
    formAs<NullWidget>()->retranslate();
}

void NullView::onSetNullAllSwitch(int index)
{
    if (index == MixedIndex)
        return;
    // The choice travels in the second argument, 0 for all on and 1 for all off; the value is true
    // for both.
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setNullAllSwitch(QVariant(true), index);
}

void NullView::onSetNullVoltageSwitch(int num, int state)
{
    // State 0 is Qt::Unchecked, anything else counts as on. The model counts elements from 1, so
    // num 2 becomes element 3.
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setNullVoltSwitch(QVariant(state != 0), num + 1);
}

void NullView::onSetNullCurrentSwitch(int num, int state)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setNullCurrentSwitch(QVariant(state != 0), num + 1);
}

void NullView::onSetNullTorqueSwitch(int state)
{
    // The form has a single torque switch, so the number is a fixed 0.
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setNullTorqueSwitch(QVariant(state != 0), 0);
}

void NullView::onSetNullSpeedSwitch(int state)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setNullSpeedSwitch(QVariant(state != 0), 0);
}
