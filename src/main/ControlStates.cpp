/*
 * Turns the states of the measurement modules into enabled and disabled buttons on the main window
 * and the panel of further functions. connectModules ties the modules' signals to the rules, and a
 * rule asks the modules for their present state instead of remembering earlier signals. Several
 * rules write the same buttons, so a button shows the outcome of the rule that ran last. The rules
 * that open or lock the display windows end with sendBtnStates, which passes the result on. The
 * panel may be missing, so its buttons are reached only after a null check.
 */
#include "ControlStates.h"

#include "CycleMeasure.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataMeasure.h"
#include "GcfgStoreSetting.h"
#include "MainWindow.h"
#include "MeasureWindow.h"
#include "OtherWidget.h"
#include "RangeWindow.h"
#include "RawDataStorage.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "ui_MainWindow.h"

#include <QStyle>

namespace {
// State pictures of the module buttons: disabled, normal, hover and checked.
const char FlickerStyle[] = "QPushButton{border-image: url(:/Disable/FlickerD.png);}"
                            "QPushButton:enabled{border-image: url(:/Normal/Flicker.png);}"
                            "QPushButton:hover{border-image: url(:/Active/FlickerA.png);}"
                            "QPushButton:checked{border-image: url(:/Active/FlickerA.png);}";
// The order of the rules matters in these styles: enabled, hover and checked weigh the same, so
// the later one wins. With the enabled rule last, a checked button would keep its normal picture.
const char MotorStyle[] = "QPushButton{border-image: url(:/Disable/MotorD.png);}"
                          "QPushButton:enabled{border-image: url(:/Normal/Motor.png);}"
                          "QPushButton:hover{border-image: url(:/Active/MotorA.png);}"
                          "QPushButton:checked{border-image: url(:/Active/MotorA.png);}";
const char IecStyle[] = "QPushButton{border-image: url(:/Disable/IECD.png);}"
                        "QPushButton:enabled{border-image: url(:/Normal/IEC.png);}"
                        "QPushButton:hover{border-image: url(:/Active/IECA.png);}"
                        "QPushButton:checked{border-image: url(:/Active/IECA.png);}";
const char FftStyle[] = "QPushButton{border-image: url(:/Disable/FFTD.png);}"
                        "QPushButton:enabled{border-image: url(:/Normal/FFT.png);}"
                        "QPushButton:hover{border-image: url(:/Active/FFTA.png);}"
                        "QPushButton:checked{border-image: url(:/Active/FFTA.png);}";
// Has no checked picture: a checked button looks like any other enabled one until the mouse is
// over it.
const char AllViewStyle[] = "QPushButton{border-image: url(:/Active/allViewDisabled.png);}"
                            "QPushButton:enabled{border-image: url(:/Active/allViewNormal.png);}"
                            "QPushButton:hover{border-image: url(:/Active/allViewCheck.png);}";
const char ActiveIndicatorStyle[] = "border-image:url(:/Others/LabActive.png)";
const char NormalIndicatorStyle[] = "border-image:url(:/Others/LabNormal.png)";
const char MaximizeProperty[] = "maximizeProperty";
const char RestoreLook[] = "restore";

// Null entries are skipped. ControlStates is a QObject and not a widget, so it has no setEnabled
// of its own and its methods reach this helper; a member of that name would hide it.
void setEnabled(std::initializer_list<QPushButton *> buttons, bool enabled)
{
    for (QPushButton *button : buttons) {
        if (button)
            button->setEnabled(enabled);
    }
}

// Asks for the mode switch, not for a run: lvrtStatus tells whether LVRT holds the instrument. A
// missing module counts as switched off.
bool lvrtModeOn()
{
    const GcfgDataLVRT *lvrt = GcfgDataLVRT::instance();
    return lvrt && lvrt->lvrtModeOn;
}

// Without the module the answer is NoData, which the rules read as "no LVRT run", so its absence
// locks nothing.
int lvrtStatus()
{
    const GcfgDataLVRT *lvrt = GcfgDataLVRT::instance();
    return lvrt ? lvrt->status : int(GcfgDataLVRT::NoData);
}

// The IEC, FFT, flicker and cycle displays take the instrument over:
// integration and storage wait until they are left.
bool isExclusiveMeasureMode(int mode)
{
    return mode == MM_IEC_HARMONIC || mode == MM_FFT || mode == MM_FLICKER || mode == MM_CYCLE;
}

// The integration window owns the independent switch and the flicker and
// LVRT buttons while integration runs: a module's rule may lock them, but
// opens them only when no integration runs.
bool integrationIdle()
{
    // A missing integration module counts as idle, otherwise the buttons that depend on it could
    // not be opened by these rules.
    const GcfgDataInteg *integ = GcfgDataInteg::instance();
    return !integ || !integ->isIntegrating();
}

// Goes by whether the module has results to save, not by its measure state. Here a missing module
// means false, as there is nothing to save.
bool iecStopped()
{
    const GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance();
    return iec && iec->canSaveResults();
}
} // namespace

ControlStates::ControlStates(MainWindow *window)
    : QObject(window)
    , m_window(window)
{
}

// Call this once, after the modules exist. A module whose instance is null at this moment is
// skipped and not tried again, and a second call would connect everything twice and run each rule
// twice per signal.
void ControlStates::connectModules()
{
    CycleMeasure *cycle = CycleMeasure::instance();
    // Both cycle signals can share one rule because it reads the status afresh.
    connect(cycle, &CycleMeasure::CycleMeasureStatusChanged, this, &ControlStates::onCycleStatueChanged);
    connect(cycle, &CycleMeasure::CycleMeasureEnableStatusChanged, this, &ControlStates::onCycleStatueChanged);
    if (GcfgDataFlicker *flicker = GcfgDataFlicker::instance()) {
        connect(flicker, &GcfgDataFlicker::sigStatueChange, this, &ControlStates::onFlickerStateChanged);
        connect(flicker, &GcfgDataFlicker::sigStatusChanged, this, &ControlStates::onFlickerStateChanged);
    }
    if (GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance()) {
        connect(iec, &GcfgDataIecHarmonic::sigIECMeasureParamChanged, this, &ControlStates::onIECMeasureParamChanged);
        connect(iec, &GcfgDataIecHarmonic::sigIECMeasureStateChanged, this, &ControlStates::onIECMeasureStateChanged);
    }
    if (GcfgDataLVRT *lvrt = GcfgDataLVRT::instance())
        connect(lvrt, &GcfgDataLVRT::sigStatusChanged, this, &ControlStates::onLVRTStateChanged);
    if (GcfgDataMeasure *measure = GcfgDataMeasure::instance())
        connect(measure, &GcfgDataMeasure::syncMeasureChanged, this, &ControlStates::onSyncMeasureModeChanged);
    connect(GcfgStoreSetting::instance(), &GcfgStoreSetting::sigStoreStartFailed, this,
            &ControlStates::onStoreStartFailed);
    connect(m_window->getRangeWindow(), &RangeWindow::scalingChanged, this, &ControlStates::updateScalingIndicator);
}

void ControlStates::initControlStates()
{
    Ui_MainWindow *ui = m_window->form();
    Ui::OtherWidget *panel = m_window->furtherFunctions();
    // The session shows flicker and IEC again once the instrument's configuration offers them.
    for (QWidget *control : {static_cast<QWidget *>(ui->btn_FlickerUI), static_cast<QWidget *>(ui->label_69),
                             static_cast<QWidget *>(ui->btn_IEC), static_cast<QWidget *>(ui->label_63)})
        control->hide();
    disableInstrumentControls();
    // The first device button stays open as the way to a connection. The session code takes a
    // press of any device button as one for the first device.
    ui->Btn_connectDevice1->setEnabled(true);
    setEnabled({ui->Btn_connectDevice2, ui->Btn_connectDevice3}, false);

    ui->btnMax->setProperty(MaximizeProperty, QLatin1String(RestoreLook));
    // A style sheet that selects by a dynamic property is not evaluated again when the property
    // changes; taking the style off and putting it on again makes the new look appear.
    ui->btnMax->style()->unpolish(ui->btnMax);
    ui->btnMax->style()->polish(ui->btnMax);

    ui->btn_FlickerUI->setStyleSheet(QString::fromLatin1(FlickerStyle));
    if (panel)
        panel->motorButton->setStyleSheet(QString::fromLatin1(MotorStyle));
    ui->btn_IEC->setStyleSheet(QString::fromLatin1(IecStyle));
    ui->btn_AllView->setStyleSheet(QString::fromLatin1(AllViewStyle));
    ui->btn_FFTUI->setStyleSheet(QString::fromLatin1(FftStyle));
}

// Locks the buttons without asking any module, for start-up and for a lost connection alike. It
// does not call sendBtnStates, so a caller whose change must reach the launcher has to do that
// itself afterwards.
void ControlStates::disableInstrumentControls()
{
    Ui_MainWindow *ui = m_window->form();
    Ui::OtherWidget *panel = m_window->furtherFunctions();
    setEnabled({ui->btn_StoreStart, ui->btn_StoreReset, ui->btn_StoreSetting, ui->btn_IntgStart, ui->btn_IntgSetting,
                ui->btn_IntgReset, ui->btn_IndepIntegSwitch, ui->btn_TrendUI, ui->btn_WaveUI, ui->btn_BarUI,
                ui->btn_NumericUI, ui->btn_VectorUI, ui->btn_CombineUI},
               false);
    if (panel)
        setEnabled({panel->motorButton, panel->xyButton, panel->lvrtButton}, false);
    setEnabled({ui->btn_FlickerUI, ui->btn_AllView, ui->btn_FFTUI, ui->btn_IEC, ui->btn_Start, ui->btn_Single,
                ui->pushButton_measure, ui->FileSave, ui->pushButton_configure, ui->ScreenShot, ui->FileManagerBtn},
               false);
}

void ControlStates::showUnconnectedLook()
{
    // The run button no longer runs anything: unchecked, the launcher shows
    // "Start"; the further functions' panel closes with the connection.
    Ui_MainWindow *ui = m_window->form();
    ui->btn_Start->setChecked(false);
    ui->btn_AllView->setChecked(false);
    disableInstrumentControls();
}

void ControlStates::onCycleStatueChanged()
{
    Ui_MainWindow *ui = m_window->form();
    Ui::OtherWidget *panel = m_window->furtherFunctions();
    // Any status other than Idle counts as a cycle that holds the instrument.
    const bool idle = CycleMeasure::instance()->status() == CycleMeasure::Idle;
    setEnabled({ui->btn_NumericUI, ui->btn_WaveUI, ui->btn_BarUI, ui->btn_TrendUI, ui->btn_VectorUI,
                ui->btn_CombineUI},
               idle);
    if (panel) {
        setEnabled({panel->motorButton, panel->xyButton}, idle);
        setRawDataEnabled(panel, idle);
    }
    m_window->enableAnalysisButtons(idle);
    // Needs both conditions: when a cycle returns to Idle during an integration, the display
    // buttons open but this switch stays locked.
    ui->btn_IndepIntegSwitch->setEnabled(idle && integrationIdle());
    // Stays locked even when the cycle is idle, because the cycle display itself keeps integration
    // waiting. Within this class only onSyncMeasureModeChanged opens it again.
    ui->btn_IntgStart->setEnabled(false);
    m_window->sendBtnStates();
}

void ControlStates::onIECMeasureStateChanged()
{
    Ui_MainWindow *ui = m_window->form();
    Ui::OtherWidget *panel = m_window->furtherFunctions();
    // Only the stop state frees the buttons. The run button is among them, so the user cannot
    // start or halt the normal run in the middle of an IEC measurement.
    const bool stopped = GcfgDataIecHarmonic::getMeasureState() == GcfgDataIecHarmonic::IEC_MEASURE_STOP;
    setEnabled({ui->btn_Start, ui->btn_NumericUI, ui->btn_WaveUI, ui->btn_BarUI, ui->btn_TrendUI, ui->btn_VectorUI,
                ui->btn_CombineUI, ui->btn_FFTUI},
               stopped);
    if (panel) {
        setEnabled({panel->motorButton, panel->xyButton}, stopped);
        setRawDataEnabled(panel, stopped);
    }
    setEnabled({ui->FileSave, ui->PrintSetting}, stopped);
    // These also wait for the integration: with IEC stopped and an integration running, the FFT
    // button opens while flicker, the independent switch and LVRT remain locked.
    setEnabled({ui->btn_FlickerUI, ui->btn_IndepIntegSwitch}, stopped && integrationIdle());
    if (panel)
        panel->lvrtButton->setEnabled(stopped && integrationIdle());
    m_window->sendBtnStates();
}

void ControlStates::onLVRTStateChanged()
{
    Ui_MainWindow *ui = m_window->form();
    Ui::OtherWidget *panel = m_window->furtherFunctions();
    // Every status but NoData locks the buttons, so they open only once the module has gone back
    // to NoData. The LVRT button itself is not touched here.
    const bool idle = lvrtStatus() == GcfgDataLVRT::NoData;
    setEnabled({ui->btn_NumericUI, ui->btn_WaveUI, ui->btn_BarUI, ui->btn_VectorUI, ui->btn_TrendUI,
                ui->btn_CombineUI, ui->btn_IEC, ui->btn_FFTUI, ui->btn_FlickerUI},
               idle);
    if (panel) {
        setEnabled({panel->motorButton, panel->cycleButton, panel->xyButton}, idle);
        setRawDataEnabled(panel, idle);
    }
    m_window->sendBtnStates();
}

// The raw-data window opens only when a dump may start now, whatever freed
// the run that held it.
void ControlStates::setRawDataEnabled(Ui::OtherWidget *panel, bool free)
{
    // The panel must not be null; the callers check it. When free is false the storage is not
    // asked at all.
    panel->rawDataButton->setEnabled(free && RawDataStorage::isSaveAllowed());
}

void ControlStates::enableDisplayWindows()
{
    Ui_MainWindow *ui = m_window->form();
    // The first frame alone does not open the windows. If a cycle is running when it arrives, free
    // is false and the seven buttons are actively disabled, not just left as they were.
    const bool free = CycleMeasure::instance()->status() == CycleMeasure::Idle
                      && GcfgDataIecHarmonic::getMeasureState() != GcfgDataIecHarmonic::IEC_MEASURE_START
                      && lvrtStatus() == GcfgDataLVRT::NoData;
    // The further functions' panel ("...") opens with the display windows:
    // nothing else would let the user reach the windows it holds.
    setEnabled({ui->btn_NumericUI, ui->btn_WaveUI, ui->btn_BarUI, ui->btn_TrendUI, ui->btn_VectorUI,
                ui->btn_CombineUI, ui->btn_AllView},
               free);
    m_window->sendBtnStates();
}

void ControlStates::onStoreStartFailed()
{
    m_window->enableAnalysisButtons(true);
}

void ControlStates::onFlickerStateChanged()
{
    // Saving needs a measurement that is complete and that the user started; one of the two is not
    // enough. A missing module disables both buttons.
    const GcfgDataFlicker *flicker = GcfgDataFlicker::instance();
    setSavePrint(flicker && flicker->measureCompleted() && flicker->isUserStarted());
}

void ControlStates::onIECMeasureParamChanged()
{
    // Save and print serve the window on display, so an IEC change must not alter them while
    // another window is current. updateSavePrintButtons makes the same IEC check when it is given
    // that window's index.
    if (m_window->getCurrentWindowIndex() != IecHarmonicWindow)
        return;
    setSavePrint(iecStopped());
}

// Mode 0 means that no synchronised measurement holds the instrument; any other value locks. Mode
// 0 is only a permission, though: the display mode, the integration and running IEC or LVRT
// measurements can each keep buttons locked.
void ControlStates::onSyncMeasureModeChanged(int mode)
{
    Ui_MainWindow *ui = m_window->form();
    const bool free = mode == 0;
    // A missing setting counts as the normal mode, which bars neither integration nor storage.
    const int measureMode = SettingsAccess::value(SettingsKeys::SysMeasureMode, MM_NORMAL).toInt();
    const GcfgDataInteg *integ = GcfgDataInteg::instance();
    // Tested first so that mode 0 cannot open integration or storage while an exclusive display or
    // the LVRT mode is on.
    if (isExclusiveMeasureMode(measureMode) || lvrtModeOn()) {
        setEnabled({ui->btn_IntgStart, ui->btn_StoreStart}, false);
    } else if (integ && integ->isAllIntegStatus(GcfgDataInteg::StatusTimeUp)) {
        // When every integration has run out its time, it cannot be started from here, but storage
        // can: mode 0 leaves this button disabled and opens the store button.
        ui->btn_IntgStart->setEnabled(false);
        ui->btn_StoreStart->setEnabled(free);
    } else {
        setEnabled({ui->btn_IntgStart, ui->btn_StoreStart}, free);
    }
    // The storage panel opens while no run holds the store settings.
    ui->btn_StoreSetting->setEnabled(free && GcfgStoreSetting::instance()->state() == GcfgStoreSetting::Reset);

    Ui::OtherWidget *panel = m_window->furtherFunctions();
    // A running IEC or LVRT measurement outranks the sync mode. If mode 0 arrives during an LVRT
    // run, the analysis buttons must stay locked, so free is consulted only in the last branch.
    if (GcfgDataIecHarmonic::getMeasureState() == GcfgDataIecHarmonic::IEC_MEASURE_START) {
        onIECMeasureStateChanged();
    } else if (lvrtStatus() != GcfgDataLVRT::NoData) {
        setEnabled({ui->btn_IEC, ui->btn_FFTUI, ui->btn_FlickerUI}, false);
        if (panel)
            setEnabled({panel->cycleButton, panel->rawDataButton}, false);
    } else {
        if (panel) {
            panel->cycleButton->setEnabled(free);
            setRawDataEnabled(panel, free);
        }
        m_window->enableAnalysisButtons(free);
    }
    m_window->sendBtnStates();
}

// Index 16 asks the IEC module and 128 the flicker module; any other index, such as 1, disables
// both buttons because that window has no results to save.
void ControlStates::updateSavePrintButtons(int windowIndex)
{
    if (windowIndex == IecHarmonicWindow)
        setSavePrint(iecStopped());
    else if (windowIndex == FlickerWindow)
        onFlickerStateChanged();
    else
        setSavePrint(false);
}

void ControlStates::updateScalingIndicator()
{
    // One scaling that is switched on is enough to light the indicator; it goes back to normal
    // only when none is left.
    const bool scaling = m_window->getRangeWindow()->isAnyScalingOn();
    m_window->form()->lab_Scale->setStyleSheet(
        QString::fromLatin1(scaling ? ActiveIndicatorStyle : NormalIndicatorStyle));
}

// Save and print get one common answer here, so the two cannot drift apart through this path.
void ControlStates::setSavePrint(bool enabled)
{
    setEnabled({m_window->form()->FileSave, m_window->form()->PrintSetting}, enabled);
}
