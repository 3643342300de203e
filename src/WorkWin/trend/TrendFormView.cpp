/*
 * Connects the trend form page to the trend model and to the command channel. The page's signals
 * arrive in the slots here, which update the model if there is one; some slots then send a command
 * as well, whether or not a model was found. In the other direction the model's time axis text
 * goes straight to the page. The page is created once, by the constructor's call to widget().
 */
#include "TrendFormView.h"

#include "GcfgDataTrend.h"
#include "TrendFormWidget.h"
#include "TrendKeys.h"

namespace {

// Reduces a check state to the digit the command takes: Qt::Checked (2) becomes 1, Qt::Unchecked
// becomes 0.
QString onOffCommand(QLatin1String format, int state)
{
    return QString(format).arg(state != 0 ? 1 : 0);
}

} // namespace

TrendFormView::TrendFormView()
    : View(nullptr)
{
    setObjectName(viewName());
    widget();
}

void TrendFormView::initView()
{
    View::initView();
    widget();
}

// Returns 0 whether the page was just built or already existed. The early return keeps a repeated
// call, as from initView(), from building a second page with its own connections.
int TrendFormView::widget()
{
    if (m_widget)
        return 0;
    auto *form = new TrendFormWidget;
    connect(form, &TrendFormWidget::setTrendScreens, this, &TrendFormView::onSetTrendScreens);
    connect(form, &TrendFormWidget::setTimeAxis, this, &TrendFormView::onSetTimeAxis);
    connect(form, &TrendFormWidget::clearTrend, this, &TrendFormView::onClearTrend);
    connect(form, &TrendFormWidget::setTrendInfoOn, this, &TrendFormView::onSetTrendInfoOn);
    connect(form, &TrendFormWidget::setHorScaleOn, this, &TrendFormView::onSetHorScaleOn);
    connect(form, &TrendFormWidget::setWaveFillMode, this, &TrendFormView::onSetWaveFillMode);
    connect(form, &TrendFormWidget::setGriddingMode, this, &TrendFormView::onSetGriddingMode);
    // Tried just once, while the page is built, so the model has to exist by then for its text
    // updates to arrive.
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        connect(model, &GcfgDataTrend::updateTimeAxisText, form, &TrendFormWidget::onUpdateTimeAxisText);
    m_widget = form;
    return 0;
}

TrendFormWidget *TrendFormView::page() const
{
    return static_cast<TrendFormWidget *>(m_widget);
}

void TrendFormView::onShow()
{
    page()->retranslate();
}

void TrendFormView::onSetTrendScreens(int index)
{
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setTrendScreens(true, index);
    // The model takes the zero-based button id, the command a count from 1: "Quartered" has id 3
    // and is sent as 4.
    sendCommand(QString(TrendCommands::Screens).arg(index + 1));
}

void TrendFormView::onSetTimeAxis(QString text)
{
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setTimeAxis(text, 0);
}

void TrendFormView::onClearTrend()
{
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->slotClearTrend(0, 0);
    sendCommand(QString(TrendCommands::Clear));
}

void TrendFormView::onSetTrendInfoOn(int state)
{
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setTrendInfoOn(state != 0, 0);
    sendCommand(onOffCommand(TrendCommands::ShowLabel, state));
}

void TrendFormView::onSetHorScaleOn(int state)
{
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setHorScaleOn(state != 0, 0);
    sendCommand(onOffCommand(TrendCommands::ShowScale, state));
}

void TrendFormView::onSetWaveFillMode(int state)
{
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setWaveFillMode(state != 0, 0);
}

void TrendFormView::onSetGriddingMode(int index)
{
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setGriddingMode(true, index);
}
