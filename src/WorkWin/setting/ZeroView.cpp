/*
 * Connects the zero form to the measure model and the command channel. widget() builds the form
 * once and the two slots react to its clicks.
 */
#include "ZeroView.h"

#include "GcfgDataMeasure.h"
#include "MeasureCommands.h"
#include "MeasureModelPages.h"
#include "ZeroWidget.h"

ZeroView::ZeroView()
{
    initView();
}

QString ZeroView::viewName() const
{
    return QString::fromLatin1(MeasureModelPages::ZeroView);
}

int ZeroView::widget()
{
    if (m_widget)
        return 0;
    auto *form = new ZeroWidget(formParent());
    connect(form, &ZeroWidget::zeroSettingClicked, this, &ZeroView::onZeroSettingClicked);
    connect(form, &ZeroWidget::autoZeroClicked, this, &ZeroView::onAutoZeroClicked);
    m_widget = form;
    return 0;
}

// Requires the form that widget() has built; there is no null test.
void ZeroView::onShow()
{
    formAs<ZeroWidget>()->retranslate();
}

void ZeroView::onZeroSettingClicked()
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setManualZero(QVariant(true), 0);
}

void ZeroView::onAutoZeroClicked(bool onOff)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setAutoZeroSwitch(QVariant(onOff), 0);
    // Outside the model test on purpose of order: the model is told first, then the command goes
    // out with 1 for on and 0 for off.
    sendCommand(QString(MeasureCommands::AutoZeroSwitch).arg(onOff ? 1 : 0));
}
