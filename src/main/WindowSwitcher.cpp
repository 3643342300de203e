/*
 * Moves the main window from page to page and keeps the visible page, the module buttons, the
 * hub's shown-window bits and the instrument's display mode in agreement. The window slots go
 * through showStackedWidget, the common step that has the page built, ends what the previous page
 * had locked or switched on, and sets the control buttons. showAlone adds the splitter and the
 * hub's bits for a window shown by itself. Whatever a slot needs beyond that is set after the
 * common step, which would otherwise undo it.
 */
#include "WindowSwitcher.h"

#include "ConnectManager.h"
#include "FunctionButtonGate.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataMotor.h"
#include "GcfgDataNumeric.h"
#include "GglobalDataTable.h"
#include "InstrumentCommands.h"
#include "MainWindow.h"
#include "MeasureWindow.h"
#include "MeasureWindows.h"
#include "MessageBoxInfo.h"
#include "OtherWidget.h"
#include "ProcessObjects.h"
#include "RangeWindow.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "SplitterWidget.h"
#include "WindowDataRequests.h"
#include "connectwidgetForm.h"
#include "ui_MainWindow.h"

#include <QDebug>
#include <QPushButton>

namespace {
constexpr int FirstIecHarmonicOrder = 1;
// The sub-page of the numeric ALL page that shows the integration values.
constexpr int IntegrationPage = 9;

// Split-screen positions of the windows shown alone.
enum SplitPosition {
    // The numbers go on after the five combinable windows, which hold splitter positions 0 to 4.
    FftPosition = 5,
    MotorPosition = 6,
    FlickerPosition = 7,
    IecPosition = 8,
    CyclePosition = 9,
    XyPosition = 10,
};

void send(const QString &command)
{
    ConnectManager::instance()->sendCommand(command);
}

void send(QLatin1String command)
{
    send(QString(command));
}

void sendDisplayMode(const char *name)
{
    send(QString(InstrumentCommands::DisplayMode).arg(QLatin1String(name)));
}
} // namespace

WindowSwitcher::WindowSwitcher(MainWindow *window, FunctionButtonGate *gate, WindowDataRequests *requests)
    : QObject(window)
    , m_window(window)
    , m_gate(gate)
    , m_requests(requests)
{
}

void WindowSwitcher::showStackedWidget(int windowIndex)
{
    // The first frame may have left the page to be built.
    if (MeasureWindows *windows = m_window->measureWindows())
        windows->ensureCentreWindowOf(windowIndex);
    // Looked up after the build step above, so a page created just now is found. Without a page
    // the method ends before anything has changed, including the measure mode and the buttons.
    QWidget *page = m_window->windowPage(windowIndex);
    if (!page) {
        qDebug("cannot show any center widget!");
        return;
    }
    // Has to be read before the stacked widget changes, since the LVRT check below needs the page
    // being left.
    const int leftIndex = m_window->getCurrentWindowIndex();
    Ui_MainWindow *ui = m_window->form();
    ui->stackedWidget->show();
    ui->stackedWidget->setCurrentWidget(page);
    emit m_window->sigResetReplay();
    m_requests->applyMeasureMode(windowIndex);

    // The instrument leaves its LVRT mode whenever the LVRT window, shown
    // alone, gives way to another page. Pages that keep the shown windows as
    // they are (master/slave, replay, file explorer) are not the LVRT page:
    // leaving them does not repeat it.
    if (GglobalDataTable::instance()->shownWindows() == MW_LVRT && windowIndex != MW_LVRT && leftIndex == MW_LVRT) {
        if (GcfgDataLVRT *lvrt = GcfgDataLVRT::instance())
            lvrt->lvrtModeOn = false;
        send(InstrumentCommands::LvrtModeOff);
    }

    // The flicker slot sets this lock before it switches, so it must outlast the switch to the
    // flicker page itself and end with the first switch to another one.
    if (windowIndex != MW_FLICKER && m_flickerStartLock) {
        m_flickerStartLock = false;
        ui->btn_Start->setEnabled(true);
    }
    if (windowIndex != MW_CYCLE)
        ui->btn_Start->setEnabled(true);
    // Comes after the start button was enabled above, because it disables the button again for
    // flicker, cycle, LVRT and a running IEC measurement.
    updateControlsFor(windowIndex);

    // The combination page keeps its window buttons and the stored mode, which WindowCombination
    // manages. Going to another page ends the multi-window mode, as the lines below do.
    if (windowIndex == MW_MULTI_WINDOWS)
        return;
    // Clears the old mark first; checkWindowButton then marks the new window, if it has a button
    // there.
    m_gate->clearModuleButtons();
    SettingsAccess::setValue(SettingsKeys::GuiWindowsShowMode, false);
    m_requests->checkWindowButton(windowIndex);
}

// Integration, storage, hold and the file buttons for the window about to show.
void WindowSwitcher::updateControlsFor(int windowIndex)
{
    Ui_MainWindow *ui = m_window->form();
    // Both start as allowed and the conditions below can just withdraw them, so their order does
    // not matter: synchronous measurement, for instance, blocks both on whichever page is shown.
    bool integrationAllowed = true;
    bool storageAllowed = true;
    if (windowIndex == MW_IEC_HARMONIC) {
        integrationAllowed = storageAllowed = false;
        // Coming back to the page during a running IEC measurement must lock the start button
        // again, as showStackedWidget has just enabled it.
        if (GcfgDataIecHarmonic::getMeasureState() == GcfgDataIecHarmonic::IEC_MEASURE_START)
            ui->btn_Start->setEnabled(false);
    } else {
        // The displays that count the seconds since their last data show the
        // count again at the session's next second.
        if (MeasureWindows *windows = m_window->measureWindows())
            windows->updateRate();
        if (windowIndex == MW_FLICKER || windowIndex == MW_CYCLE || windowIndex == MW_LVRT) {
            integrationAllowed = storageAllowed = false;
            ui->btn_Start->setEnabled(false);
            // Switches off the automatic ranges for these three windows. Nothing here switches
            // them on again when the window is left.
            switchAutoRangeOff();
        } else if (windowIndex == MW_FFT) {
            integrationAllowed = storageAllowed = false;
        }
    }
    if (GcfgDataMeasure::getSyncMeasure() == GcfgDataMeasure::SyncMeasureOn)
        integrationAllowed = storageAllowed = false;

    const GcfgDataInteg *integ = GcfgDataInteg::instance();
    // Once the integration time is up on all elements, the start button stays disabled even on
    // pages that allow integration. Without integration data this condition is taken as not met.
    const bool allTimeUp = integ && integ->isAllIntegStatus(GcfgDataInteg::StatusTimeUp);
    ui->btn_IntgStart->setEnabled(integrationAllowed && !allTimeUp);
    // While the reset button is enabled, the storage start button keeps the state it has.
    if (!ui->btn_StoreReset->isEnabled())
        ui->btn_StoreStart->setEnabled(storageAllowed);

    m_window->updateSavePrintButtons(windowIndex);
}

// Goes by the bits of the element mask: 0x05 switches off voltage and current auto range for
// elements 0 and 2 and leaves the others alone.
void WindowSwitcher::switchAutoRangeOff()
{
    RangeWindow *range = m_window->getRangeWindow();
    const quint32 elements = GPowerAnalyzer::instance()->elementMask();
    for (int element = 0; element < RangeWindow::ElementCount; ++element) {
        if (!(elements & (1u << element)))
            continue;
        range->setAutoRangeState(element, RangeWindow::Voltage, false);
        range->setAutoRangeState(element, RangeWindow::Current, false);
    }
}

bool WindowSwitcher::isCurrent(int windowIndex) const
{
    return m_window->getCurrentWindowIndex() == windowIndex;
}

void WindowSwitcher::uncheckFileSave()
{
    m_window->form()->FileSave->setChecked(false);
}

// Takes one value as page index and as window bit, so it suits just those windows whose two
// numbers are the same.
void WindowSwitcher::showAlone(int windowIndex, int splitPosition)
{
    // Must run before the hub's bits are replaced: it recognises a departing LVRT window by the
    // old bits and then sends the command that ends the instrument's LVRT mode.
    showStackedWidget(windowIndex);
    SplitterWidget *splitter = m_window->splitterPage();
    splitter->clear();
    GglobalDataTable::instance()->setShownWindows(quint32(windowIndex));
    splitter->showWindow(splitPosition);
}

void WindowSwitcher::slotFFTModular_toggled()
{
    uncheckFileSave();
    // Pressing the button on its own page requests nothing again; the button states are still sent
    // at the end.
    if (!isCurrent(MW_FFT)) {
        showAlone(MW_FFT, FftPosition);
        m_gate->clearModuleButtons();
        m_window->form()->btn_FFTUI->setChecked(true);
        sendDisplayMode("FFT");
        send(InstrumentCommands::ClearDataType);
        send(DisplayQueries::Fft);
    }
    m_window->sendBtnStates();
}

void WindowSwitcher::slotFlickerModular_toggled()
{
    Ui_MainWindow *ui = m_window->form();
    // Hold and flicker exclude each other. The request is refused before anything is switched, and
    // the mark set by the click is taken back.
    if (SettingsAccess::value(SettingsKeys::SysHoldState, false).toBool()) {
        MessageBoxInfo::instance()->showMessage(tr("Warning"), tr("Unable to enter flicker during hold starts."),
                                                MessageBoxInfo::Information, m_window);
        ui->btn_FlickerUI->setChecked(false);
        m_window->sendBtnStates();
        return;
    }
    // Asks the hub and not the page index, so flicker still marked as shown counts as running, and
    // the measurement is not started over.
    if (GglobalDataTable::instance()->shownWindows() == MW_FLICKER) {
        ui->btn_FlickerUI->setChecked(true);
        m_window->sendBtnStates();
        return;
    }
    uncheckFileSave();
    // The flicker measurement runs on: the hold button shows the running state and stays locked.
    ui->btn_Start->setChecked(true);
    ui->lab_StartStop->setText(tr("Hold"));
    ui->btn_Start->setEnabled(false);
    // showStackedWidget releases this lock for other pages and leaves it alone for the flicker
    // page, so it can be set before the switch.
    m_flickerStartLock = true;
    ui->btn_Single->setEnabled(false);

    // Has the start button enabled and then disabled again on the way, through updateControlsFor;
    // the locked state set above is therefore still there afterwards.
    showAlone(MW_FLICKER, FlickerPosition);
    m_gate->clearModuleButtons();
    ui->btn_FlickerUI->setChecked(true);
    SettingsAccess::setValue(SettingsKeys::GuiMeasureMode, int(MW_FLICKER));
    sendDisplayMode("Flicker");
    send(InstrumentCommands::ClearDataType);
    send(DisplayQueries::Flicker);
    m_window->sendBtnStates();
}

void WindowSwitcher::slotIECModular_toggled()
{
    if (!isCurrent(MW_IEC_HARMONIC)) {
        // Does the steps of showAlone itself, because the IEC class has to be sent between marking
        // the window as shown and putting it into the splitter.
        showStackedWidget(MW_IEC_HARMONIC);
        sendDisplayMode("IECHarm");
        SplitterWidget *splitter = m_window->splitterPage();
        splitter->clear();
        GglobalDataTable::instance()->setShownWindows(MW_IEC_HARMONIC);
        // Depends on the line before: the class is sent just while the hub marks the IEC window as
        // shown.
        GglobalDataTable::instance()->resendIecClassIfShown();
        splitter->showWindow(IecPosition);
        send(InstrumentCommands::ClearDataType);
        // The order is chosen before the harmonic data is queried, so the answer starts out with
        // order 1.
        send(QString(DisplayQueries::HarmonicOrder).arg(FirstIecHarmonicOrder));
        send(DisplayQueries::IecHarmonic);
    }
    m_window->sendBtnStates();
}

void WindowSwitcher::slotMotorModular_toggled()
{
    // Without the motor card in its slot the method ends before page, buttons or instrument are
    // touched.
    if (!GPowerAnalyzer::instance()->motorInSlot8()) {
        MessageBoxInfo::instance()->showMessage(tr("Error"), tr("No motor board card!"), MessageBoxInfo::Information,
                                                m_window);
        return;
    }
    uncheckFileSave();
    showAlone(MW_MOTOR, MotorPosition);
    m_gate->clearModuleButtons();
    // The panel with the motor button may not exist yet; the window is shown all the same.
    if (Ui::OtherWidget *panel = m_window->furtherFunctions())
        panel->motorButton->setChecked(true);
    sendDisplayMode("Motor");
}

void WindowSwitcher::slotCycleModular_toggled()
{
    // Read before the switch, which leaves multi-window mode.
    const bool multiWindow = SettingsAccess::value(SettingsKeys::GuiWindowsShowMode, false).toBool();
    uncheckFileSave();
    // Leaves before the switch, so pressing the button again neither changes the motor settings
    // nor sends the display mode a second time.
    if (isCurrent(MW_CYCLE))
        return;
    showAlone(MW_CYCLE, CyclePosition);
    m_gate->clearModuleButtons();
    if (Ui::OtherWidget *panel = m_window->furtherFunctions())
        panel->cycleButton->setChecked(true);
    m_window->form()->btn_Start->setEnabled(false);
    // Cycle-by-cycle measurement takes the motor card's inputs as a single
    // motor with fixed ranges.
    if (MeasureWindows *windows = m_window->measureWindows(); windows && windows->motor() && !multiWindow) {
        // Reached when the motor window exists and the program was not in multi-window mode before
        // the switch; otherwise the motor settings stay as they are.
        windows->motor()->changeMotorMode(GcfgDataMotor::SingleMotor);
        windows->motor()->setAutoRangeStatus(WinMotor::AutoRangeOff);
    }
    sendDisplayMode("CBCycle");
    m_window->sendBtnStates();
}

void WindowSwitcher::slotXyModular_toggled()
{
    // Runs before the hub's bits change, for the same reason as in showAlone. There is no test for
    // the current page, so a repeated press builds the view and requests its data again.
    showStackedWidget(MW_XY);
    sendDisplayMode("XY");
    send(InstrumentCommands::ClearDataType);
    send(DisplayQueries::XY);
    SplitterWidget *splitter = m_window->splitterPage();
    splitter->clear();
    GglobalDataTable::instance()->setShownWindows(MW_XY);
    splitter->showWindow(XyPosition);
}

void WindowSwitcher::slotLVRTModular_toggled()
{
    GcfgDataLVRT *lvrt = GcfgDataLVRT::instance();
    // The preparation can refuse the mode, and then nothing has been changed yet. Without LVRT
    // data the step is skipped and the window opens anyway.
    if (lvrt && !lvrt->prepareLvrtMode())
        return;
    uncheckFileSave();
    if (isCurrent(MW_LVRT))
        return;
    // Here the hub is set before the switch. This does not trigger the command that ends LVRT
    // mode, because showStackedWidget leaves it out when LVRT is the page being entered.
    GglobalDataTable::instance()->setShownWindows(MW_LVRT);
    showStackedWidget(MW_LVRT);
    if (MeasureWindows *windows = m_window->measureWindows(); windows && windows->lvrt())
        windows->lvrt()->saveButton()->setEnabled(false);
    // Emptied and not filled again: the LVRT window has a page of its own and does not sit in the
    // splitter.
    m_window->splitterPage()->clear();
    m_window->form()->btn_Start->setEnabled(false);
    // Set after the switch and taken back by showStackedWidget when the window gives way to
    // another page.
    if (lvrt)
        lvrt->lvrtModeOn = true;
    send(InstrumentCommands::LvrtModeOn);
}

void WindowSwitcher::slotMSModular_toggled()
{
    if (isCurrent(MW_MASTER_SLAVE))
        return;
    m_window->sendMasterSlaveState();
    showStackedWidget(MW_MASTER_SLAVE);
    // Asked for after the switch, since showStackedWidget may have built the window just before.
    // The hub's bits are not changed, so the earlier windows stay marked as shown.
    if (MeasureWindows *windows = m_window->measureWindows(); windows && windows->masterSlave())
        windows->masterSlave()->updateTab();
}

void WindowSwitcher::slotReplayModular_toggled()
{
    if (!isCurrent(MW_REPLAY))
        showStackedWidget(MW_REPLAY);
}

void WindowSwitcher::slotShowReplay()
{
    showStackedWidget(MW_REPLAY);
}

void WindowSwitcher::showFileExplorer()
{
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    // Each device has its own explorer page, counted from the base: selected device 2 opens base +
    // 2. Without a connection dialog the first page is taken.
    showStackedWidget(MainWindow::FileExplorerPageBase + (dialog ? dialog->selectedDeviceIndex : 0));
    m_window->sendBtnStates();
}

void WindowSwitcher::slotFileManager_clicked()
{
    // The button starts an action and does not stand for a state, so the mark left by the click is
    // removed.
    m_window->form()->FileManagerBtn->setChecked(false);
    showFileExplorer();
}

void WindowSwitcher::slotOpenFileSystem()
{
    showFileExplorer();
    // Sent after the page is up, so receivers find the explorer already shown.
    emit m_window->sigReplaySwitch(true);
}

void WindowSwitcher::slotReReady()
{
    Ui_MainWindow *ui = m_window->form();
    for (QPushButton *button : {ui->pushButton_configure, ui->pushButton_measure, ui->FileSave}) {
        button->setChecked(false);
        button->setEnabled(false);
    }
    ui->PrintSetting->setEnabled(false);
    // Goes back to the combination page unless the first page of the stacked widget is showing. As
    // showStackedWidget returns early for this target, the stored multi-window mode survives.
    if (ui->stackedWidget->currentIndex() != 0)
        showStackedWidget(MW_MULTI_WINDOWS);
}

void WindowSwitcher::slotConnectIntegStartInvoke()
{
    const GcfgDataInteg *integ = GcfgDataInteg::instance();
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    // Three things must hold: numeric is the sole window, it is in ALL mode, and its sub-page is
    // 9. Numeric beside wave does not count, because the comparison is with the whole set of bits.
    const bool integrationPageShown = GglobalDataTable::instance()->shownWindows() == MW_NUMERIC && numeric
                                      && numeric->getPageMode() == GcfgDataNumeric::ItemAll
                                      && numeric->getCurrentPageInfo().currentPage == IntegrationPage;
    if (integ && integ->isIntegrating() && !integrationPageShown) {
        // Must be stored before the numeric slot is called: with the mode still on, that press
        // would add or remove the numeric window in the combination instead of showing it alone.
        SettingsAccess::setValue(SettingsKeys::GuiWindowsShowMode, false);
        m_window->form()->btn_CombineUI->setChecked(false);
        // This path leaves the mode without going through WindowCombination::applyMode, so the
        // buttons locked for a slow link have to be released here.
        m_gate->enableSlowLinkWindows();
        m_window->slotNumericModular_toggled();
        emit m_window->sigCloseCurrrntWidget();
        if (numeric) {
            // ALL mode comes first, since sub-page 9 belongs to that mode.
            numeric->setPageMode(GcfgDataNumeric::ItemAll);
            emit numeric->sigChangeToPage9();
        }
    }
    m_window->sendBtnStates();
}
