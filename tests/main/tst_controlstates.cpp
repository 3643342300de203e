// Which buttons of the main window may be pressed: the look at start-up, the
// rules the measurement modules trigger when their state changes, each told
// to the launcher, and the storage row's captions for every store state.
#include <QtTest>

#include "ConnectManager.h"
#include "ControlStates.h"
#include "CycleMeasure.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataLVRT.h"
#include "GcfgStoreSetting.h"
#include "InstrumentCommands.h"
#include "MainWindowFixture.h"
#include "MeasureWindow.h"
#include "MessageBoxAnswers.h"
#include "OtherWidget.h"
#include "SettingsKeys.h"
#include "StorageControls.h"
#include "UsbLoopbackLink.h"

#include <QLabel>
#include <QStyle>

using namespace MainWindowTesting;

namespace {
// What a busy rule is told about.
enum Module { Cycle, IecState, Lvrt, StoreStartFailed, Flicker, IecParameters };

// The names come back in the order of the list passed in, so two results compare equal only when
// both were built from lists in the same order. A failing comparison prints the names of the
// buttons concerned instead of a bare true or false.
QStringList enabledNames(const QList<QWidget *> &controls)
{
    QStringList names;
    for (QWidget *control : controls) {
        // isEnabled() is also false when an ancestor widget is disabled, so a button can be left
        // out here although nobody disabled the button itself.
        if (control->isEnabled())
            names << control->objectName();
    }
    return names;
}

// Counts the messages whose "command" is "btnStates" and passes over other commands, so a test may
// read the whole queue without caring what else was sent to the launcher.
int buttonStateMessages(const QStringList &messages)
{
    return int(std::count_if(messages.begin(), messages.end(), [](const QString &message) {
        return parsed(message).value(QStringLiteral("command")).toString() == QLatin1String("btnStates");
    }));
}
} // namespace

// The tests share singletons (cycle, LVRT, IEC, store, settings) with the window, so each one
// follows the same pattern: set the module state, bring the buttons to a known state, empty the
// launcher's queue, trigger one rule, then look at the buttons and the messages. cleanup() puts
// most of the shared state back between rows. The IEC run state is the exception, and the tests
// that change it reset it themselves.
class ControlStatesTest : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    // Qt Test runs the private slots in the order of their declaration, so moving a line here
    // changes the order of the run.
    void startUpLookDisablesHidesAndStylesTheControls();
    void busyRulesSetTheirButtonsAndTellTheLauncher_data();
    void busyRulesSetTheirButtonsAndTellTheLauncher();
    void firstFrameOpensTheDisplayWindowsOfAFreeInstrument_data();
    void firstFrameOpensTheDisplayWindowsOfAFreeInstrument();
    void synchronousMeasurementKeepsExclusiveModesLocked_data();
    void synchronousMeasurementKeepsExclusiveModesLocked();
    void savePrintFollowTheShownWindow_data();
    void savePrintFollowTheShownWindow();
    void storeRowMirrorsTheStoreState_data();
    void storeRowMirrorsTheStoreState();
    void storeRowReadyLookOnlyWhileConnected();
    void fastUpdatingByTransport_data();
    void fastUpdatingByTransport();
    // Changes the connection manager's transport: runs last.
    void storeStartRefusesWhatWouldSpoilTheRun_data();
    void storeStartRefusesWhatWouldSpoilTheRun();
    // Qt Test calls this after each data row, also after a row that failed.
    void cleanup();

private:
    Ui::OtherWidget *panel() const { return m_window->furtherFunctions(); }
    // Every button a busy rule may touch, enabled, and the launcher's queue emptied.
    QList<QWidget *> enableAllRuleButtons();
    // Linked only by the USB rows of the store start test, but ended in cleanup() after every row.
    UsbLoopbackLink m_usb;
};

// Takes back what a row may have left in the shared objects, so that the next row starts from an
// idle cycle, no LVRT data, a reset store, cleared settings and no connection.
void ControlStatesTest::cleanup()
{
    CycleMeasure::instance()->updateStatus(CycleMeasure::Idle);
    // The LVRT part is skipped when there is no LVRT object.
    if (GcfgDataLVRT *lvrt = GcfgDataLVRT::instance()) {
        lvrt->setStatus(GcfgDataLVRT::NoData);
        lvrt->lvrtModeOn = false;
    }
    GcfgStoreSetting::instance()->setState(GcfgStoreSetting::Reset);
    // Hold state, measure mode, update rate and store mode are written here by the rows; left
    // behind, they would steer the rules in the next one.
    Settings::instance()->clear();
    // storeRowReadyLookOnlyWhileConnected() begins with an unconnected window and does not set
    // that itself, so it depends on this line.
    m_window->setConnected(false);
    // The fixture's clean-up then waits for the link's thread.
    m_usb.end();
    // Qt Test finds only this class's cleanup(), which hides the fixture's, so the fixture's has
    // to be called by hand.
    MainWindowFixture::cleanup();
}

void ControlStatesTest::startUpLookDisablesHidesAndStylesTheControls()
{
    const QList<QWidget *> disabled{
        ui->btn_StoreStart, ui->btn_StoreReset, ui->btn_StoreSetting,  ui->btn_IntgStart,  ui->btn_IntgSetting,
        ui->btn_IntgReset,  ui->btn_IndepIntegSwitch, ui->btn_TrendUI, ui->btn_WaveUI,     ui->btn_BarUI,
        ui->btn_NumericUI,  ui->btn_VectorUI,   ui->btn_CombineUI,     ui->btn_FlickerUI,  ui->btn_AllView,
        ui->btn_FFTUI,      ui->btn_IEC,        ui->btn_Start,         ui->btn_Single,     ui->pushButton_measure,
        ui->FileSave,       ui->pushButton_configure, ui->ScreenShot,  ui->FileManagerBtn, ui->Btn_connectDevice2,
        ui->Btn_connectDevice3, panel()->motorButton, panel()->xyButton, panel()->lvrtButton};
    // Comparing with an empty list makes a failure name the buttons that are enabled by mistake.
    QCOMPARE(enabledNames(disabled), QStringList());
    // Of the three device buttons only the first can be pressed at start-up; the other two are in
    // the list above.
    QVERIFY(ui->Btn_connectDevice1->isEnabled());
    // isHidden() asks whether the widget itself was hidden. A test for "not visible" would also
    // pass for a widget whose window is simply not on the screen. The casts give the braced list,
    // which mixes buttons and labels, one element type.
    for (QWidget *hidden : {static_cast<QWidget *>(ui->btn_FlickerUI), static_cast<QWidget *>(ui->label_69),
                            static_cast<QWidget *>(ui->btn_IEC), static_cast<QWidget *>(ui->label_63)})
        QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    QCOMPARE(ui->btnMax->property("maximizeProperty").toString(), QStringLiteral("restore"));

    // The whole text is compared because the order of the rules matters: among style sheet rules
    // of equal weight the last one that matches wins. Hover and checked therefore have to follow
    // enabled, or an enabled button would never show its active picture.
    QCOMPARE(ui->btn_FFTUI->styleSheet(),
             QStringLiteral("QPushButton{border-image: url(:/Disable/FFTD.png);}QPushButton:enabled{border-image: "
                            "url(:/Normal/FFT.png);}QPushButton:hover{border-image: url(:/Active/FFTA.png);}"
                            "QPushButton:checked{border-image: url(:/Active/FFTA.png);}"));
    // Unlike the FFT button this one has no picture for the checked state, so its sheet names
    // three pictures and not four.
    QCOMPARE(ui->btn_AllView->styleSheet(),
             QStringLiteral("QPushButton{border-image: url(:/Active/allViewDisabled.png);}QPushButton:enabled{"
                            "border-image: url(:/Active/allViewNormal.png);}QPushButton:hover{border-image: "
                            "url(:/Active/allViewCheck.png);}"));
    // Every picture the module buttons name is in the resource file.
    const QRegularExpression picture(QStringLiteral("url\\((:/[^)]+)\\)"));
    for (QWidget *button : {static_cast<QWidget *>(ui->btn_FlickerUI), static_cast<QWidget *>(ui->btn_IEC),
                            static_cast<QWidget *>(ui->btn_FFTUI), static_cast<QWidget *>(ui->btn_AllView),
                            static_cast<QWidget *>(panel()->motorButton)}) {
        auto matches = picture.globalMatch(button->styleSheet());
        int count = 0;
        // Each match gives the text between "url(" and ")", a path starting with ":/", which QFile
        // looks up in the resources built into the program.
        for (; matches.hasNext(); ++count) {
            const QString path = matches.next().captured(1);
            QVERIFY2(QFile::exists(path), qPrintable(path));
        }
        // Without a minimum the loop would pass for a button with no picture at all. Three is what
        // the smallest sheet checked above holds: disabled, enabled and hover.
        QVERIFY2(count >= 3, qPrintable(button->objectName()));
    }
}

// Gives the rules a known start: any of these buttons found disabled afterwards was disabled by
// what the test triggered. The list is returned so that the expected and the actual names are
// built in the same order.
QList<QWidget *> ControlStatesTest::enableAllRuleButtons()
{
    // These are 19 buttons. btn_StoreStart is not among them, so a test that looks at it has to
    // enable it separately.
    const QList<QWidget *> buttons{
        ui->btn_Start,      ui->btn_NumericUI, ui->btn_WaveUI,       ui->btn_BarUI,          ui->btn_TrendUI,
        ui->btn_VectorUI,   ui->btn_CombineUI, ui->btn_FFTUI,        ui->btn_FlickerUI,      ui->btn_IEC,
        ui->btn_IndepIntegSwitch, ui->btn_IntgStart, ui->FileSave,   ui->PrintSetting,       panel()->rawDataButton,
        panel()->motorButton, panel()->xyButton, panel()->lvrtButton, panel()->cycleButton};
    for (QWidget *button : buttons)
        button->setEnabled(true);
    // The result is dropped on purpose; reading the messages is what empties the queue.
    launcherMessages();
    return buttons;
}

// Each row lists the buttons that must end up disabled; all others from enableAllRuleButtons()
// must stay enabled. The order of the names in a row does not matter, as the test only asks
// whether a name is contained.
void ControlStatesTest::busyRulesSetTheirButtonsAndTellTheLauncher_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<bool>("busy");
    // The buttons of the rule that end up disabled.
    QTest::addColumn<QStringList>("disabled");
    // False is a demand too: the row then fails if a single button message is sent.
    QTest::addColumn<bool>("toldLauncher");
    const QStringList windowButtons{"btn_NumericUI", "btn_WaveUI", "btn_BarUI", "btn_TrendUI", "btn_VectorUI",
                                    "btn_CombineUI"};
    // Cycle: the window buttons, raw data, motor and X-Y, the analysis
    // buttons and the independent switch; integration start whatever the state.
    QTest::newRow("cycle runs") << int(Cycle) << true
                                << windowButtons + QStringList{"btn_FFTUI", "btn_FlickerUI", "btn_IEC",
                                                               "btn_IndepIntegSwitch", "btn_IntgStart",
                                                               "rawDataButton", "motorButton", "xyButton",
                                                               "lvrtButton"}
                                << true;
    QTest::newRow("cycle idle") << int(Cycle) << false << QStringList{"btn_IntgStart"} << true;
    // 16 of the 19 buttons are locked. The three left are btn_IEC, btn_IntgStart and cycleButton.
    QTest::newRow("IEC measuring") << int(IecState) << true
                                   << QStringList{"btn_Start", "btn_FFTUI", "btn_FlickerUI", "btn_IndepIntegSwitch",
                                                  "FileSave", "PrintSetting", "rawDataButton", "motorButton",
                                                  "xyButton", "lvrtButton"}
                                          + windowButtons
                                   << true;
    QTest::newRow("IEC stopped") << int(IecState) << false << QStringList() << true;
    // 13 of the 19 buttons are locked. lvrtButton stays free, as do btn_Start, btn_IntgStart,
    // btn_IndepIntegSwitch, FileSave and PrintSetting.
    QTest::newRow("LVRT data held") << int(Lvrt) << true
                                    << windowButtons + QStringList{"btn_IEC", "btn_FFTUI", "btn_FlickerUI",
                                                                   "motorButton", "rawDataButton", "cycleButton",
                                                                   "xyButton"}
                                    << true;
    QTest::newRow("LVRT idle") << int(Lvrt) << false << QStringList() << true;
    // A failed store start frees the analysis buttons and tells nobody.
    QTest::newRow("store start failed") << int(StoreStartFailed) << false << QStringList() << false;
    // An incomplete flicker measurement offers no results to save.
    QTest::newRow("flicker incomplete") << int(Flicker) << true << QStringList{"FileSave", "PrintSetting"}
                                        << false;
    // The IEC results count only while the IEC window is shown; another page changes nothing.
    QTest::newRow("IEC parameters elsewhere") << int(IecParameters) << true << QStringList() << false;
}

// Triggers one rule per row, either by calling the window's slot or by emitting the module's
// signal, and compares the complete set of enabled buttons. A rule that disables too much fails
// just like one that disables too little.
void ControlStatesTest::busyRulesSetTheirButtonsAndTellTheLauncher()
{
    QFETCH(int, module);
    QFETCH(bool, busy);
    QFETCH(QStringList, disabled);
    QFETCH(bool, toldLauncher);
    // Hold, integration and store leave the analysis buttons to the rule.
    Settings::instance()->setValue(SettingsKeys::SysHoldState, false);
    const QList<QWidget *> buttons = enableAllRuleButtons();

    switch (module) {
    // The slot takes no argument, so the status has to be set before it is called. Status 1 serves
    // as the running cycle.
    case Cycle: CycleMeasure::instance()->updateStatus(busy ? 1 : CycleMeasure::Idle); m_window->onCycleStatueChanged(); break;
    case IecState: {
        // As the IEC window does: the run state, then its announcement.
        const auto state = busy ? GcfgDataIecHarmonic::IEC_MEASURE_START : GcfgDataIecHarmonic::IEC_MEASURE_STOP;
        GcfgDataIecHarmonic::instance()->setMeasureState(state);
        emit GcfgDataIecHarmonic::instance()->sigIECMeasureStateChanged(state);
        break;
    }
    // As with the cycle, the status comes first, because the slot is not told the new state.
    case Lvrt:
        GcfgDataLVRT::instance()->setStatus(busy ? GcfgDataLVRT::LoadedFromFile : GcfgDataLVRT::NoData);
        m_window->onLVRTStateChanged();
        break;
    // This case and the two after it do not use the busy flag; the call or the signal alone is the
    // event.
    case StoreStartFailed: emit GcfgStoreSetting::instance()->sigStoreStartFailed(); break;
    case Flicker: m_window->onFlickerStateChanged(); break;
    case IecParameters: emit GcfgDataIecHarmonic::instance()->sigIECMeasureParamChanged(); break;
    }

    // Built from the same list as the actual names, hence in the same order. For "LVRT data held"
    // 13 of the 19 names are dropped and 6 are expected.
    QStringList expectedEnabled;
    for (QWidget *button : buttons) {
        if (!disabled.contains(button->objectName()))
            expectedEnabled << button->objectName();
    }
    // FFT and IEC need what the instrument offers; they are not this rule's to enable.
    const QStringList offered{"btn_FFTUI", "btn_IEC"};
    QStringList enabled = enabledNames(buttons);
    // Both names are taken out of both lists, so for these two modules the row neither demands nor
    // forbids that the buttons are enabled.
    if (module == Cycle || module == StoreStartFailed) {
        for (const QString &name : offered) {
            expectedEnabled.removeAll(name);
            enabled.removeAll(name);
        }
    }
    QCOMPARE(enabled, expectedEnabled);
    // At least one message is enough here; how many a rule sends is not fixed by this test.
    QCOMPARE(buttonStateMessages(launcherMessages()) > 0, toldLauncher);
    // cleanup() does not touch the IEC run state, so a measurement started above is ended here.
    GcfgDataIecHarmonic::instance()->setMeasureState(GcfgDataIecHarmonic::IEC_MEASURE_STOP);
}

void ControlStatesTest::firstFrameOpensTheDisplayWindowsOfAFreeInstrument_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<bool>("opened");
    // -1 matches no case of the switch in the test, so no module is made busy.
    QTest::newRow("free") << -1 << true;
    QTest::newRow("cycle runs") << int(Cycle) << false;
    QTest::newRow("IEC measuring") << int(IecState) << false;
    QTest::newRow("LVRT data held") << int(Lvrt) << false;
}

// The start-up look locks the display windows; the first frame of a
// connection opens them, unless the instrument is taken by a measurement.
void ControlStatesTest::firstFrameOpensTheDisplayWindowsOfAFreeInstrument()
{
    QFETCH(int, module);
    QFETCH(bool, opened);
    // Only the state is set, without calling the module's own rule. What locks the buttons later
    // must therefore come from onFirstDataSynchronised() looking at the state.
    switch (module) {
    case Cycle: CycleMeasure::instance()->updateStatus(1); break;
    case IecState: GcfgDataIecHarmonic::instance()->setMeasureState(GcfgDataIecHarmonic::IEC_MEASURE_START); break;
    case Lvrt: GcfgDataLVRT::instance()->setStatus(GcfgDataLVRT::LoadedFromFile); break;
    }
    // Brings back the locked start-up look, so that buttons found enabled below were opened by the
    // first frame. The messages this causes are thrown away on the next line.
    m_window->initControlStates();
    launcherMessages();

    m_window->onFirstDataSynchronised();
    // With the displays the "..." panel opens: the motor, cycle, X-Y, LVRT,
    // master/slave and replay windows are reached only through it.
    const QList<QWidget *> displayButtons{ui->btn_NumericUI, ui->btn_WaveUI,   ui->btn_BarUI,    ui->btn_TrendUI,
                                          ui->btn_VectorUI,  ui->btn_CombineUI, ui->btn_AllView};
    // All or nothing: seven enabled buttons for a free instrument, none for a busy one. A partly
    // opened set fails in both cases.
    QCOMPARE(enabledNames(displayButtons).size(), opened ? displayButtons.size() : 0);
    // The launcher is told in either case, also when the windows stay locked.
    QVERIFY(buttonStateMessages(launcherMessages()) > 0);
    GcfgDataIecHarmonic::instance()->setMeasureState(GcfgDataIecHarmonic::IEC_MEASURE_STOP);
}

// Two rules can be read from the rows. Integration and store are free only in normal mode without
// synchronous measurement, and the window buttons are locked only by a running IEC measurement,
// whatever the two modes are.
void ControlStatesTest::synchronousMeasurementKeepsExclusiveModesLocked_data()
{
    QTest::addColumn<int>("measureMode");
    QTest::addColumn<int>("syncMode");
    QTest::addColumn<bool>("iecMeasuring");
    // One column for two buttons, btn_IntgStart and btn_StoreStart, which have to agree in every
    // row.
    QTest::addColumn<bool>("integrationAndStore");
    QTest::addColumn<bool>("windowButtons");
    QTest::newRow("normal, free") << int(MM_NORMAL) << 0 << false << true << true;
    QTest::newRow("normal, synchronous") << int(MM_NORMAL) << 1 << false << false << true;
    QTest::newRow("flicker, free") << int(MM_FLICKER) << 0 << false << false << true;
    QTest::newRow("cycle, free") << int(MM_CYCLE) << 0 << false << false << true;
    QTest::newRow("IEC measuring, free") << int(MM_NORMAL) << 0 << true << true << false;
    QTest::newRow("IEC measuring, synchronous") << int(MM_NORMAL) << 1 << true << false << false;
}

void ControlStatesTest::synchronousMeasurementKeepsExclusiveModesLocked()
{
    QFETCH(int, measureMode);
    QFETCH(int, syncMode);
    QFETCH(bool, iecMeasuring);
    QFETCH(bool, integrationAndStore);
    QFETCH(bool, windowButtons);
    Settings::instance()->setValue(SettingsKeys::SysMeasureMode, measureMode);
    enableAllRuleButtons();
    // Not covered by enableAllRuleButtons(), so without this line a true result in the table could
    // not be told from a leftover.
    ui->btn_StoreStart->setEnabled(true);
    if (iecMeasuring)
        GcfgDataIecHarmonic::instance()->setMeasureState(GcfgDataIecHarmonic::IEC_MEASURE_START);
    // Read after the IEC state is set and before the mode changes, so the later comparison shows
    // only what the mode change did.
    const bool iecBefore = ui->btn_IEC->isEnabled();
    const bool cycleBefore = panel()->cycleButton->isEnabled();
    launcherMessages();

    m_window->onSyncMeasureModeChanged(syncMode);

    QCOMPARE(ui->btn_IntgStart->isEnabled(), integrationAndStore);
    QCOMPARE(ui->btn_StoreStart->isEnabled(), integrationAndStore);
    for (QWidget *button : {ui->btn_Start, ui->btn_NumericUI, ui->btn_WaveUI, ui->btn_BarUI, ui->btn_TrendUI,
                            ui->btn_VectorUI, ui->btn_CombineUI})
        QVERIFY2(button->isEnabled() == windowButtons, qPrintable(button->objectName()));
    // Flicker is an analysis button: free only without synchronous measurement.
    QCOMPARE(ui->btn_FlickerUI->isEnabled(), windowButtons && syncMode == 0);
    // FFT is checked only during an IEC measurement. In the other rows the cycle entry follows the
    // synchronous mode alone: with mode 0 it is free even when the measure mode is flicker or
    // cycle.
    if (iecMeasuring) {
        QCOMPARE(ui->btn_FFTUI->isEnabled(), false);
        // The IEC rule leaves its own button and the cycle entry as they were.
        QCOMPARE(ui->btn_IEC->isEnabled(), iecBefore);
        QCOMPARE(panel()->cycleButton->isEnabled(), cycleBefore);
    } else {
        QCOMPARE(panel()->cycleButton->isEnabled(), syncMode == 0);
    }
    // An exact number, unlike in the other tests: two messages while IEC is measuring and one
    // otherwise. An additional or a missing message fails.
    QCOMPARE(buttonStateMessages(launcherMessages()), iecMeasuring ? 2 : 1);
    GcfgDataIecHarmonic::instance()->setMeasureState(GcfgDataIecHarmonic::IEC_MEASURE_STOP);
}

void ControlStatesTest::savePrintFollowTheShownWindow_data()
{
    QTest::addColumn<int>("windowIndex");
    QTest::addColumn<bool>("iecStopped");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("IEC, results stopped") << int(ControlStates::IecHarmonicWindow) << true << true;
    QTest::newRow("IEC, results reset") << int(ControlStates::IecHarmonicWindow) << false << false;
    // The IEC measurement is stopped in this row and the next, yet saving stays locked: IEC
    // results do not count for another window.
    QTest::newRow("flicker, incomplete") << int(ControlStates::FlickerWindow) << true << false;
    QTest::newRow("numeric") << int(MW_NUMERIC) << true << false;
}

void ControlStatesTest::savePrintFollowTheShownWindow()
{
    QFETCH(int, windowIndex);
    QFETCH(bool, iecStopped);
    QFETCH(bool, enabled);
    GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance();
    // Stopped and reset differ: a stopped measurement still has results to save, a forgotten one
    // has none.
    if (iecStopped)
        iec->setMeasureState(GcfgDataIecHarmonic::IEC_MEASURE_STOP);
    else
        iec->forgetStoppedMeasurement();
    // Both buttons start with the opposite of the expected value, so a call that leaves them alone
    // fails in every row.
    ui->FileSave->setEnabled(!enabled);
    ui->PrintSetting->setEnabled(!enabled);
    launcherMessages();

    m_window->updateSavePrintButtons(windowIndex);

    QCOMPARE(ui->FileSave->isEnabled(), enabled);
    QCOMPARE(ui->PrintSetting->isEnabled(), enabled);
    // This update must stay silent: no button message at all may reach the launcher.
    QCOMPARE(buttonStateMessages(launcherMessages()), 0);
}

// The status names the present state, the caption what the next press does. While storing, the
// status therefore reads "Start" and the caption "Pause"; when paused it is the other way round.
void ControlStatesTest::storeRowMirrorsTheStoreState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("resetEnabled");
    QTest::addColumn<bool>("analysisFree");
    QTest::newRow("reset") << int(GcfgStoreSetting::Reset) << "Ready" << "Start" << false << true;
    QTest::newRow("paused") << int(GcfgStoreSetting::Stopped) << "Pause" << "Start" << true << false;
    QTest::newRow("storing") << int(GcfgStoreSetting::Started) << "Start" << "Pause" << true << false;
}

void ControlStatesTest::storeRowMirrorsTheStoreState()
{
    QFETCH(int, state);
    QFETCH(QString, status);
    QFETCH(QString, caption);
    QFETCH(bool, resetEnabled);
    QFETCH(bool, analysisFree);
    // The ready look is applied only while connected, so the reset row needs this.
    m_window->setConnected(true);
    Settings::instance()->setValue(SettingsKeys::SysHoldState, false);
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    // From another state, so the store reports a change.
    store->setState(state == GcfgStoreSetting::Started ? GcfgStoreSetting::Stopped : GcfgStoreSetting::Started);
    // Checked beforehand, so that the reset row can show the button being unchecked and the other
    // rows can show it being left alone.
    ui->btn_StoreStart->setChecked(true);
    launcherMessages();

    store->setState(GcfgStoreSetting::State(state));

    QCOMPARE(ui->labStoreStatus->text(), status);
    QCOMPARE(ui->lab_storeStartStopInfo->text(), caption);
    QVERIFY(ui->btn_StoreStart->isEnabled());
    QCOMPARE(ui->btn_StoreReset->isEnabled(), resetEnabled);
    QCOMPARE(m_window->storageControls()->isStoreIdle(), state == GcfgStoreSetting::Reset);
    // The ready look unchecks the start button; a run leaves it to the user.
    QCOMPARE(ui->btn_StoreStart->isChecked(), state != GcfgStoreSetting::Reset);
    // One button stands for the analysis buttons here: it is free only when the store is reset,
    // and a paused run still locks it.
    QCOMPARE(panel()->lvrtButton->isEnabled(), analysisFree);
    QVERIFY(buttonStateMessages(launcherMessages()) > 0);
}

// Goes through resetStoreControls() three ways: without a connection, with LVRT on, and with LVRT
// off for both hold states.
void ControlStatesTest::storeRowReadyLookOnlyWhileConnected()
{
    // A row that differs from the ready look, with reset enabled and the status "Start". Both must
    // survive the call, since the window is not connected.
    ui->btn_StoreStart->setEnabled(false);
    ui->btn_StoreReset->setEnabled(true);
    ui->labStoreStatus->setText(QStringLiteral("Start"));
    m_window->resetStoreControls();
    QVERIFY(ui->btn_StoreReset->isEnabled());
    QCOMPARE(ui->labStoreStatus->text(), QStringLiteral("Start"));

    // LVRT holds the storage row: start and hold buttons stay as they were.
    m_window->setConnected(true);
    GcfgDataLVRT::instance()->lvrtModeOn = true;
    ui->btn_StoreStart->setEnabled(true);
    ui->btn_Start->setEnabled(false);
    ui->btn_Single->setEnabled(true);
    m_window->resetStoreControls();
    // LVRT locks the store start button, which was enabled just before. btn_Start and btn_Single
    // keep the values given above, disabled and enabled, while the reset button and the status
    // still take the ready look.
    QVERIFY(!ui->btn_StoreStart->isEnabled());
    QVERIFY(!ui->btn_Start->isEnabled());
    QVERIFY(ui->btn_Single->isEnabled());
    QVERIFY(!ui->btn_StoreReset->isEnabled());
    QCOMPARE(ui->labStoreStatus->text(), QStringLiteral("Ready"));

    // Without LVRT, single measurement follows the hold state.
    GcfgDataLVRT::instance()->lvrtModeOn = false;
    Settings::instance()->setValue(SettingsKeys::SysHoldState, true);
    m_window->resetStoreControls();
    QVERIFY(ui->btn_StoreStart->isEnabled());
    QVERIFY(ui->btn_Start->isEnabled());
    QVERIFY(ui->btn_Single->isEnabled());
    // With hold off the same call has to lock single measurement again, which was free a moment
    // ago.
    Settings::instance()->setValue(SettingsKeys::SysHoldState, false);
    m_window->resetStoreControls();
    QVERIFY(!ui->btn_Single->isEnabled());
}

void ControlStatesTest::fastUpdatingByTransport_data()
{
    QTest::addColumn<int>("transport");
    QTest::addColumn<bool>("lvrtOn");
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("autoUpdate");
    QTest::addColumn<bool>("fast");
    // The columns are declared as int and Qt Test insists on the exact type, so the enum values
    // are converted once here.
    const int tcp = IODeviceInterface::TcpType;
    const int usb = IODeviceInterface::UsbType;
    const int gpib = IODeviceInterface::GpibType;
    QTest::newRow("USB 500 ms") << usb << false << 500 << false << true;
    QTest::newRow("GPIB 1000 ms") << gpib << false << 1000 << false << false;
    // Automatic updating counts as fast even with a rate of 2000 ms set.
    QTest::newRow("USB automatic") << usb << false << 2000 << true << true;
    QTest::newRow("TCP/IP 500 ms") << tcp << false << 500 << false << false;
    QTest::newRow("TCP/IP automatic") << tcp << false << 500 << true << true;
    // With LVRT on the automatic flag works the other way: 20 ms is fast when set by hand and not
    // fast when automatic. This row uses TCP/IP, where 500 ms without LVRT is not fast.
    QTest::newRow("LVRT 20 ms") << tcp << true << 20 << false << true;
    QTest::newRow("LVRT 20 ms automatic") << usb << true << 20 << true << false;
    QTest::newRow("LVRT 50 ms") << usb << true << 50 << false << false;
}

// The function is static and gets everything as arguments, so no window, connection or setting has
// to be prepared.
void ControlStatesTest::fastUpdatingByTransport()
{
    QFETCH(int, transport);
    QFETCH(bool, lvrtOn);
    QFETCH(int, rate);
    QFETCH(bool, autoUpdate);
    QFETCH(bool, fast);
    QCOMPARE(StorageControls::isFastUpdating(transport, lvrtOn, rate, autoUpdate), fast);
}

// An empty refusal means that the run must start. The interval refusals agree with
// fastUpdatingByTransport(): at 500 ms USB is fast and TCP/IP is not, while automatic updating is
// fast on TCP/IP too.
void ControlStatesTest::storeStartRefusesWhatWouldSpoilTheRun_data()
{
    QTest::addColumn<bool>("usb");
    QTest::addColumn<int>("saveTo");
    QTest::addColumn<int>("timeGap");
    QTest::addColumn<bool>("autoUpdate");
    QTest::addColumn<bool>("independentIntegration");
    QTest::addColumn<int>("storeMode");
    QTest::addColumn<QString>("refusal");
    const QString interval = QStringLiteral("The Storage interval cannot be less than 1 second!");
    const QString integration =
        QStringLiteral("Integration sync cannot be set after independent integration starts.");
    const int pc = MainWindow::SaveToPc;
    const int instrument = MainWindow::SaveToInstrument;
    const int manual = GcfgStoreSetting::Manual;
    const int integSync = GcfgStoreSetting::IntegrationSynchronous;
    // The network first: the USB rows leave the USB link to the simulated instrument current.
    QTest::newRow("TCP/IP, PC, 500 ms") << false << pc << 0 << false << false << manual << QString();
    QTest::newRow("TCP/IP, PC, automatic") << false << pc << 0 << true << false << manual << interval;
    QTest::newRow("TCP/IP, independent integration, synchronous store")
        << false << instrument << 0 << false << true << integSync << integration;
    QTest::newRow("TCP/IP, independent integration, manual store")
        << false << instrument << 0 << false << true << manual << QString();
    QTest::newRow("USB, PC, 500 ms") << true << pc << 0 << false << false << manual << interval;
    // The same as the row before except for a gap of 1 instead of 0, which is enough to let the
    // run start.
    QTest::newRow("USB, PC, 500 ms, 1 s gap") << true << pc << 1 << false << false << manual << QString();
    // With the instrument as the target the interval is not refused, although rate and gap are
    // those of the refused USB row.
    QTest::newRow("USB, instrument, 500 ms") << true << instrument << 0 << false << false << manual << QString();
}

void ControlStatesTest::storeStartRefusesWhatWouldSpoilTheRun()
{
    QFETCH(bool, usb);
    QFETCH(int, saveTo);
    QFETCH(int, timeGap);
    QFETCH(bool, autoUpdate);
    QFETCH(bool, independentIntegration);
    QFETCH(int, storeMode);
    QFETCH(QString, refusal);
    if (usb)
        QVERIFY(m_usb.ensureConnected());
    // Makes sure that the row runs on the transport it names; on the other one a different
    // interval rule would apply and the result would mean nothing.
    QCOMPARE(ConnectManager::instance()->currentDevice()->type(),
             usb ? IODeviceInterface::UsbType : IODeviceInterface::TcpType);
    m_window->configuration()->setValue(SettingsKeys::SysSaveFilePosition, saveTo);
    Settings *settings = Settings::instance();
    settings->setValue(SettingsKeys::GuiFileStoreTimeGap, timeGap);
    // The rate is 500 ms in every row; the rows vary only the gap and the automatic flag.
    settings->setValue(SettingsKeys::SysUpdateRate, 500);
    settings->setValue(SettingsKeys::SysUpdateRateAuto, autoUpdate);
    settings->setValue(QString::fromLatin1(GcfgDataInteg::IndependentKey), independentIntegration ? 1 : 0);
    settings->setValue(QString::fromLatin1(GcfgStoreSetting::StoreModeKey), storeMode);
    m_window->setConnected(true);
    // click() does nothing on a disabled button, so the start has to be enabled first.
    ui->btn_StoreStart->setEnabled(true);
    launcherMessages();
    // Remembered so that only commands arriving after the click are looked at.
    const int commandsBefore = usb ? m_usb.instrument()->commands().size() : 0;

    ui->btn_StoreStart->click();

    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    // Surrounding white space is cut off, because contains() below looks for an entry with exactly
    // this text.
    const QString storeStart = QString(InstrumentCommands::StoreStart).trimmed();
    if (usb) {
        QStringList received;
        QVERIFY(m_usb.commandsAfter(commandsBefore, &received));
        // A run on the computer asks for its data; only the instrument hears "STORe:OPERate".
        QCOMPARE(received.contains(storeStart), refusal.isEmpty() && saveTo != ConfigModelHost::SaveToPc);
    }
    // Both outcomes are checked completely. A refused start must show the warning, leave the store
    // in Reset and uncheck the button again, which the click itself had checked.
    if (refusal.isEmpty()) {
        QCOMPARE(store->state(), GcfgStoreSetting::Started);
        QCOMPARE(ui->lab_storeStartStopInfo->text(), QStringLiteral("Pause"));
        QVERIFY(ui->btn_StoreReset->isEnabled());
        QVERIFY(!MessageBoxInfo::instance()->isVisible());
    } else {
        QVERIFY(messageShown(QStringLiteral("Warning"), refusal));
        QCOMPARE(store->state(), GcfgStoreSetting::Reset);
        QVERIFY(!ui->btn_StoreStart->isChecked());
    }
    // The launcher hears about the buttons whether the run started or was refused.
    QVERIFY(buttonStateMessages(launcherMessages()) > 0);
    // This value was written through the window's configuration and not through
    // Settings::instance(), so it is removed the same way.
    m_window->configuration()->remove(SettingsKeys::SysSaveFilePosition);
}

// The test object lives inside the callback and is gone before the surrounding program ends. The
// result of qExec(), zero when all tests passed, is handed back through the helper as the exit
// code.
int main(int argc, char *argv[])
{
    return runWithMainWindowProgram(argc, argv, [&](QUdpSocket *launcher) {
        ControlStatesTest test(launcher);
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_controlstates.moc"
