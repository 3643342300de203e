/*
 * Connects the averaging form to the measure model. The form's three signals arrive in slots that
 * look up the model at each call and pass the value on; the switch alone is also sent as a command
 * from here.
 */
#include "AveragingView.h"

#include "AveragingWidget.h"
#include "GcfgDataMeasure.h"
#include "MeasureCommands.h"
#include "MeasureModelPages.h"

AveragingView::AveragingView()
{
    initView();
}

QString AveragingView::viewName() const
{
    return QString::fromLatin1(MeasureModelPages::AveragingView);
}

// The early return keeps the form from being built twice and its signals from being connected
// twice.
int AveragingView::widget()
{
    if (m_widget)
        return 0;
    auto *form = new AveragingWidget(formParent());
    connect(form, &AveragingWidget::averageClicked, this, &AveragingView::onAverageClicked);
    connect(form, &AveragingWidget::averageTypeChanged, this, &AveragingView::onAverageTypeChanged);
    connect(form, &AveragingWidget::averageCountChanged, this, &AveragingView::onAverageCountChanged);
    m_widget = form;
    return 0;
}

void AveragingView::onShow()
{
    formAs<AveragingWidget>()->retranslate();
}

void AveragingView::onAverageClicked(bool onOff)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setAVGSwitch(QVariant(onOff), 0);
    // The instrument gets the switch from the page too, so it follows even
    // without the model.
    sendCommand(QString(MeasureCommands::AverageSwitch).arg(onOff ? 1 : 0));
}

// The id travels both as the value and as the second argument. Without a model the choice is
// dropped, as is a new count.
void AveragingView::onAverageTypeChanged(int avergeType)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setAVGType(QVariant(avergeType), avergeType);
}

void AveragingView::onAverageCountChanged(int count)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setAVGDepth(QVariant(count), 0);
}
