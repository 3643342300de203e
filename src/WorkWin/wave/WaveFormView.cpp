/*
 * Connects the wave form's signals to the wave model and the instrument. widget() builds the form
 * once and wires each signal to a handler; a handler passes the value to the model if there is
 * one. Time division, trigger level and the three display switches then also send a command, while
 * the remaining handlers stop at the model.
 */
#include "WaveFormView.h"

#include "GcfgDataLVRT.h"
#include "GcfgDataWave.h"
#include "WaveCommands.h"
#include "WaveFormParts.h"
#include "WaveFormWidget.h"

namespace {

// Fetched anew for each change and tested by every caller, as it may be null.
GcfgDataWave *model()
{
    return GcfgDataWave::instance();
}

} // namespace

WaveFormView::WaveFormView()
    : WavePageView(WavePages::Form)
{
    initView();
}

// Safe to repeat: a second call returns before creating another form, which would also double the
// connections and so each command.
int WaveFormView::widget()
{
    if (m_widget)
        return 0;
    auto *form = new WaveFormWidget;
    m_widget = form;
    connect(form, &WaveFormWidget::screenSplitChanged, this, &WaveFormView::onScreenSplitChanged);
    connect(form, &WaveFormWidget::timeDivChanged, this, &WaveFormView::onTimeDivChanged);
    connect(form, &WaveFormWidget::triggerModeChanged, this, &WaveFormView::onTriggerModeChanged);
    connect(form, &WaveFormWidget::triggerSlopeChanged, this, &WaveFormView::onTriggerSlopeChanged);
    connect(form, &WaveFormWidget::triggerSourceChanged, this, &WaveFormView::onTriggerSourceChanged);
    connect(form, &WaveFormWidget::triggerLevelChanged, this, &WaveFormView::onTriggerLevelChanged);
    connect(form, &WaveFormWidget::showWaveLabel, this, &WaveFormView::onShowWaveLabel);
    connect(form, &WaveFormWidget::showScaleValue, this, &WaveFormView::onShowScaleValue);
    connect(form, &WaveFormWidget::showInterpolate, this, &WaveFormView::onShowInterpolate);
    connect(form, &WaveFormWidget::graticuleChaneged, this, &WaveFormView::onGraticuleChaneged);
    connect(form, &WaveFormWidget::waveMappingModeCHanged, this, &WaveFormView::onWaveMappingModeCHanged);
    connect(form, &WaveFormWidget::uWaveMappingChanged, this, &WaveFormView::onUWaveMappingChanged);
    connect(form, &WaveFormWidget::iWaveMappingChanged, this, &WaveFormView::onIWaveMappingChanged);
    // A time division changed on the LVRT side takes the same path as a pick in the form, so it
    // reaches the model and is sent as a command too.
    if (GcfgDataLVRT *lvrt = GcfgDataLVRT::instance())
        connect(lvrt, &GcfgDataLVRT::sigTimeDivChanged, this, &WaveFormView::onTimeDivChanged);
    return 0;
}

// Refreshes the texts at each showing, which picks up a language changed meanwhile. The form must
// already exist.
void WaveFormView::onShow()
{
    page<WaveFormWidget>()->retranslate();
}

void WaveFormView::onScreenSplitChanged(int index)
{
    // The model's slots differ in argument order: the index handlers pass 0 first, the text and
    // switch handlers pass it last. Since bool and int convert silently, a swap may still compile.
    if (GcfgDataWave *wave = model())
        wave->slotWaveScreen(0, index);
}

void WaveFormView::onTimeDivChanged(const QString &text)
{
    if (GcfgDataWave *wave = model())
        wave->slotWaveTime(text, 0);
    // Stands outside the model test, so the command goes out even without a model.
    sendCommand(QString(WaveCommands::TimePerDivision).arg(text));
}

void WaveFormView::onTriggerModeChanged(int index)
{
    if (GcfgDataWave *wave = model())
        wave->slotWaveTriggerMode(0, index);
}

void WaveFormView::onTriggerSlopeChanged(int index)
{
    if (GcfgDataWave *wave = model())
        wave->slotWaveTriggerSlope(0, index);
}

void WaveFormView::onTriggerSourceChanged(const QString &text)
{
    if (GcfgDataWave *wave = model())
        wave->slotWaveTriggerSource(text, 0);
}

void WaveFormView::onTriggerLevelChanged(const QString &text)
{
    if (GcfgDataWave *wave = model())
        wave->slotWaveTriggerLevel(text, 0);
    // Sends the text as it stands in the edit, so "12.5" is inserted without conversion to a
    // number.
    sendCommand(QString(WaveCommands::TriggerLevel).arg(text));
}

void WaveFormView::onShowWaveLabel(bool isVisble)
{
    if (GcfgDataWave *wave = model())
        wave->slotWaveShowLabel(isVisble, 0);
    // The switch goes out as "1" or "0", while the model gets the bool.
    sendCommand(QString(WaveCommands::WaveLabel).arg(WaveFormParts::onOff(isVisble)));
}

void WaveFormView::onShowScaleValue(bool isVisble)
{
    if (GcfgDataWave *wave = model())
        wave->slotWaveShowScale(isVisble, 0);
    sendCommand(QString(WaveCommands::ScaleValue).arg(WaveFormParts::onOff(isVisble)));
}

void WaveFormView::onShowInterpolate(bool isVisble)
{
    if (GcfgDataWave *wave = model())
        wave->slotInterpolateState(isVisble, 0);
    sendCommand(QString(WaveCommands::Interpolate).arg(WaveFormParts::onOff(isVisble)));
}

void WaveFormView::onGraticuleChaneged(int index)
{
    if (GcfgDataWave *wave = model())
        wave->slotWaveShowBack(0, index);
}

void WaveFormView::onWaveMappingModeCHanged(int index)
{
    if (GcfgDataWave *wave = model())
        wave->slotWaveMappMode(0, index);
}

void WaveFormView::onUWaveMappingChanged(int index, const QString &text)
{
    // index is the row number from 1, with 9 for torque and 10 for the first math row; text is a
    // screen number such as "3". toInt would give 0 for text that is not a number.
    if (GcfgDataWave *wave = model())
        wave->slotWaveMappMode_DefineU(index, text.toInt());
}

void WaveFormView::onIWaveMappingChanged(int index, const QString &text)
{
    if (GcfgDataWave *wave = model())
        wave->slotWaveMappMode_DefineI(index, text.toInt());
}
