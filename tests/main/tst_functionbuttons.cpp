// The main window's rules for its function buttons: the hold button refused
// during a store run to the PC (as a user's or the launcher's click sees it),
// the analysis buttons enabled only while nothing conflicting runs, and the
// reset of the module buttons by transport.
#include <QtTest>

#include "ConnectManager.h"
#include "Application.h"
#include "CycleMeasure.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataInteg.h"
#include "GcfgStoreSetting.h"
#include "GcfgDataNumeric.h"
#include "GglobalDataTable.h"
#include "InstrumentCommands.h"
#include "LauncherCommands.h"
#include "MainWindowFixture.h"
#include "MeasureWindow.h"
#include "MeasureWindows.h"
#include "MessageBoxAnswers.h"
#include "OtherWidget.h"
#include "SettingsKeys.h"
#include "SplitterWidget.h"
#include "UsbLoopbackLink.h"
#include "WindowDataRequests.h"

#include <QLabel>
#include <QStackedWidget>

using namespace MainWindowTesting;

namespace {
// The refusal is recognised by both title and text of the message, so a new wording in the main
// window has to be followed here.
bool holdRefused()
{
    return messageShown(QStringLiteral("Warning"), QStringLiteral("Hold function unavailable!"));
}

// What can keep flicker and LVRT out, set for one test and undone after it.
enum BusyCause { NothingRuns, Integrating, StoreRun, Held, CycleRuns };
// Each cause is set through the object that the main window's rules ask. Calls come in pairs with
// the same cause; the one with false puts back the idle state for the next row.
void setBusy(BusyCause cause, bool on)
{
    switch (cause) {
    case NothingRuns: break;
    case Integrating: GcfgDataInteg::instance()->setIntegrating(on); break;
    case StoreRun:
        GcfgStoreSetting::instance()->setState(on ? GcfgStoreSetting::Started : GcfgStoreSetting::Reset);
        break;
    // Kept as a setting, not in an object, so clearing the settings removes a hold as well.
    case Held: Settings::instance()->setValue(QString::fromLatin1(MeasureWindows::HoldStateKey), on); break;
    case CycleRuns: CycleMeasure::instance()->updateStatus(on ? 1 : CycleMeasure::Idle); break;
    }
}
} // namespace

class FunctionButtonsTest : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    // Qt Test calls the slot ending in _data first and then runs its namesake once for each row
    // added there.
    void holdPressIsRefusedOnlyDuringAStoreRunToThePc_data();
    void holdPressIsRefusedOnlyDuringAStoreRunToThePc();
    void analysisButtonsFollowWhatRuns_data();
    void analysisButtonsFollowWhatRuns();
    void furtherEntriesFollowWhetherTheyMayStart_data();
    void furtherEntriesFollowWhetherTheyMayStart();
    void switchWithoutItsPageStillSetsButtonsAndShownWindow();
    void combinationKeepsFivePositions_data();
    void combinationKeepsFivePositions();
    // These change the connection manager's transport: they run last.
    void moduleButtonsResetByTransport();
    void combinationOverUsbLeavesOutBarAndTrend_data();
    void combinationOverUsbLeavesOutBarAndTrend();

private:
    Ui::OtherWidget *panel() const { return m_window->furtherFunctions(); }
    // The fixture's clean-up then waits for the link's thread.
    void cleanupTest() override { m_usb.end(); }
    // Connected on demand by ensureConnected() and ended in cleanupTest().
    UsbLoopbackLink m_usb;
};

void FunctionButtonsTest::holdPressIsRefusedOnlyDuringAStoreRunToThePc_data()
{
    QTest::addColumn<int>("storeState");
    QTest::addColumn<QVariant>("saveFilePosition");
    QTest::addColumn<bool>("leftButton");
    QTest::addColumn<bool>("refused");
    // A variant and not an int, because an invalid one has to stand for a key that was never
    // stored.
    const QVariant pc(MainWindow::SaveToPc);
    const QVariant instrument(MainWindow::SaveToInstrument);
    QTest::newRow("no run, PC") << int(GcfgStoreSetting::Reset) << pc << true << false;
    QTest::newRow("run, PC") << int(GcfgStoreSetting::Started) << pc << true << true;
    // A stopped run still refuses the press; of the three states here, Reset alone counts as no
    // run.
    QTest::newRow("stopped run, PC") << int(GcfgStoreSetting::Stopped) << pc << true << true;
    // Not refused, yet no press is expected either: Qt's buttons react to the left button alone.
    QTest::newRow("run, PC, right button") << int(GcfgStoreSetting::Started) << pc << false << false;
    QTest::newRow("run, instrument") << int(GcfgStoreSetting::Started) << instrument << true << false;
    // A configuration without the key stores on the instrument.
    QTest::newRow("run, target never stored") << int(GcfgStoreSetting::Started) << QVariant() << true << false;
}

void FunctionButtonsTest::holdPressIsRefusedOnlyDuringAStoreRunToThePc()
{
    QFETCH(int, storeState);
    QFETCH(QVariant, saveFilePosition);
    QFETCH(bool, leftButton);
    QFETCH(bool, refused);
    const QString key = QStringLiteral("SYS/SaveFilePosition");
    // The else branch matters because an earlier row may have left the key behind; without
    // removing it, the row for a missing key would test an old target.
    if (saveFilePosition.isValid())
        m_window->configuration()->setValue(key, saveFilePosition);
    else
        m_window->configuration()->remove(key);
    GcfgStoreSetting::instance()->setState(GcfgStoreSetting::State(storeState));
    // On a disabled button no press would arrive in any row, and a let-through click could not be
    // told from a refused one.
    ui->btn_Start->setEnabled(true);
    const bool checkedBefore = ui->btn_Start->isChecked();
    QSignalSpy pressed(ui->btn_Start, &QAbstractButton::pressed);

    if (leftButton)
        LauncherCommands::clickButton(ui->btn_Start);
    else
        QTest::mouseClick(ui->btn_Start, Qt::RightButton);

    QCOMPARE(holdRefused(), refused);
    // A refused press never reaches the button; a let-through left press does.
    QCOMPARE(pressed.count(), leftButton && !refused ? 1 : 0);
    // The button can be checkable, so a press that slipped through would show here as a changed
    // state as well.
    if (refused)
        QCOMPARE(ui->btn_Start->isChecked(), checkedBefore);
    GcfgStoreSetting::instance()->setState(GcfgStoreSetting::Reset);
    Settings::instance()->clear();
}

void FunctionButtonsTest::analysisButtonsFollowWhatRuns_data()
{
    QTest::addColumn<int>("cause");
    QTest::addColumn<bool>("enable");
    // Expected enabled state of flicker, LVRT, FFT and IEC.
    QTest::addColumn<QList<bool>>("enabled");
    // The order is fixed by the list of actual states in the test: flicker, LVRT, FFT, IEC.
    const QList<bool> none{false, false, false, false};
    QTest::newRow("idle, enable") << int(NothingRuns) << true << QList<bool>{true, true, true, true};
    // With nothing running the argument alone decides, and false turns all four off.
    QTest::newRow("idle, disable") << int(NothingRuns) << false << none;
    QTest::newRow("integrating") << int(Integrating) << true << none;
    QTest::newRow("store run") << int(StoreRun) << true << none;
    // Hold keeps flicker and LVRT out but leaves FFT and IEC their own test.
    QTest::newRow("held") << int(Held) << true << QList<bool>{false, false, true, true};
    // Against the row before, this shows that the argument is still obeyed during hold: FFT and
    // IEC go off too.
    QTest::newRow("held, disable") << int(Held) << false << none;
    QTest::newRow("cycle measurement") << int(CycleRuns) << true << none;
}

void FunctionButtonsTest::analysisButtonsFollowWhatRuns()
{
    QFETCH(int, cause);
    QFETCH(bool, enable);
    QFETCH(QList<bool>, enabled);
    QVERIFY(panel());
    // setBusy() uses this object without a check of its own when the cause is an integration.
    QVERIFY(GcfgDataInteg::instance());
    setBusy(BusyCause(cause), true);
    // From the opposite state, so that every button has to be set.
    for (QWidget *button : {static_cast<QWidget *>(ui->btn_FlickerUI), static_cast<QWidget *>(panel()->lvrtButton),
                            static_cast<QWidget *>(ui->btn_FFTUI), static_cast<QWidget *>(ui->btn_IEC)})
        button->setEnabled(!enable);

    m_window->enableAnalysisButtons(enable);

    // The states are read while the cause is still in force but compared only after it is undone.
    // A failing QCOMPARE returns at once and would otherwise leave the cause set for the rows that
    // follow.
    const QList<bool> actual{ui->btn_FlickerUI->isEnabled(), panel()->lvrtButton->isEnabled(),
                             ui->btn_FFTUI->isEnabled(), ui->btn_IEC->isEnabled()};
    setBusy(BusyCause(cause), false);
    Settings::instance()->clear();
    QCOMPARE(actual, enabled);
}

void FunctionButtonsTest::furtherEntriesFollowWhetherTheyMayStart_data()
{
    QTest::addColumn<int>("cause");
    QTest::addColumn<int>("lvrtStatus");
    QTest::addColumn<bool>("cycleEnabled");
    QTest::addColumn<bool>("rawDataEnabled");
    QTest::newRow("nothing runs") << int(NothingRuns) << int(GcfgDataLVRT::NoData) << true << true;
    // Nothing runs here, yet loaded LVRT data alone closes both entries.
    QTest::newRow("LVRT data on show") << int(NothingRuns) << int(GcfgDataLVRT::LoadedFromFile) << false << false;
    QTest::newRow("integration") << int(Integrating) << int(GcfgDataLVRT::NoData) << false << false;
    QTest::newRow("store run") << int(StoreRun) << int(GcfgDataLVRT::NoData) << false << false;
    QTest::newRow("held") << int(Held) << int(GcfgDataLVRT::NoData) << false << false;
}

// The panel of further functions offers the cycle window and the raw-data dump
// only when each may start now.
void FunctionButtonsTest::furtherEntriesFollowWhetherTheyMayStart()
{
    QFETCH(int, cause);
    QFETCH(int, lvrtStatus);
    QFETCH(bool, cycleEnabled);
    QFETCH(bool, rawDataEnabled);
    OtherWidget *further = Application::instance()->otherWidget();
    // Hidden first, so that showAllFunction() opens the panel from the same state in every row.
    further->hide();
    // Both buttons start opposite to what is expected, so a call that leaves them alone fails the
    // row.
    panel()->cycleButton->setEnabled(!cycleEnabled);
    panel()->rawDataButton->setEnabled(!rawDataEnabled);
    setBusy(BusyCause(cause), true);
    GcfgDataLVRT::instance()->status = lvrtStatus;

    further->showAllFunction();
    // Read before the panel, the LVRT status and the cause are put back, and compared at the very
    // end, so that a failure leaves nothing behind.
    const QList<bool> actual{panel()->cycleButton->isEnabled(), panel()->rawDataButton->isEnabled()};
    further->hide();
    GcfgDataLVRT::instance()->status = GcfgDataLVRT::NoData;
    setBusy(BusyCause(cause), false);
    QCOMPARE(actual, (QList<bool>{cycleEnabled, rawDataEnabled}));
}

// Before the first data frame no measurement window has its page: the switch
// only logs, while the module slot still sets its buttons, shown window and report.
void FunctionButtonsTest::switchWithoutItsPageStillSetsButtonsAndShownWindow()
{
    // The precondition of the whole test: if the page existed, the switch would succeed and there
    // would be no message to expect.
    QVERIFY(!m_window->windowPage(MW_FFT));
    // Given a known value so that the check below can show that the failed switch leaves the
    // stored mode at 1.
    Settings::instance()->setValue(SettingsKeys::SysMeasureMode, 1);
    // Checked beforehand, so that its being unchecked afterwards is the work of the slot.
    ui->btn_NumericUI->setChecked(true);
    launcherMessages();

    // Has to come before the call. Qt Test also fails the test if the announced message does not
    // appear, so this line checks the log as well as silencing it.
    QTest::ignoreMessage(QtDebugMsg, "cannot show any center widget!");
    // Called by name, which the compiler does not check; QVERIFY catches a renamed slot, for which
    // invokeMethod() returns false. Within one thread the slot has finished when the call returns.
    QVERIFY(QMetaObject::invokeMethod(m_window, "slotFFTModular_toggled"));

    // isHidden() asks whether the widget itself was hidden, where isVisible() would also be false
    // just because its window is not on screen.
    QVERIFY(ui->stackedWidget->isHidden());
    QCOMPARE(m_window->getCurrentWindowIndex(), 0);
    QCOMPARE(Settings::instance()->value(SettingsKeys::SysMeasureMode).toInt(), 1);
    QVERIFY(ui->btn_FFTUI->isChecked());
    QVERIFY(!ui->btn_NumericUI->isChecked());
    QCOMPARE(GglobalDataTable::instance()->shownWindows(), quint32(MW_FFT));
    QVERIFY(!launcherMessages().isEmpty());
    // The table of shown windows is shared by all tests, so the numeric window is put back.
    GglobalDataTable::instance()->setShownWindows(MW_NUMERIC);
    Settings::instance()->clear();
}

void FunctionButtonsTest::combinationKeepsFivePositions_data()
{
    // Invalid: never stored.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<quint32>("read");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("on");
    QTest::addColumn<quint32>("written");
    // A missing value reads as 1, which is position 0 alone; setting position 1 adds 2 and stores
    // 3.
    QTest::newRow("never stored: numeric alone") << QVariant() << 1u << 1 << true << 3u;
    // 39 is 32 + 4 + 2 + 1. The low five bits give 7, and position 3 adds 8, so 15 is written and
    // the 32 is gone from the setting.
    QTest::newRow("bits above the five ignored") << QVariant(39) << 7u << 3 << true << 15u;
    // 7 without bit 0 is 6.
    QTest::newRow("clearing a bit") << QVariant(7) << 7u << 0 << false << 6u;
    // Position 5 would add 32; it is ignored and the stored 7 stays.
    QTest::newRow("position outside the five") << QVariant(7) << 7u << 5 << true << 7u;
}

void FunctionButtonsTest::combinationKeepsFivePositions()
{
    QFETCH(QVariant, stored);
    QFETCH(quint32, read);
    QFETCH(int, position);
    QFETCH(bool, on);
    QFETCH(quint32, written);
    Settings::instance()->clear();
    if (stored.isValid())
        Settings::instance()->setValue(SettingsKeys::GuiOthersCombinaion, stored);

    // Checked before the flag is set, since setCombinationFlag() writes the same setting.
    QCOMPARE(WindowDataRequests::combination(), read);
    MainWindow::setCombinationFlag(position, on);
    QCOMPARE(Settings::instance()->value(SettingsKeys::GuiOthersCombinaion, 1).toUInt(), written);
    Settings::instance()->clear();
}

void FunctionButtonsTest::moduleButtonsResetByTransport()
{
    QVERIFY(panel());
    // The buttons of the main window and those on the panel of further functions, cast to their
    // common base by the list's type.
    const QList<QAbstractButton *> moduleButtons{
        ui->btn_NumericUI,  ui->btn_WaveUI, ui->btn_BarUI,          ui->btn_TrendUI,        ui->btn_VectorUI,
        ui->btn_CombineUI,  ui->btn_IEC,    ui->btn_FlickerUI,      ui->btn_FFTUI,          ui->btn_AllView,
        panel()->motorButton, panel()->cycleButton, panel()->xyButton, panel()->lvrtButton};
    // Brings the buttons into the state a reset has to change: all set to checkable and checked,
    // trend and bar graph disabled. setChecked() does nothing on a button that is not checkable.
    // Taking the launcher's messages last leaves those of the reset alone to be counted.
    const auto prepare = [&] {
        for (QAbstractButton *button : moduleButtons) {
            button->setCheckable(true);
            button->setChecked(true);
        }
        ui->btn_TrendUI->setEnabled(false);
        ui->btn_BarUI->setEnabled(false);
        launcherMessages();
    };
    const auto noneChecked = [&] {
        return std::none_of(moduleButtons.begin(), moduleButtons.end(), [](QAbstractButton *b) { return b->isChecked(); });
    };

    // Over the network bar graph and trend keep their state.
    QVERIFY(ConnectManager::instance()->currentDevice());
    // Guards the half of the test that follows: the same reset treats trend and bar graph
    // differently over USB.
    QCOMPARE(ConnectManager::instance()->currentDevice()->type(), IODeviceInterface::TcpType);
    prepare();
    m_window->clearModuleButtons();
    QVERIFY(noneChecked());
    QVERIFY(!ui->btn_TrendUI->isEnabled());
    QVERIFY(!ui->btn_BarUI->isEnabled());
    // One message for the whole reset, not one for each button.
    QCOMPARE(launcherMessages().size(), 1);

    // Over USB they are offered again. An attempt that cannot succeed makes
    // the USB link the current one.
    ConnectManager::instance()->connectUsb(QStringLiteral("no-such-device"));
    QVERIFY(ConnectManager::instance()->currentDevice());
    // The transport alone is asked for, not whether the link is up, so the failed attempt is
    // enough for the rule under test.
    QCOMPARE(ConnectManager::instance()->currentDevice()->type(), IODeviceInterface::UsbType);
    prepare();
    m_window->clearModuleButtons();
    QVERIFY(noneChecked());
    QVERIFY(ui->btn_TrendUI->isEnabled());
    QVERIFY(ui->btn_BarUI->isEnabled());

    // The reset after an initialisation starts from the numeric window alone.
    prepare();
    m_window->applyInitialButtonStates();
    QVERIFY(ui->btn_NumericUI->isChecked());
    // A braced list needs one element type, which is why the panel's buttons are cast.
    for (QAbstractButton *button : {ui->btn_TrendUI, ui->btn_WaveUI, ui->btn_CombineUI, ui->btn_VectorUI,
                                    ui->btn_IEC, ui->btn_FlickerUI, ui->btn_BarUI, ui->btn_FFTUI,
                                    static_cast<QPushButton *>(panel()->motorButton),
                                    static_cast<QPushButton *>(panel()->lvrtButton)})
        QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));
    QVERIFY(ui->btn_TrendUI->isEnabled());
    QVERIFY(ui->btn_BarUI->isEnabled());
}

void FunctionButtonsTest::combinationOverUsbLeavesOutBarAndTrend_data()
{
    // Invalid: never stored.
    QTest::addColumn<QVariant>("remembered");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<quint32>("shown");
    QTest::addColumn<int>("pageMode");
    // The numeric window's commands that only the fall-back sends.
    QTest::addColumn<QStringList>("numericCommands");
    // The page mode the test stores beforehand; it has to survive wherever the combination keeps
    // at least one window.
    const int stored = GcfgDataNumeric::Single;
    // Sent when no window is left. For 0x18, which is positions 3 and 4, bar graph and trend both
    // drop out and the numeric window takes over.
    const QStringList fallBack{QStringLiteral("DISPlay:NUMeric:WINDow ITEM32"),
                               QStringLiteral(":DISPlay:NUMeric:CUSTom:PAGE 1")};
    // With nothing stored the combination reads as position 0. That is a normal choice and not the
    // fall-back, so the page mode stays and no numeric command is expected.
    QTest::newRow("first use: numeric") << QVariant() << QList<int>{0} << quint32(MW_NUMERIC) << stored
                                        << QStringList();
    // 0x16 is 16 + 4 + 2, which is positions 4, 2 and 1. Over USB position 4, the trend, is left
    // out, and wave and vector remain.
    QTest::newRow("wave, vector and trend") << QVariant(0x16) << QList<int>{1, 2} << quint32(MW_WAVE | MW_VECTOR)
                                            << stored << QStringList();
    // Nothing left: the numeric window on its first 32-item page.
    QTest::newRow("bar and trend only") << QVariant(0x18) << QList<int>{0} << quint32(MW_NUMERIC)
                                        << int(GcfgDataNumeric::Item32) << fallBack;
}

void FunctionButtonsTest::combinationOverUsbLeavesOutBarAndTrend()
{
    QFETCH(QVariant, remembered);
    QFETCH(QList<int>, positions);
    QFETCH(quint32, shown);
    QFETCH(int, pageMode);
    QFETCH(QStringList, numericCommands);
    QVERIFY(m_usb.ensureConnected());
    Settings::instance()->clear();
    if (remembered.isValid())
        Settings::instance()->setValue(SettingsKeys::GuiOthersCombinaion, remembered);
    // Differs from the 32-item page, so that the fall-back can be seen in the page mode.
    Settings::instance()->setValue(SettingsKeys::GuiNumericPageMode, int(GcfgDataNumeric::Single));
    QList<QWidget *> panes;
    // Plain labels take the place of the five windows; the splitter is asked about positions, not
    // about what the panes hold.
    for (int position = 0; position < 5; ++position)
        panes << m_window->wrapInPane(new QLabel(QString::number(position)));
    SplitterWidget *splitter = m_window->splitScreen();
    splitter->setWindows(panes);
    // None of the rows expects the FFT window, so the value checked after the click must have been
    // set by it.
    GglobalDataTable::instance()->setShownWindows(MW_FFT);
    ui->btn_CombineUI->setEnabled(true);
    launcherMessages();
    // Marks the end of the commands already received; commandsAfter() is given this position so
    // that earlier traffic does not count.
    int sent = m_usb.instrument()->commands().size();

    ui->btn_CombineUI->click();

    QVERIFY(Settings::instance()->value(SettingsKeys::GuiWindowsShowMode).toBool());
    QVERIFY(ui->btn_CombineUI->isChecked());
    QCOMPARE(GglobalDataTable::instance()->shownWindows(), shown);
    QCOMPARE(GcfgDataNumeric::instance()->getPageMode(), pageMode);
    // In the order of the combination's bits, 0 numeric to 4 trend, so that one index serves the
    // buttons, the splitter and the expected positions.
    const QList<QPushButton *> windowButtons{ui->btn_NumericUI, ui->btn_WaveUI, ui->btn_VectorUI, ui->btn_BarUI,
                                             ui->btn_TrendUI};
    for (int position = 0; position < 5; ++position) {
        QCOMPARE(splitter->isWindowShown(position), positions.contains(position));
        QCOMPARE(windowButtons.at(position)->isChecked(), positions.contains(position));
    }
    QVERIFY(!ui->btn_BarUI->isEnabled());
    QVERIFY(!ui->btn_TrendUI->isEnabled());
    // value(0) gives an empty entry when there is no message, so the comparison fails instead of
    // reading past the end.
    QCOMPARE(parsed(launcherMessages().value(0)).value(QStringLiteral("command")).toString(),
             QStringLiteral("btnStates"));
    QStringList received;
    QVERIFY(m_usb.commandsAfter(sent, &received));
    // Compared in both directions: a fall-back command that is missing fails the row, and so does
    // one sent where none is expected.
    for (const QString &command : {QStringLiteral("DISPlay:NUMeric:WINDow ITEM32"),
                                   QStringLiteral(":DISPlay:NUMeric:CUSTom:PAGE 1")})
        QCOMPARE(received.contains(command), numericCommands.contains(command));

    // Off again: bar graph and trend are offered for the numeric window alone,
    // which the instrument shows with its data kinds cleared.
    sent = m_usb.instrument()->commands().size();
    ui->btn_CombineUI->click();
    QVERIFY(m_usb.commandsAfter(sent, &received));
    // Trimmed, because the command constants are compared here with commands as the instrument
    // lists them, without surrounding white space.
    const QStringList numericAlone{QString(InstrumentCommands::DisplayMode).arg(QStringLiteral("Numeric")).trimmed(),
                                   QString(InstrumentCommands::ClearDataType).trimmed()};
    // The first two commands after the click, in this order; further ones may follow. If fewer
    // arrived, mid() returns a shorter list and the comparison fails.
    QCOMPARE(received.mid(0, 2), numericAlone);
    QVERIFY(ui->btn_BarUI->isEnabled());
    QVERIFY(ui->btn_TrendUI->isEnabled());
    QCOMPARE(GglobalDataTable::instance()->shownWindows(), quint32(MW_NUMERIC));
    QVERIFY(splitter->isWindowShown(0));
    // The other panes have left the splitter altogether and are not merely hidden in it.
    QCOMPARE(splitter->count(), 1);
    // The splitter belongs to the main window, so the test's panes are taken out before the next
    // row adds its own.
    splitter->clear();
    Settings::instance()->clear();
}

int main(int argc, char *argv[])
{
    // The test object is made inside the callback because it needs the launcher's socket, which is
    // handed over there. The result of qExec(), the number of failed tests, becomes the exit code.
    return runWithMainWindowProgram(argc, argv, [&](QUdpSocket *launcher) {
        FunctionButtonsTest test(launcher);
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_functionbuttons.moc"
