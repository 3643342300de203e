/*
 * Creates the trend cursor form once and carries its signals to GcfgDataTrend and, for the switch,
 * the linkage and the two positions, on to the instrument as commands. In the other direction two
 * model signals go straight to the form's combo box slots. The model is told before the command is
 * sent, and the command goes out even when there is no model.
 */
#include "TrendCursorView.h"

#include "GcfgDataTrend.h"
#include "TrendCursorWidget.h"
#include "TrendKeys.h"

TrendCursorView::TrendCursorView()
    : View(nullptr)
{
    setObjectName(viewName());
    widget();
}

void TrendCursorView::initView()
{
    View::initView();
    // The constructor has already built the form, so this call returns at the guard in widget().
    widget();
}

int TrendCursorView::widget()
{
    if (m_widget)
        return 0;
    auto *form = new TrendCursorWidget;
    connect(form, &TrendCursorWidget::setCursorState, this, &TrendCursorView::onSetCursorState);
    connect(form, &TrendCursorWidget::setLinkage, this, &TrendCursorView::onSetLinkage);
    connect(form, &TrendCursorWidget::setMeasureItemC1, this, &TrendCursorView::onSetMeasureItemC1);
    connect(form, &TrendCursorWidget::setMeasureItemC2, this, &TrendCursorView::onSetMeasureItemC2);
    connect(form, &TrendCursorWidget::setPositionC1, this, &TrendCursorView::onSetPositionC1);
    connect(form, &TrendCursorWidget::setPositionC2, this, &TrendCursorView::onSetPositionC2);
    // The model has to exist when the form is made: later calls return at the guard above and add
    // no connections.
    if (GcfgDataTrend *model = GcfgDataTrend::instance()) {
        connect(model, &GcfgDataTrend::updateC1ComboBoxText, form, &TrendCursorWidget::onUpdateC1ComboBoxText);
        connect(model, &GcfgDataTrend::updateC2ComboBoxText, form, &TrendCursorWidget::onUpdateC2ComboBoxText);
    }
    m_widget = form;
    return 0;
}

TrendCursorWidget *TrendCursorView::page() const
{
    // Valid once the constructor has run, since widget() has then put a TrendCursorWidget into
    // m_widget.
    return static_cast<TrendCursorWidget *>(m_widget);
}

void TrendCursorView::onShow()
{
    page()->retranslate();
}

void TrendCursorView::onSetCursorState(int state)
{
    // Any nonzero state counts as on, so a check box state of 2 reaches the model as true and the
    // instrument as 1.
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setCursorState(state != 0, 0);
    sendCommand(QString(TrendCommands::CursorState).arg(state != 0 ? 1 : 0));
}

void TrendCursorView::onSetLinkage(int state)
{
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setLinkage(state != 0, 0);
    sendCommand(QString(TrendCommands::CursorLinkage).arg(state != 0 ? 1 : 0));
}

void TrendCursorView::onSetMeasureItemC1(QString text)
{
    // No command is sent from here, because the model sends the trend choice itself and a second
    // one would repeat it.
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setMeasureItemC1(text, 0);
}

void TrendCursorView::onSetMeasureItemC2(QString text)
{
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setMeasureItemC2(text, 0);
}

// With linkage the model may shift the cursor to keep its partner on the
// screen; that correction stays in the model, and the instrument, which links
// its cursors itself, is told the position as typed.
void TrendCursorView::onSetPositionC1(int value)
{
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setPositionC1(value, 0);
    sendCommand(QString(TrendCommands::PositionOne).arg(value));
}

void TrendCursorView::onSetPositionC2(int value)
{
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setPositionC2(value, 0);
    sendCommand(QString(TrendCommands::PositionTwo).arg(value));
}
