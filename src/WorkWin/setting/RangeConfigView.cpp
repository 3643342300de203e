/*
 * Builds the range configuration form once and wires it both ways. Box and list choices go to the
 * measure model, a change of kind goes out as a command without passing through the model, and the
 * model's signals reach the form's slots directly.
 */
#include "RangeConfigView.h"

#include "GcfgDataMeasure.h"
#include "MeasureCommands.h"
#include "RangeConfigWidget.h"

RangeConfigView::RangeConfigView()
{
    initView();
}

QString RangeConfigView::viewName() const
{
    return QString::fromLatin1(GcfgDataMeasure::RangeConfigViewName);
}

int RangeConfigView::widget()
{
    if (m_widget)
        return 0;
    auto *form = new RangeConfigWidget(formParent());
    m_widget = form;
    connect(form, &RangeConfigWidget::rangeIndexChanged, this, &RangeConfigView::onRangeIndexChanged);
    connect(form, &RangeConfigWidget::overJumpChanged, this, &RangeConfigView::onOverJumpChanged);
    connect(form, &RangeConfigWidget::rangeModeChanged, this, &RangeConfigView::onRangeModeChanged);
    // Made only if the model exists when the form is built; later calls return early and do not
    // add these links.
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance()) {
        connect(model, &GcfgDataMeasure::initRangeConfigWidget, form, &RangeConfigWidget::onInitRangeConfigWidget);
        connect(model, &GcfgDataMeasure::updateOverJumpList, form, &RangeConfigWidget::onUpdateOverJumpList);
        connect(model, &GcfgDataMeasure::updateOverJumpIndex, form, &RangeConfigWidget::onUpdateOverJumpIndex);
        connect(model, &GcfgDataMeasure::resetOverJumpState, form, &RangeConfigWidget::onResetOverJumpState);
        connect(model, &GcfgDataMeasure::resetRangeConfigWidget, form, &RangeConfigWidget::onResetRangeConfigWidget);
    }
    return 0;
}

void RangeConfigView::onShow()
{
    if (RangeConfigWidget *form = page())
        form->retranslate();
}

RangeConfigWidget *RangeConfigView::page() const
{
    return formAs<RangeConfigWidget>();
}

// The text is the clicked box's object name, not a caption; it tells the model which box is meant.
void RangeConfigView::onRangeIndexChanged(QString text, bool state)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setRangeConfigIndex(text, state);
}

void RangeConfigView::onOverJumpChanged(QString text, int index)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setRangeOverJump(text, index);
}

// The mode is the id of the clicked kind button. The command also goes out when the model's
// initRangeConfigWidget signal makes the form click its voltage button.
void RangeConfigView::onRangeModeChanged(int mode)
{
    sendCommand(QString(MeasureCommands::RangeConfigMode).arg(mode));
}
