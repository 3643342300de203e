/*
 * Connects the degree form to the measure model and to the instrument commands. A chosen id goes
 * to the model if there is one, then selects the command to send.
 */
#include "DegreeView.h"

#include "DegreeWidget.h"
#include "GcfgDataMeasure.h"
#include "MeasureCommands.h"
#include "MeasureModelPages.h"

DegreeView::DegreeView()
{
    initView();
}

QString DegreeView::viewName() const
{
    return QString::fromLatin1(MeasureModelPages::DegreeView);
}

int DegreeView::widget()
{
    if (m_widget)
        return 0;
    auto *form = new DegreeWidget(formParent());
    connect(form, &DegreeWidget::degreeChanged, this, &DegreeView::onDegreeChanged);
    m_widget = form;
    return 0;
}

void DegreeView::onShow()
{
    formAs<DegreeWidget>()->retranslate();
}

// The model reads the choice from the id, as the value passed is empty. An id other than the two
// known ones sends no command.
void DegreeView::onDegreeChanged(int id)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setDegree(QVariant(), id);
    if (id == DegreeWidget::HalfTurnId)
        sendCommand(MeasureCommands::DegreeHalfTurn);
    else if (id == DegreeWidget::FullTurnId)
        sendCommand(MeasureCommands::DegreeFullTurn);
}
