// The main window with a real session against the simulated instrument over
// loopback: the connect button's session builds the measurement windows at
// the first frame and hands them to the window, a lost link keeps session and
// windows for the next connection and reports the failure, a stored
// multi-window display comes back as the remembered combination, and the ways
// a connection ends on purpose (the Disconnection button, a refused connection
// check, a confirmed store reset) end the link without a failure report.
#include <QtTest>

#include "Application.h"
#include "ButtonPicture.h"
#include "ConnectControls.h"
#include "ConnectManager.h"
#include "CycleMeasure.h"
#include "CycleMeasureWidget.h"
#include "WindowSwitcher.h"
#include <QTableView>
#include "DeviceSessions.h"
#include "FileExplorer.h"
#include "FileSaveSettingView.h"
#include "InstrumentCommands.h"
#include "PrintSettingView.h"
#include "RangeWindow.h"
#include "StorageControls.h"
#include "StorageSettingView.h"
#include "StoreCopyItem.h"
#include "BaseSettingWidget.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataBar.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataNumeric.h"
#include "InstrumentCommandLog.h"
#include "GcfgDataWave.h"
#include "GcfgStoreSetting.h"
#include "GglobalDataTable.h"
#include "OtherWidget.h"
#include "SettingsKeys.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"
#include "IModule.h"
#include "LauncherConnection.h"
#include "MainWindow.h"
#include "MainWindowSessionMain.h"
#include "MainWindowTestProgram.h"
#include "MasterSlave.h"
#include "MeasureWindow.h"
#include "MeasureWindows.h"
#include "MessageBoxAnswers.h"
#include "MessageCapture.h"
#include "ProcessObjects.h"
#include "WinNumeric.h"
#include "WinWave.h"
#include "WinWave_Plotter.h"
#include "PixelProbe.h"
#include "RecordingPaintDevice.h"
#include "WindowDataRequests.h"
#include "ResourceFile.h"
#include "SessionInstrument.h"
#include "Settings.h"
#include "SplitterWidget.h"
#include "T830Object.h"
#include "UserIniFolder.h"
#include "ZentoPaths.h"
#include "connectwidgetForm.h"
#include "ui_MainWindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <memory>

Q_DECLARE_METATYPE(IODeviceInterface *)

namespace {
// The store commands among what the instrument received: the session may
// ask for other things meanwhile.
QStringList storeCommands(const QStringList &commands)
{
    return commands.filter(QRegularExpression(QStringLiteral("^STORe:")));
}

constexpr quint16 CommandPort = 5026;
constexpr quint16 DataPort = 5027;
// Generous: window creation and loopback traffic slow down on a loaded machine.
constexpr int WaitMs = 20000;
// Index of pushButton_measure in the launcher's arrays.
constexpr int MeasureButtonPosition = 21;
// Indexes of the numeric, wave, vector, bar, trend and combination buttons there.
constexpr int DisplayButtonPositions[] = {9, 10, 11, 12, 13, 14};

QList<QJsonObject> launcherMessagesOf(QUdpSocket &socket)
{
    QList<QJsonObject> messages;
    while (socket.hasPendingDatagrams()) {
        QByteArray data(int(socket.pendingDatagramSize()), Qt::Uninitialized);
        socket.readDatagram(data.data(), data.size());
        messages << QJsonDocument::fromJson(data).object();
    }
    return messages;
}

// Whether the cycle table draws the text; `drawn` takes every text it draws.
bool cycleTableShows(CycleMeasureWidget *window, const QString &text, QString *drawn)
{
    QWidget *viewport = window->tableView()->viewport();
    RecordingPaintDevice table(viewport->size());
    table.record(viewport);
    *drawn = table.textList().join('|');
    return table.find(text) != nullptr;
}

// What the first device button shows: the picture of a free or of a connected slot.
QString deviceButtonPicture(QWidget *button)
{
    return shownPicture(button, {QStringLiteral(":/Connect/Add.png"), QStringLiteral(":/Connect/connect1.png")});
}
} // namespace

class MainWindowSessionTest : public QObject
{
    Q_OBJECT

public:
    explicit MainWindowSessionTest(QUdpSocket *launcher) : m_launcher(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();

    void firstFrameBuildsAndHandsOverTheWindows();
    void cycleRunReachesTheModuleAndLocksTheDisplays();
    void cycleEntryKeepsItsDataRequestAndAResetGivesTheDisplaysBack();
    void lostLinkEndsTheSessionAndKeepsTheWindowsForTheNextConnection();
    void storedMultiWindowDisplayShowsTheRememberedCombination();
    void flickerModelLoadsAndFollowsTheInstrument();
    void disconnectionButtonEndsTheLinkWhenConfirmed_data();
    void disconnectionButtonEndsTheLinkWhenConfirmed();
    void refusedConnectionCheckEndsTheLinkWithoutFailure();
    void confirmedStoreResetSuppressesOneFailureReport();
    void moduleSlotsSwitchWindowAndDisplayMode_data();
    void moduleSlotsSwitchWindowAndDisplayMode();
    void leavingLvrtEndsItsDisplayModeOnce();
    void iecDisplayAppliesTheStoredClassOnce();
    void masterSlaveDataIsAskedForItsWindow();
    void combinedRequestFollowsTheShownWindows_data();
    void combinedRequestFollowsTheShownWindows();
    void windowButtonsCombineAndShowWindowsAlone();
    void waveDisplayDrawsTheInstrumentsWaves();
    void storageRowStartsPausesResumesAndResets();
    void lostLinkClosesTheConnectionsWindowsAndFtpLogin();
    void launcherShowingAnotherCopyReleasesTheMasterSlaveView();
    void screenshotOnTheInstrumentAsksItForItsPicture();
    void closedDataPortEndsTheLinkAtOnce();

private:
    bool pressConnect();
    bool connectAndWaitForFirstFrame();
    bool ensureConnected();
    void dropLinkAndWait(bool failureReported = true);
    void disconnectButtonOfTheDialog();
    QStringList commandsSoFar() const { return m_instrument->commands(); }
    QStringList takeCommands();
    void showCombinationPage();
    // Update rate, wave time and trigger as the LVRT display needs them, so
    // entering it changes nothing else.
    static void prepareLvrtSettings();

    QUdpSocket *m_launcher;
    std::unique_ptr<SimulatedInstrument> m_instrument;
    std::unique_ptr<SessionInstrument> m_sessionInstrument;
    MainWindow *m_window = nullptr;
    Ui_MainWindow *ui = nullptr;
};

void MainWindowSessionTest::initTestCase()
{
    qRegisterMetaType<IODeviceInterface *>();
    IODeviceInterface::registerMetaTypes();
    QVERIFY(ConnectManager::instance()->deviceTypes().contains(IODeviceInterface::TcpType));

    m_instrument.reset(new SimulatedInstrument);
    QVERIFY(m_instrument->startOnRandomLoopback(CommandPort, DataPort));
    // The wave checks scale by the known ranges.
    SessionSetup setup;
    setup.steadyRangeCodes = SessionSetup::knownRangeCodes();
    m_sessionInstrument.reset(new SessionInstrument(m_instrument.get(), setup));

    int instance = 1;
    m_window = new MainWindow(instance);
    ProcessObjects::setMainWindow(m_window);
    m_window->setDeviceIndex(0);
    ui = m_window->form();
}

void MainWindowSessionTest::cleanupTestCase()
{
    QVERIFY2(deleteConnectedWindow(m_window, WaitMs), "the link's transfer thread did not end");
    // The instrument's thread calls into its session side: stop it first.
    m_instrument.reset();
    m_sessionInstrument.reset();
}

// The user's way in through the launcher: its "connect" opens the connection
// entry of the slot's session, and the connection dialog connects over TCP/IP.
bool MainWindowSessionTest::pressConnect()
{
    return pressLauncherConnect(m_window, m_launcher, *m_instrument, WaitMs);
}

bool MainWindowSessionTest::connectAndWaitForFirstFrame()
{
    return connectThroughLauncher(m_window, m_launcher, *m_instrument, WaitMs);
}

bool MainWindowSessionTest::ensureConnected()
{
    T830Object *session = m_window->deviceSessions()->session(1);
    if (session && session->isConnected() && m_window->isConnected())
        return true;
    return connectAndWaitForFirstFrame();
}

void MainWindowSessionTest::dropLinkAndWait(bool failureReported)
{
    QSignalSpy ended(m_window->deviceSessions()->session(1), &T830Object::disconnected);
    m_instrument->dropConnections();
    QVERIFY(ended.wait(WaitMs));
    // The window hears of it through the event queue.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isConnected(), WaitMs);
    QVERIFY(!ui->Btn_connectDevice1->isConnected());
    QTRY_COMPARE_WITH_TIMEOUT(m_instrument->commandConnectionCount(), 0, WaitMs);
    QCOMPARE(connectionFailureShown(), failureReported);
    MessageBoxInfo::instance()->hide();
}

// The connect button of a connected device opens the dialog for
// disconnecting; its Disconnection button asks before it acts.
void MainWindowSessionTest::disconnectButtonOfTheDialog()
{
    emit ui->Btn_connectDevice1->released();
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    QVERIFY(dialog->isVisible());
    auto *disconnectButton = dialog->findChild<QPushButton *>(QStringLiteral("btnNetDisconnect"));
    QVERIFY(disconnectButton->isEnabled());
    QTest::mouseClick(disconnectButton, Qt::LeftButton);
}

void MainWindowSessionTest::firstFrameBuildsAndHandsOverTheWindows()
{
    Application *app = Application::instance();
    app->markModulesForRefresh(false);
    launcherMessagesOf(*m_launcher);

    QVERIFY(connectAndWaitForFirstFrame());
    MeasureWindows *windows = m_window->measureWindows();
    QCOMPARE(MeasureWindows::instance(), windows);

    // The windows shown alone are pages of the central stack under their bits.
    const QList<QPair<int, QWidget *>> pages{
        {MW_IEC_HARMONIC, windows->iecHarmonic()}, {MW_FLICKER, windows->flicker()}, {MW_FFT, windows->fft()},
        {MW_MOTOR, windows->motor()},              {MW_XY, windows->xyView()},       {MW_CYCLE, windows->cycle()},
        {MW_LVRT, windows->lvrt()},                {MW_MASTER_SLAVE, windows->masterSlave()},
        {MW_REPLAY, windows->replay()},
    };
    for (const auto &page : pages) {
        QVERIFY2(page.second, qPrintable(QString::number(page.first, 16)));
        QCOMPARE(m_window->windowPage(page.first), page.second);
        QVERIFY(ui->stackedWidget->indexOf(page.second) >= 0);
    }

    // The five combinable windows sit in framed panes of the split screen
    // (those not shown are built after the first values, or as asked for).
    const QList<QWidget *> inPositionOrder{windows->numeric(), windows->wave(), windows->vector(), windows->bar(),
                                           windows->trend()};
    const QList<QWidget *> panes = m_window->splitScreen()->windowList();
    QCOMPARE(panes.size(), 5);
    for (int position = 0; position < 5; ++position) {
        QVERIFY(inPositionOrder.at(position));
        QCOMPARE(inPositionOrder.at(position)->parentWidget(), panes.at(position));
    }

    // The stored display (numeric by default) is on screen and asked for.
    QCOMPARE(GglobalDataTable::instance()->shownWindows(), quint32(MW_NUMERIC));
    QVERIFY(m_window->splitScreen()->isWindowShown(0));
    QCOMPARE(m_window->getCurrentWindowIndex(), int(MainWindow::MultiWindowsPageIndex));
    QVERIFY(!ui->stackedWidget->isHidden());
    QCOMPARE(ui->frame_window->styleSheet(), QStringLiteral("background-color: rgb(185, 212, 223);"));
    QTRY_VERIFY_WITH_TIMEOUT(commandsSoFar().contains(QStringLiteral("DISPlay:MODE Numeric")), WaitMs);
    const int mode = commandsSoFar().indexOf(QStringLiteral("DISPlay:MODE Numeric"));
    // The queries follow the first frame; on a loaded machine they may still be on their way.
    QTRY_VERIFY_WITH_TIMEOUT(commandsSoFar().size() >= mode + 4, WaitMs);
    QCOMPARE(commandsSoFar().mid(mode + 1, 3),
             (QStringList{":ClEar:DATA:TPYE", ":BASical:DATA?", "SIGMa:BASical:DATA?"}));

    // The window follows the session: device button, frame number, menus, module refresh.
    QVERIFY(ui->Btn_connectDevice1->isConnected());
    QCOMPARE(deviceButtonPicture(ui->Btn_connectDevice1), QStringLiteral(":/Connect/connect1.png"));
    bool numbered = false;
    ui->labUptateCounts->text().toInt(&numbered);
    QVERIFY2(numbered, qPrintable(ui->labUptateCounts->text()));
    QVERIFY(ui->pushButton_measure->isEnabled());
    for (IModule *module : app->modules())
        QVERIFY2(module->isRefreshPending(), qPrintable(module->moduleName()));
    // The start-up look locked the display windows; a free instrument opens them.
    for (QPushButton *button : {ui->btn_NumericUI, ui->btn_WaveUI, ui->btn_VectorUI, ui->btn_BarUI, ui->btn_TrendUI,
                                ui->btn_CombineUI})
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));

    // The launcher saw the menus and the display windows open up.
    bool menusReported = false;
    bool displaysReported = false;
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 for (const QJsonObject &message : launcherMessagesOf(*m_launcher)) {
                                     const QJsonArray enabled = message.value(QStringLiteral("param"))
                                                                    .toObject()
                                                                    .value(QStringLiteral("enabled"))
                                                                    .toArray();
                                     if (message.value(QStringLiteral("command")).toString() != "btnStates")
                                         continue;
                                     menusReported |= enabled.at(MeasureButtonPosition).toBool();
                                     displaysReported |= std::all_of(
                                         std::begin(DisplayButtonPositions), std::end(DisplayButtonPositions),
                                         [&enabled](int position) { return enabled.at(position).toBool(); });
                                 }
                                 return menusReported && displaysReported;
                             }()),
                             WaitMs);
}

// The session hands the cycle events to the cycle module, and the display
// buttons stay locked from Start until the instrument reports Reset.
void MainWindowSessionTest::cycleRunReachesTheModuleAndLocksTheDisplays()
{
    CycleMeasure *cycle = CycleMeasure::instance();
    // Asked for while the instrument was identified; without a motor card it stays pending.
    QVERIFY(cycle->isMotorSyncPending());
    QCOMPARE(cycle->status(), int(CycleMeasure::Idle));
    QVERIFY(ui->btn_NumericUI->isEnabled());

    // The cycle display is up while it runs: its table fills and its strip follows.
    const int shownBefore = m_window->getCurrentWindowIndex();
    m_window->show();
    m_window->windowSwitcher()->showStackedWidget(MW_CYCLE);
    CycleMeasureWidget *cycleWindow = m_window->measureWindows()->cycle();
    QVERIFY(cycleWindow && cycleWindow->isVisible());
    auto stripText = [cycleWindow](const char *name) {
        return cycleWindow->findChild<QLabel *>(QLatin1String(name))->text();
    };

    QCOMPARE(cycle->startCycleMeasure(), int(CycleMeasure::Applied));
    QVERIFY(!ui->btn_NumericUI->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(cycle->reportedStatus(), int(CycleMeasure::Started), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(cycle->totalCycleCount() > 0, WaitMs);
    QVERIFY(!ui->btn_NumericUI->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(cycle->totalCycleCount() > 20, WaitMs);
    QCOMPARE(stripText("status"), QStringLiteral("Start"));
    QTRY_COMPARE_WITH_TIMEOUT(stripText("cycleCountValue"), QString::number(cycle->totalCycleCount()), WaitMs);
    QVERIFY(cycleWindow->validPageCount() >= 2);
    CYCLE_CELL_DATA_TYPE first;
    QTRY_VERIFY_WITH_TIMEOUT(cycle->measureData(0, 0, &first), WaitMs);
    QString drawn;
    QVERIFY2(cycleTableShows(cycleWindow, first.text, &drawn), qPrintable(drawn));

    cycle->resetCycleMeasure();
    QTRY_COMPARE_WITH_TIMEOUT(cycle->status(), int(CycleMeasure::Idle), WaitMs);
    QCOMPARE(cycle->totalCycleCount(), 0);
    QVERIFY(ui->btn_NumericUI->isEnabled());
    QCOMPARE(stripText("status"), QStringLiteral("Reset"));
    m_window->windowSwitcher()->showStackedWidget(shownBefore);
    m_window->hide();
}

// Entering the cycle display from its button, as the user does with the
// window on the screen: the display's own request is the last one the
// instrument gets, so the run that follows fills the table. Once the run has
// completed, its Reset gives the display buttons back, and with X-Y on the
// screen a display button switches every time.
void MainWindowSessionTest::cycleEntryKeepsItsDataRequestAndAResetGivesTheDisplaysBack()
{
    QVERIFY(ensureConnected());
    showCombinationPage();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    CycleMeasure *cycle = CycleMeasure::instance();
    QCOMPARE(cycle->status(), int(CycleMeasure::Idle));
    Ui::OtherWidget *panel = Application::instance()->otherWidget()->getUI();
    QVERIFY(panel->cycleButton->isEnabled());
    takeCommands();

    panel->cycleButton->click();
    QCOMPARE(m_window->getCurrentWindowIndex(), int(MW_CYCLE));
    const QStringList sent = takeCommands();
    QVERIFY2(sent.contains(QStringLiteral("DISPlay:MODE CBCycle")), qPrintable(sent.join('|')));
    const int lastClear = sent.lastIndexOf(QStringLiteral(":ClEar:DATA:TPYE"));
    QVERIFY2(lastClear >= 0, qPrintable(sent.join('|')));
    QVERIFY2(sent.indexOf(QRegularExpression(QStringLiteral(".*DATA\\?.*")), lastClear)
                 == sent.indexOf(QStringLiteral(":CBCycle:DATA? 0,20"), lastClear),
             qPrintable(sent.join('|')));
    QVERIFY2(sent.indexOf(QStringLiteral(":CBCycle:DATA? 0,20"), lastClear) > lastClear, qPrintable(sent.join('|')));

    // The run, started from the window's own button, fills the table.
    CycleMeasureWidget *cycleWindow = m_window->measureWindows()->cycle();
    QVERIFY(cycleWindow->isVisible());
    auto *start = cycleWindow->findChild<QPushButton *>(QStringLiteral("pushButton_start"));
    auto *reset = cycleWindow->findChild<QPushButton *>(QStringLiteral("pushButton_reset"));
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(cycle->reportedStatus(), int(CycleMeasure::Completed), WaitMs);
    CYCLE_CELL_DATA_TYPE first;
    QTRY_VERIFY_WITH_TIMEOUT(cycle->measureData(0, 0, &first), WaitMs);
    QString drawn;
    QVERIFY2(cycleTableShows(cycleWindow, first.text, &drawn), qPrintable(drawn));

    // Completed, the run still holds the displays; its Reset gives them back.
    QVERIFY(!ui->btn_NumericUI->isEnabled());
    {
        MessageBoxAnswers ok(MessageBoxAnswers::Ok, MessageBoxAnswers::FirstBox);
        QTest::mouseClick(reset, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ok.answered(), 1, WaitMs);
    }
    QTRY_COMPARE_WITH_TIMEOUT(cycle->status(), int(CycleMeasure::Idle), WaitMs);
    for (QWidget *button : std::initializer_list<QWidget *>{ui->btn_NumericUI, ui->btn_WaveUI, ui->btn_BarUI,
                                                             ui->btn_TrendUI, ui->btn_VectorUI, ui->btn_CombineUI,
                                                             panel->xyButton, panel->lvrtButton})
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));

    // X-Y on the screen: each press of a launcher's display button switches.
    const QList<QPair<QString, QPushButton *>> presses{
        {QStringLiteral("numeric"), ui->btn_NumericUI},
        {QStringLiteral("wave"), ui->btn_WaveUI},
        {QStringLiteral("numeric"), ui->btn_NumericUI}};
    for (const auto &press : presses) {
        panel->xyButton->click();
        QCOMPARE(m_window->getCurrentWindowIndex(), int(MW_XY));
        const QJsonObject message{{QStringLiteral("command"), press.first}};
        m_launcher->writeDatagram(QJsonDocument(message).toJson(QJsonDocument::Compact),
                                  QHostAddress(QHostAddress::LocalHost), m_window->launcherPort());
        QTRY_COMPARE_WITH_TIMEOUT(m_window->getCurrentWindowIndex(), int(MainWindow::MultiWindowsPageIndex), WaitMs);
        QVERIFY2(press.second->isChecked(), qPrintable(press.first));
        QVERIFY(GglobalDataTable::instance()->shownWindows() != MW_XY);
    }
    takeCommands();
    m_window->hide();
}

void MainWindowSessionTest::lostLinkEndsTheSessionAndKeepsTheWindowsForTheNextConnection()
{
    QPointer<T830Object> session = m_window->deviceSessions()->session(1);
    QVERIFY(session);
    MeasureWindows *windows = m_window->measureWindows();
    const QPointer<WinNumeric> numeric = windows->numeric();
    const QPointer<WinIECHarmonic> iec = windows->iecHarmonic();
    const int pageCount = ui->stackedWidget->count();

    QTest::ignoreMessage(QtDebugMsg, "Delete object, device number = 1");
    dropLinkAndWait();
    QVERIFY(!m_window->deviceSessions()->session(1));
    QTRY_VERIFY(session.isNull());
    QVERIFY(numeric);
    QVERIFY(iec);
    // The window shows no connection: no display, the add-device button, and
    // the store no longer expects windows.
    QVERIFY(ui->stackedWidget->isHidden());
    QVERIFY(numeric->isHidden());
    QCOMPARE(ui->Btn_connectDevice1->styleSheet(),
             QStringLiteral("QPushButton:enabled{border-image: url(:/Connect/Add.png);}"));
    QCOMPARE(deviceButtonPicture(ui->Btn_connectDevice1), QStringLiteral(":/Connect/Add.png"));
    QVERIFY(!GcfgStoreSetting::instance()->isWindowsReady());
    // A stopped IEC measurement of the old device.
    GcfgDataIecHarmonic::instance()->setMeasureState(GcfgDataIecHarmonic::IEC_MEASURE_STOP);
    QVERIFY(GcfgDataIecHarmonic::instance()->canSaveResults());

    m_instrument->clearLog();
    QSignalSpy created(windows, &MeasureWindows::centerWidgetAdded);
    QTest::ignoreMessage(QtDebugMsg, "Create object index = 1");
    QVERIFY(connectAndWaitForFirstFrame());
    QVERIFY(m_window->deviceSessions()->session(1));
    QCOMPARE(created.count(), 0);
    QCOMPARE(windows->numeric(), numeric.data());
    QCOMPARE(windows->iecHarmonic(), iec.data());
    QCOMPARE(ui->stackedWidget->count(), pageCount);
    QCOMPARE(m_window->windowPage(MW_IEC_HARMONIC), iec.data());
    QVERIFY(ui->Btn_connectDevice1->isConnected());
    QCOMPARE(deviceButtonPicture(ui->Btn_connectDevice1), QStringLiteral(":/Connect/connect1.png"));
    // The display comes back, and the new device has no IEC results to save yet.
    QVERIFY(!ui->stackedWidget->isHidden());
    QVERIFY(!numeric->isHidden());
    QVERIFY(GcfgStoreSetting::instance()->isWindowsReady());
    QVERIFY(!GcfgDataIecHarmonic::instance()->canSaveResults());
    // The new session took the instrument into remote mode again and asked for the display.
    QTRY_VERIFY_WITH_TIMEOUT(commandsSoFar().contains(QStringLiteral("DISPlay:MODE Numeric")), WaitMs);
    QCOMPARE(commandsSoFar().count(QStringLiteral("RMOTe:R9")), 1);
}

void MainWindowSessionTest::storedMultiWindowDisplayShowsTheRememberedCombination()
{
    QTest::ignoreMessage(QtDebugMsg, "Delete object, device number = 1");
    dropLinkAndWait();

    // The instrument's settings file carries the display: several windows,
    // remembered as wave, vector and trend.
    SessionInstrument::Setup setup = m_sessionInstrument->setup();
    setup.settingsFile = "[SYS]\nUPDATERATE=500\n[GUI]\nCurWindow=1\nMeasureMode=8192\nOthers\\Combinaion=22\n";
    m_sessionInstrument->setSetup(setup);
    m_instrument->clearLog();

    QTest::ignoreMessage(QtDebugMsg, "Create object index = 1");
    QVERIFY(connectAndWaitForFirstFrame());
    SplitterWidget *splitter = m_window->splitScreen();
    QCOMPARE(m_window->getCurrentWindowIndex(), int(MainWindow::MultiWindowsPageIndex));
    QCOMPARE(splitter->count(), 3);
    for (int position : {1, 2, 4})
        QVERIFY(splitter->isWindowShown(position));
    QCOMPARE(GglobalDataTable::instance()->shownWindows(), quint32(MW_WAVE | MW_VECTOR | MW_TREND));
    QVERIFY(ui->btn_CombineUI->isChecked());
    QVERIFY(ui->btn_WaveUI->isChecked());
    QVERIFY(!ui->btn_NumericUI->isChecked());
    QVERIFY(Settings::instance()->value(QStringLiteral("GUI/windowsShowMode")).toBool());

    // One display mode for the combination, then the queries of its windows.
    QTRY_VERIFY_WITH_TIMEOUT(commandsSoFar().contains(QStringLiteral("DISPlay:MODE WVT")), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(commandsSoFar().contains(QStringLiteral(":TRENd:DATA?")), WaitMs);
    const QStringList commands = commandsSoFar();
    const int mode = commands.indexOf(QStringLiteral("DISPlay:MODE WVT"));
    QCOMPARE(commands.mid(mode + 1, 4),
             (QStringList{":ClEar:DATA:TPYE", ":BASical:DATA?", "SIGMa:BASical:DATA?", ":WAVE:DATA?"}));
    QVERIFY(commands.indexOf(QStringLiteral(":VECT:DATA?"), mode) > mode);
    QVERIFY(!commands.mid(mode).contains(QStringLiteral("DISPlay:MODE Numeric")));
}

void MainWindowSessionTest::flickerModelLoadsAndFollowsTheInstrument()
{
    QTest::ignoreMessage(QtDebugMsg, "Delete object, device number = 1");
    dropLinkAndWait();
    const SessionInstrument::Setup original = m_sessionInstrument->setup();
    SessionInstrument::Setup setup = original;
    setup.settingsFile = "[SYS]\nUPDATERATE=500\n[GUI]\nCurWindow=1\nFlicker\\Count=7\nFlicker\\EleDisplay=2\n";
    m_sessionInstrument->setSetup(setup);
    m_instrument->clearLog();

    QTest::ignoreMessage(QtDebugMsg, "Create object index = 1");
    QVERIFY(connectAndWaitForFirstFrame());
    // The model reloaded from the instrument's settings file and asks for IFS data.
    GcfgDataFlicker *flicker = GcfgDataFlicker::instance();
    QVERIFY(flicker);
    QCOMPARE(flicker->getCount(), 7);
    QCOMPARE(flicker->getElmDisplayed(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(commandsSoFar().contains(QStringLiteral(":FLIcker:IFS:DATA?")), WaitMs);

    // While the flicker window is shown, each frame's run state of the
    // displayed element reaches the model: the instrument reports element e
    // in state e, so element 3 (index 2) is Ready.
    GglobalDataTable *hub = GglobalDataTable::instance();
    const quint32 shown = hub->shownWindows();
    QCOMPARE(flicker->getMeasureStatus(), int(GcfgDataFlicker::StateReset));
    // As the flicker window does when it opens, ask for its data.
    ConnectManager::instance()->sendCommand(QString(InstrumentCommands::ClearDataType) + DisplayQueries::Flicker);
    hub->setShownWindows(MW_FLICKER);
    QTRY_COMPARE_WITH_TIMEOUT(flicker->getMeasureStatus(), int(GcfgDataFlicker::StateReady), WaitMs);
    hub->setShownWindows(shown);
    flicker->setOperate(GcfgDataFlicker::OperateReset);
    QCOMPARE(flicker->getMeasureStatus(), int(GcfgDataFlicker::StateReset));
    m_sessionInstrument->setSetup(original);
}

void MainWindowSessionTest::disconnectionButtonEndsTheLinkWhenConfirmed_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("Cancel keeps the link") << false;
    QTest::newRow("Ok ends it") << true;
}

void MainWindowSessionTest::disconnectionButtonEndsTheLinkWhenConfirmed()
{
    QFETCH(bool, ok);
    QVERIFY(ensureConnected());
    QPointer<T830Object> session = m_window->deviceSessions()->session(1);
    GcfgStoreSetting::instance()->setInstrumentConverting(true);
    m_instrument->clearLog();

    QSignalSpy ended(session.data(), &T830Object::disconnected);
    MessageBoxAnswers answers(ok ? MessageBoxAnswers::Ok : MessageBoxAnswers::Cancel);
    if (ok)
        QTest::ignoreMessage(QtDebugMsg, "Delete object, device number = 1");
    disconnectButtonOfTheDialog();
    QCOMPARE(answers.titles, QStringList{"Disconnect device"});
    QCOMPARE(answers.texts, QStringList{"Are you sure to disconnecting the remote device?"});

    if (!ok) {
        // Still connected: the instrument keeps answering and nothing was sent to end it.
        QVERIFY(session->isConnected());
        QVERIFY(m_window->isConnected());
        QVERIFY(ui->Btn_connectDevice1->isConnected());
        // A later data request on the same command link shows that no end command went before it.
        const int commandsAtAnswer = commandsSoFar().size();
        QTRY_VERIFY_WITH_TIMEOUT(commandsSoFar().size() > commandsAtAnswer, WaitMs);
        QCOMPARE(m_instrument->commandConnectionCount(), 1);
        QVERIFY(!commandsSoFar().contains(QStringLiteral("COMM:REM 0")));
        GcfgStoreSetting::instance()->setInstrumentConverting(false);
        return;
    }

    // The instrument leaves IEC display and remote operation, then the link closes.
    QTRY_COMPARE_WITH_TIMEOUT(m_instrument->commandConnectionCount(), 0, WaitMs);
    const QStringList commands = commandsSoFar();
    const int leaveIec = commands.indexOf(QStringLiteral(":DISPlay:MODE:IEC 0"));
    QVERIFY2(leaveIec >= 0, qPrintable(commands.join('|')));
    QVERIFY2(commands.indexOf(QStringLiteral("COMM:REM 0")) > leaveIec, qPrintable(commands.join('|')));
    QVERIFY(!m_window->deviceSessions()->session(1));
    QVERIFY(!m_window->isConnected());
    QVERIFY(!ui->Btn_connectDevice1->isConnected());
    QVERIFY(!ProcessObjects::connectionDialog()->isDeviceConnected(0));
    QVERIFY(!GcfgStoreSetting::instance()->isWindowsReady());
    QVERIFY(!GcfgStoreSetting::instance()->isInstrumentConverting());
    QVERIFY(ui->stackedWidget->isHidden());
    QCOMPARE(ended.count(), 0);
    // The session ended with its link and reported no end of its own.
    QTRY_VERIFY(session.isNull());
    QCOMPARE(ended.count(), 0);

    // A new session serves the next connection. By the time it has, whatever
    // the ended link could still deliver has been delivered: no failure was shown.
    QTest::ignoreMessage(QtDebugMsg, "Create object index = 1");
    QVERIFY(connectAndWaitForFirstFrame());
    QVERIFY(m_window->deviceSessions()->session(1));
    QVERIFY2(!answers.texts.contains(QStringLiteral("Connection failed")), qPrintable(answers.texts.join('|')));
}

void MainWindowSessionTest::refusedConnectionCheckEndsTheLinkWithoutFailure()
{
    if (m_window->isConnected()) {
        QTest::ignoreMessage(QtDebugMsg, "Delete object, device number = 1");
        dropLinkAndWait();
    }
    // The instrument prints automatically: connecting would stop that, and the user declines.
    const SessionInstrument::Setup original = m_sessionInstrument->setup();
    SessionInstrument::Setup setup = original;
    setup.settingsFile = "[SYS]\nUPDATERATE=500\nPrint\\AutoStatus=true\n[GUI]\nCurWindow=1\n";
    m_sessionInstrument->setSetup(setup);
    m_instrument->clearLog();

    emit ui->Btn_connectDevice1->released();
    QPointer<T830Object> session = m_window->deviceSessions()->session(1);
    QSignalSpy ended(session.data(), &T830Object::disconnected);
    MessageBoxAnswers answers(MessageBoxAnswers::Cancel);
    QTest::ignoreMessage(QtDebugMsg, "Delete object, device number = 1");
    QVERIFY(pressConnect());
    QVERIFY(ended.wait(WaitMs));
    QCOMPARE(ended.first(), (QList<QVariant>{1, 1}));
    QCOMPARE(answers.texts,
             QStringList{"Continuing the connection causes auto print to stop, do you want to continue?"});

    // The window ends the link the session was told to give up.
    QTRY_COMPARE_WITH_TIMEOUT(m_instrument->commandConnectionCount(), 0, WaitMs);
    QVERIFY(commandsSoFar().contains(QStringLiteral("COMM:REM 0")));
    QTRY_VERIFY(session.isNull());
    QVERIFY(!m_window->isConnected());
    QVERIFY(!ui->Btn_connectDevice1->isConnected());
    QVERIFY(!connectionFailureShown());
    m_sessionInstrument->setSetup(original);
}

void MainWindowSessionTest::confirmedStoreResetSuppressesOneFailureReport()
{
    QVERIFY(ensureConnected());
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    store->setState(GcfgStoreSetting::Started);
    {
        MessageBoxAnswers ok(MessageBoxAnswers::Ok);
        QCOMPARE(m_window->slotStoreReset(MainWindow::StopStore), MainWindow::PopWindowConfirmed);
        QCOMPARE(ok.texts, QStringList{"Storage will be stopped and reset, Do you want to execute?"});
    }
    QCOMPARE(store->state(), GcfgStoreSetting::Reset);

    // The link lost after the confirmed reset is not reported; the next loss is.
    QTest::ignoreMessage(QtDebugMsg, "Delete object, device number = 1");
    dropLinkAndWait(false);
    QVERIFY(connectAndWaitForFirstFrame());
    QTest::ignoreMessage(QtDebugMsg, "Delete object, device number = 1");
    dropLinkAndWait(true);
}

QStringList MainWindowSessionTest::takeCommands()
{
    return takeInstrumentCommands(m_instrument.get(), WaitMs);
}

// A neutral start: the numeric window in the combination page, nothing pending.
void MainWindowSessionTest::showCombinationPage()
{
    Settings::instance()->setValue(SettingsKeys::SysHoldState, false);
    GglobalDataTable::instance()->setShownWindows(MW_NUMERIC);
    m_window->showStackedWidget(MainWindow::MultiWindowsPageIndex);
    takeCommands();
}

void MainWindowSessionTest::prepareLvrtSettings()
{
    Settings::instance()->setValue(SettingsKeys::SysUpdateRateAuto, false);
    Settings::instance()->setValue(SettingsKeys::SysUpdateRate, 50);
    Settings::instance()->setValue(SettingsKeys::GuiWavePeriodLength, 50000);
    Settings::instance()->setValue(SettingsKeys::GuiWaveIsTriggerType, 2);
}

void MainWindowSessionTest::moduleSlotsSwitchWindowAndDisplayMode_data()
{
    QTest::addColumn<QByteArray>("slot");
    // Set before the press: the display is held.
    QTest::addColumn<bool>("held");
    // Non-empty: the press is refused with this message (title, text) and changes nothing.
    QTest::addColumn<QStringList>("refusal");
    QTest::addColumn<int>("windowIndex");
    QTest::addColumn<QStringList>("commands");
    // -1: the slot leaves the shown-window mask alone.
    QTest::addColumn<qint64>("shown");
    QTest::addColumn<int>("measureMode");
    QTest::addColumn<QString>("checkedButton");
    QTest::addColumn<bool>("silentWhenCurrent");
    // Flicker, cycle and LVRT: hold, integration and store start locked, auto range off.
    QTest::addColumn<bool>("locksRuns");

    const QStringList accepted;
    QTest::newRow("FFT") << QByteArray("slotFFTModular_toggled") << false << accepted << 0x20
                         << QStringList{"DISPlay:MODE FFT", ":ClEar:DATA:TPYE", ":BASical:DATA?", ":FFT:DATA?"}
                         << qint64(0x20) << 6 << "btn_FFTUI" << true << false;
    QTest::newRow("flicker") << QByteArray("slotFlickerModular_toggled") << false << accepted << 0x80
                             << QStringList{"DISPlay:MODE Flicker", ":ClEar:DATA:TPYE", ":BASical:DATA?",
                                            ":FLICker:DATA?"}
                             << qint64(0x80) << 7 << "btn_FlickerUI" << true << true;
    QTest::newRow("flicker while held")
        << QByteArray("slotFlickerModular_toggled") << true
        << QStringList{"Warning", "Unable to enter flicker during hold starts."} << int(MainWindow::MultiWindowsPageIndex)
        << QStringList() << qint64(MW_NUMERIC) << 1 << "btn_FlickerUI" << false << false;
    QTest::newRow("IEC harmonics") << QByteArray("slotIECModular_toggled") << false << accepted << 0x10
                                   << QStringList{"DISPlay:MODE IECHarm", ":ClEar:DATA:TPYE", ":HARMonics:DATA? 1,1",
                                                  ":BASical:DATA?", ":IECHarmonic:DATA?"}
                                   << qint64(0x10) << 5 << "btn_IEC" << true << false;
    // The simulated instrument's motor board sits beside the eight power boards, not in slot 8.
    QTest::newRow("motor without a board in slot 8")
        << QByteArray("slotMotorModular_toggled") << false << QStringList{"Error", "No motor board card!"}
        << int(MainWindow::MultiWindowsPageIndex) << QStringList() << qint64(MW_NUMERIC) << 1 << "motorButton" << false
        << false;
    QTest::newRow("cycle") << QByteArray("slotCycleModular_toggled") << false << accepted << 0x100000
                           << QStringList{"DISPlay:MODE CBCycle"} << qint64(0x100000) << 14 << "cycleButton" << true
                           << true;
    QTest::newRow("X-Y") << QByteArray("slotXyModular_toggled") << false << accepted << 0x8000
                         << QStringList{"DISPlay:MODE XY", ":ClEar:DATA:TPYE", ":BASical:DATA?",
                                        "SIGMa:BASical:DATA?", ":XY:DATA?", ":HARMonics:INFO?"}
                         << qint64(0x8000) << 1 << QString() << false << false;
    QTest::newRow("LVRT") << QByteArray("slotLVRTModular_toggled") << false << accepted << 0x200000
                          << QStringList{":DISPlay:MODE:LVRT 1"} << qint64(0x200000) << 1 << "lvrtButton" << true
                          << true;
    QTest::newRow("master/slave") << QByteArray("slotMSModular_toggled") << false << accepted << 0x400000
                                  << QStringList{} << qint64(-1) << 1 << QString() << true << false;
    QTest::newRow("replay") << QByteArray("slotReplayModular_toggled") << false << accepted << 0x500000
                            << QStringList{} << qint64(-1) << 1 << QString() << true << false;
}

void MainWindowSessionTest::moduleSlotsSwitchWindowAndDisplayMode()
{
    QFETCH(QByteArray, slot);
    QFETCH(bool, held);
    QFETCH(QStringList, refusal);
    QFETCH(int, windowIndex);
    QFETCH(QStringList, commands);
    QFETCH(qint64, shown);
    QFETCH(int, measureMode);
    QFETCH(QString, checkedButton);
    QFETCH(bool, silentWhenCurrent);
    QFETCH(bool, locksRuns);
    QVERIFY(ensureConnected());
    MessageBoxInfo::instance()->hide();
    showCombinationPage();
    Settings::instance()->setValue(SettingsKeys::SysHoldState, held);
    prepareLvrtSettings();
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    const quint32 elements = analyzer->elementMask();
    QVERIFY(elements != 0);
    for (int element = 0; element < 8; ++element) {
        Settings::instance()->setValue(QString(SettingsKeys::ElementUIsAutoRangeFormat).arg(element), true);
        Settings::instance()->setValue(QString(SettingsKeys::ElementIIsAutoRangeFormat).arg(element), true);
    }
    for (QPushButton *button : {ui->btn_Start, ui->btn_IntgStart, ui->btn_StoreStart})
        button->setEnabled(true);
    ui->btn_StoreReset->setEnabled(false);
    QPushButton *button = nullptr;
    if (!checkedButton.isEmpty()) {
        button = m_window->findChild<QPushButton *>(checkedButton);
        if (!button)
            button = Application::instance()->otherWidget()->findChild<QPushButton *>(checkedButton);
        QVERIFY(button);
    }

    QVERIFY(QMetaObject::invokeMethod(m_window, slot.constData()));

    QCOMPARE(m_window->getCurrentWindowIndex(), windowIndex);
    if (shown >= 0)
        QCOMPARE(GglobalDataTable::instance()->shownWindows(), quint32(shown));
    QCOMPARE(Settings::instance()->value(SettingsKeys::SysMeasureMode).toInt(), measureMode);
    QCOMPARE(int(analyzer->measureMode()), measureMode);
    QVERIFY(!Settings::instance()->value(SettingsKeys::GuiWindowsShowMode).toBool());
    if (button)
        QCOMPARE(button->isChecked(), refusal.isEmpty());
    QVERIFY(!ui->btn_CombineUI->isChecked());
    QCOMPARE(takeCommands(), commands);
    if (!refusal.isEmpty()) {
        QVERIFY(messageShown(refusal.value(0), refusal.value(1)));
        MessageBoxInfo::instance()->hide();
        Settings::instance()->setValue(SettingsKeys::SysHoldState, false);
        QVERIFY(ui->btn_Start->isEnabled());
        return;
    }

    if (locksRuns) {
        QVERIFY(!ui->btn_Start->isEnabled());
        QVERIFY(!ui->btn_IntgStart->isEnabled());
        QVERIFY(!ui->btn_StoreStart->isEnabled());
    }
    for (int element = 0; element < 8; ++element) {
        const bool present = elements & (1u << element);
        const bool autoRange = !(locksRuns && present);
        QCOMPARE(Settings::instance()->value(QString(SettingsKeys::ElementUIsAutoRangeFormat).arg(element)).toBool(),
                 autoRange);
        QCOMPARE(Settings::instance()->value(QString(SettingsKeys::ElementIIsAutoRangeFormat).arg(element)).toBool(),
                 autoRange);
    }

    // Pressed again while its window is shown.
    QVERIFY(QMetaObject::invokeMethod(m_window, slot.constData()));
    QCOMPARE(takeCommands(), silentWhenCurrent ? QStringList() : commands);
    QCOMPARE(m_window->getCurrentWindowIndex(), windowIndex);
}

// The instrument's settings file may bring another class than the model
// holds: entering the IEC display sends it, once.
void MainWindowSessionTest::iecDisplayAppliesTheStoredClassOnce()
{
    const QString classC1 = QStringLiteral("DISP:IECH:CLASS C1");
    QVERIFY(ensureConnected());
    MessageBoxInfo::instance()->hide();
    GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance();
    QCOMPARE(iec->getIECClass(), 0u);
    Settings::instance()->setValue(SettingsKeys::GuiIecIecIecType, int(GcfgDataIecHarmonic::ClassC1));
    showCombinationPage();

    QVERIFY(QMetaObject::invokeMethod(m_window, "slotIECModular_toggled"));
    const QStringList commands = takeCommands();
    QCOMPARE(commands.count(classC1), 1);
    QCOMPARE(commands.indexOf(classC1), commands.indexOf(QStringLiteral("DISPlay:MODE IECHarm")) + 1);
    QCOMPARE(iec->getIECClass(), 2u);

    // The IEC display again, directly and after another window: the class stands.
    QVERIFY(QMetaObject::invokeMethod(m_window, "slotIECModular_toggled"));
    showCombinationPage();
    QVERIFY(QMetaObject::invokeMethod(m_window, "slotIECModular_toggled"));
    QCOMPARE(takeCommands().count(classC1), 0);

    iec->setIECClass(GcfgDataIecHarmonic::ClassA);
    showCombinationPage();
}

void MainWindowSessionTest::leavingLvrtEndsItsDisplayModeOnce()
{
    const QString lvrtOff = QStringLiteral(":DISPlay:MODE:LVRT 0");
    QVERIFY(ensureConnected());
    MessageBoxInfo::instance()->hide();
    showCombinationPage();
    prepareLvrtSettings();
    QVERIFY(QMetaObject::invokeMethod(m_window, "slotLVRTModular_toggled"));
    QCOMPARE(takeCommands(), QStringList{":DISPlay:MODE:LVRT 1"});

    // The master/slave and replay pages leave the shown windows as they are:
    // the instrument still hears of the end of LVRT only once.
    QVERIFY(QMetaObject::invokeMethod(m_window, "slotMSModular_toggled"));
    QVERIFY(QMetaObject::invokeMethod(m_window, "slotReplayModular_toggled"));
    QVERIFY(QMetaObject::invokeMethod(m_window, "slotFFTModular_toggled"));
    QCOMPARE(takeCommands().count(lvrtOff), 1);

    // Entered again and left for a window of its own.
    QVERIFY(QMetaObject::invokeMethod(m_window, "slotLVRTModular_toggled"));
    takeCommands();
    QVERIFY(QMetaObject::invokeMethod(m_window, "slotIECModular_toggled"));
    QCOMPARE(takeCommands().first(), lvrtOff);

    // The LVRT flag cleared meanwhile (a new connection does that): leaving
    // the LVRT page still ends the instrument's LVRT mode.
    QVERIFY(QMetaObject::invokeMethod(m_window, "slotLVRTModular_toggled"));
    takeCommands();
    GcfgDataLVRT::instance()->lvrtModeOn = false;
    QVERIFY(QMetaObject::invokeMethod(m_window, "slotFFTModular_toggled"));
    QCOMPARE(takeCommands().count(lvrtOff), 1);

    // LVRT beside another window: its mode was not the instrument's alone.
    QVERIFY(QMetaObject::invokeMethod(m_window, "slotLVRTModular_toggled"));
    takeCommands();
    GglobalDataTable::instance()->setShownWindows(MW_LVRT | MW_NUMERIC);
    QVERIFY(QMetaObject::invokeMethod(m_window, "slotFFTModular_toggled"));
    QVERIFY(!takeCommands().contains(lvrtOff));
    showCombinationPage();
}

void MainWindowSessionTest::masterSlaveDataIsAskedForItsWindow()
{
    QVERIFY(ensureConnected());
    QVERIFY(m_window->measureWindows()->masterSlave());
    takeCommands();
    m_window->requestMasterSlaveData();
    const int order = GcfgDataNumeric::instance()->getAllOrderIndex();
    QCOMPARE(takeCommands(), (QStringList{":ClEar:DATA:TPYE", ":BASical:DATA?", "SIGMa:BASical:DATA?",
                                          QStringLiteral(":HARMonics:DATA? %1,1").arg(order)}));
}

void MainWindowSessionTest::combinedRequestFollowsTheShownWindows_data()
{
    QTest::addColumn<quint32>("shown");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("bar graph of orders 1 to 50")
        << quint32(MW_BAR)
        << QStringList{"DISPlay:MODE B", ":ClEar:DATA:TPYE", ":BASical:DATA?", "SIGMa:BASical:DATA?", ":BAR:DATA? 1,51"};
    QTest::newRow("wave and trend") << quint32(MW_WAVE | MW_TREND)
                                    << QStringList{"DISPlay:MODE WT",     ":ClEar:DATA:TPYE", ":BASical:DATA?",
                                                   "SIGMa:BASical:DATA?", ":WAVE:DATA?",      ":BASical:DATA?",
                                                   "SIGMa:BASical:DATA?", ":TRENd:DATA?",     ":HARMonics:INFO?"};
    QTest::newRow("none of the five") << quint32(MW_FFT) << QStringList();
}

void MainWindowSessionTest::combinedRequestFollowsTheShownWindows()
{
    QFETCH(quint32, shown);
    QFETCH(QStringList, commands);
    QVERIFY(ensureConnected());
    Settings::instance()->setValue(QString::fromLatin1(GcfgDataBar::StartOrderKey), 1);
    Settings::instance()->setValue(QString::fromLatin1(GcfgDataBar::EndOrderKey), 50);
    GcfgDataBar::instance()->cfgDataInit();
    GglobalDataTable::instance()->setShownWindows(shown);
    takeCommands();

    m_window->dataRequests()->sendCombinedDataRequest();

    QCOMPARE(takeCommands(), commands);
    GglobalDataTable::instance()->setShownWindows(MW_NUMERIC);
}

// One user's way through the combination: each press with the windows it
// leaves on screen, the combination it leaves remembered and what the
// instrument is told.
void MainWindowSessionTest::windowButtonsCombineAndShowWindowsAlone()
{
    QVERIFY(ensureConnected());
    MessageBoxInfo::instance()->hide();
    Settings::instance()->setValue(SettingsKeys::GuiOthersCombinaion, 1);
    Settings::instance()->setValue(SettingsKeys::GuiWindowsShowMode, false);
    Settings::instance()->setValue(SettingsKeys::GuiNumericPageMode, int(GcfgDataNumeric::Item32));
    showCombinationPage();
    const WinNumeric *numeric = WinNumeric::current();
    QVERIFY(numeric);
    const QStringList numericQueries = numeric->dataRequestCommand().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList clear{":ClEar:DATA:TPYE"};
    // The numeric window comes back on its stored page mode: the item page
    // tells the instrument its page and asks for its items, then the window
    // asks for the page shown.
    const QStringList numericPage = QStringList{"DISPlay:NUMeric:WINDow ITEM32", ":DISPlay:NUMeric:CUSTom:PAGE 1"}
                                    + clear + numericQueries + clear + numericQueries;
    const QStringList wave{":BASical:DATA?", "SIGMa:BASical:DATA?", ":WAVE:DATA?"};
    const QStringList vector{":BASical:DATA?", "SIGMa:BASical:DATA?", ":HARMonics:DATA? 1,1", ":VECT:DATA?"};
    const QStringList trend{":BASical:DATA?", "SIGMa:BASical:DATA?", ":TRENd:DATA?", ":HARMonics:INFO?"};
    const auto mode = [](const char *letters) { return QStringList{QStringLiteral("DISPlay:MODE %1").arg(letters)}; };
    const QString tooMany = QStringLiteral("Maximum allowable combination of 4 forms!");

    struct Press
    {
        QPushButton *button;
        quint32 shown;
        int remembered;
        QStringList commands;
        QString refusal;
    };
    const QList<Press> presses{
        // The numeric window alone, as remembered at first.
        {ui->btn_CombineUI, MW_NUMERIC, 1, numericPage + mode("N") + clear + numericQueries, {}},
        {ui->btn_WaveUI, MW_NUMERIC | MW_WAVE, 3, mode("NW") + clear + numericQueries + wave, {}},
        {ui->btn_VectorUI, MW_NUMERIC | MW_WAVE | MW_VECTOR, 7, mode("NWV") + clear + numericQueries + wave + vector,
         {}},
        {ui->btn_TrendUI, MW_NUMERIC | MW_WAVE | MW_VECTOR | MW_TREND, 23,
         mode("NWVT") + clear + numericQueries + wave + vector + trend, {}},
        // A fifth window is refused and changes nothing.
        {ui->btn_BarUI, MW_NUMERIC | MW_WAVE | MW_VECTOR | MW_TREND, 23,
         mode("NWVT") + clear + numericQueries + wave + vector + trend, tooMany},
        // Still shown while it switches its page, the numeric window asks with the four windows.
        {ui->btn_NumericUI, MW_WAVE | MW_VECTOR | MW_TREND, 22,
         numericPage.mid(0, 2) + clear + numericQueries + numericQueries + wave + vector + trend + clear
             + numericQueries + numericQueries + wave + vector + trend + mode("WVT") + clear + wave + vector + trend,
         {}},
        {ui->btn_WaveUI, MW_VECTOR | MW_TREND, 20, mode("VT") + clear + vector + trend, {}},
        {ui->btn_VectorUI, MW_TREND, 16, mode("T") + clear + trend, {}},
        // The last window stays.
        {ui->btn_TrendUI, MW_TREND, 16, mode("T") + clear + trend, {}},
        // Off: the numeric window alone, cleared before its request.
        {ui->btn_CombineUI, MW_NUMERIC, 16, mode("Numeric") + clear + numericQueries, {}},
        // Outside the mode a window button shows its window alone.
        {ui->btn_WaveUI, MW_WAVE, 16, mode("Wave") + clear + wave, {}},
        {ui->btn_VectorUI, MW_VECTOR, 16, mode("Vector") + clear + vector, {}},
        // On again: the remembered trend window.
        {ui->btn_CombineUI, MW_TREND, 16, mode("T") + clear + trend, {}},
    };
    for (int step = 0; step < presses.size(); ++step) {
        const Press &press = presses.at(step);
        const QByteArray name = press.button->objectName().toLatin1() + " in step " + QByteArray::number(step);
        QVERIFY2(press.button->isEnabled(), name.constData());
        press.button->click();

        QCOMPARE(m_window->getCurrentWindowIndex(), int(MainWindow::MultiWindowsPageIndex));
        QCOMPARE(GglobalDataTable::instance()->shownWindows(), press.shown);
        QCOMPARE(Settings::instance()->value(SettingsKeys::GuiOthersCombinaion, 1).toInt(), press.remembered);
        // Joined, so that a failure shows the commands themselves.
        QCOMPARE(takeCommands().join(QStringLiteral(" | ")), press.commands.join(QStringLiteral(" | ")));
        QCOMPARE(messageShown(QStringLiteral("Warning"), tooMany), !press.refusal.isEmpty());
        MessageBoxInfo::instance()->hide();
        // The buttons and the split screen say the same as the shown windows.
        const QList<QPair<QPushButton *, quint32>> windows{{ui->btn_NumericUI, MW_NUMERIC},
                                                           {ui->btn_WaveUI, MW_WAVE},
                                                           {ui->btn_VectorUI, MW_VECTOR},
                                                           {ui->btn_BarUI, MW_BAR},
                                                           {ui->btn_TrendUI, MW_TREND}};
        for (int position = 0; position < windows.size(); ++position) {
            const bool shown = press.shown & windows.at(position).second;
            QVERIFY2(windows.at(position).first->isChecked() == shown, name.constData());
            QVERIFY2(m_window->splitScreen()->isWindowShown(position) == shown, name.constData());
        }
    }
    ui->btn_CombineUI->click();
    showCombinationPage();
}

// The user's view of the waves: the wave button, the simulated instrument's
// sines on the screen at the rows computed from the sent samples, the ranges
// it reports and its crest factor, their scales, the time texts on the last
// screen and the cursor readouts.
void MainWindowSessionTest::waveDisplayDrawsTheInstrumentsWaves()
{
    QVERIFY(ensureConnected());
    MessageBoxInfo::instance()->hide();
    showCombinationPage();
    GcfgDataWave *wave = GcfgDataWave::instance();
    wave->setWaveSource(0x3);
    wave->setWaveAllocMode(GcfgDataWave::AllocAuto);
    wave->setWaveScreens(1);
    wave->setPeriodLength(5000);
    wave->setCursorOn(true);
    wave->setCursorOneObject(0);
    wave->setCursorOnePosition(271);
    m_window->resize(1280, 800);
    m_window->show();
    GglobalDataTable *hub = GglobalDataTable::instance();
    for (int press = 0; press < 4 && hub->shownWindows() != MW_WAVE; ++press)
        (hub->shownWindows() & MW_WAVE ? ui->btn_CombineUI : ui->btn_WaveUI)->click();
    QCOMPARE(hub->shownWindows(), quint32(MW_WAVE));
    WinWave *window = WinWave::current();
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible() && window->screen(0)->height() > 200, WaitMs);
    WinWave_Plotter *screen = window->screen(0);

    // Right after a frame reached the model, the screen draws the last frame
    // sent. Under load the next frame can be placed before its number is seen
    // here, so a frame that does not match is followed by the next until one
    // does or the time is up; a wrong drawing never matches.
    T830Object *session = m_window->deviceSessions()->session(1);
    QSignalSpy frames(session, &T830Object::sigFrameNumber);
    QSignalSpy updated(wave, &GcfgDataWave::sigWaveDataUpdated);
    // Crest factor 3 over the reported 150 V and 5 A, which the instrument doubles.
    const double voltageScale = 3.0 * 2 * DataBuilders::KnownVoltageRange;
    const double currentScale = 3.0 * 2 * DataBuilders::KnownCurrentRange;
    const QColor u1Colour("#EFEA3A");
    const QColor i1Colour("#6AB82D");
    QByteArray sent;
    std::unique_ptr<RecordingPaintDevice> drawn;
    QString mismatch = QStringLiteral("no frame reached the wave model");
    QElapsedTimer waited;
    waited.start();
    while (!mismatch.isEmpty() && waited.elapsed() < WaitMs) {
        updated.clear();
        if (!updated.wait(WaitMs) || frames.isEmpty())
            continue;
        sent = m_sessionInstrument->blockOfFrame(frames.last().at(0).toInt());
        if (sent.isEmpty())
            continue;
        const QImage image = screen->grab().toImage();
        QPicture picture;
        screen->render(&picture);
        drawn = RecordingPaintDevice::play(picture, screen->size());
        const int u1 = WireLayout::elementBlock(0, WireLayout::SubType::FirstWave);
        const int i1 = WireLayout::elementBlock(0, WireLayout::SubType::SecondWave);
        const int H = screen->height();
        const int W = screen->width() - WinWave_Plotter::LeftMargin;
        mismatch.clear();
        for (int point : {100, 300, 540, 777}) {
            const double x = WinWave_Plotter::LeftMargin + double(W) * point / DataBuilders::KnownWavePoints;
            const float u1Maximum = FrameImage::waveMaximum(sent, u1, point);
            const float i1Minimum = FrameImage::waveMinimum(sent, i1, point);
            if (!PixelProbe::colourNear(image, x, PixelProbe::waveRow(u1Maximum, voltageScale, H), u1Colour))
                mismatch = QStringLiteral("U1 at %1").arg(point);
            else if (!PixelProbe::colourNear(image, x, PixelProbe::waveRow(i1Minimum, currentScale, H), i1Colour))
                mismatch = QStringLiteral("I1 at %1").arg(point);
            if (!mismatch.isEmpty())
                break;
        }
        // C1 at 271 of 2160 reads the maximum of point 135, of the same frame.
        const QString cursorText = QStringLiteral("Y+:  ")
                                 + wave->formatWithUnitPrefix(FrameImage::waveMaximum(sent, u1, 135), 6, 5)
                                 + QStringLiteral("V");
        if (mismatch.isEmpty() && !drawn->find(cursorText))
            mismatch = QStringLiteral("no %1 in %2").arg(cursorText, drawn->textList().join(QLatin1Char('|')));
    }
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    const QString texts = drawn->textList().join(QLatin1Char('|'));
    QVERIFY2(drawn->find(QStringLiteral("U1  900.0 V")), qPrintable(texts));
    QVERIFY(drawn->find(QStringLiteral("U1  -900.0 V")));
    QVERIFY(drawn->find(QStringLiteral("I1  30.00 A")));
    QVERIFY(drawn->find(QStringLiteral("0 s")));
    QVERIFY(drawn->find(QStringLiteral("50 ms")));
    QVERIFY(drawn->find(QStringLiteral("X+:  ") + wave->cursorOneXText()));
    QCOMPARE(wave->cursorOneXText(), QStringLiteral("6.2731 ms"));
    // What the user sees, kept beside the build for a look.
    const QString artefacts = QStringLiteral(QT_TESTCASE_BUILDDIR "/test-artefacts");
    QVERIFY(QDir().mkpath(artefacts));
    QVERIFY(m_window->grab().save(artefacts + QStringLiteral("/wave-display.png")));

    // Two screens: U1 above, I1 below; the time texts only on the last.
    wave->setWaveScreens(2);
    QTRY_VERIFY_WITH_TIMEOUT(window->screen(1)->isVisible(), WaitMs);
    QPicture first;
    window->screen(0)->render(&first);
    drawn = RecordingPaintDevice::play(first, window->screen(0)->size());
    QVERIFY(drawn->find(QStringLiteral("U1  900.0 V")));
    QVERIFY(!drawn->find(QStringLiteral("I1  30.00 A")));
    QVERIFY(!drawn->find(QStringLiteral("0 s")));
    QPicture second;
    window->screen(1)->render(&second);
    drawn = RecordingPaintDevice::play(second, window->screen(1)->size());
    QVERIFY(drawn->find(QStringLiteral("I1  30.00 A")));
    QVERIFY(drawn->find(QStringLiteral("0 s")));
    QVERIFY(drawn->find(QStringLiteral("50 ms")));

    wave->setWaveScreens(1);
    wave->setCursorOn(false);
    showCombinationPage();
}

// The storage row against the instrument: each press sends the store
// command of the state it moves the run to, with the caption of the next press.
void MainWindowSessionTest::storageRowStartsPausesResumesAndResets()
{
    QVERIFY(ensureConnected());
    showCombinationPage();
    // An earlier test may have left the LVRT display mode on; it holds the storage row.
    GcfgDataLVRT::instance()->lvrtModeOn = false;
    m_window->configuration()->setValue(SettingsKeys::SysSaveFilePosition, MainWindow::SaveToInstrument);
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    store->setStoredCount(0);
    ui->btn_StoreStart->setEnabled(true);
    takeCommands();

    struct Press { QString command; GcfgStoreSetting::State state; QString caption; QString status; };
    const QList<Press> presses{
        {QStringLiteral("STORe:OPERate STARt"), GcfgStoreSetting::Started, QStringLiteral("Pause"),
         QStringLiteral("Start")},
        {QStringLiteral("STORe:OPERate STOP"), GcfgStoreSetting::Stopped, QStringLiteral("Start"),
         QStringLiteral("Pause")},
        {QStringLiteral("STORe:OPERate STARt"), GcfgStoreSetting::Started, QStringLiteral("Pause"),
         QStringLiteral("Start")},
    };
    for (const Press &press : presses) {
        ui->btn_StoreStart->click();
        QCOMPARE(storeCommands(takeCommands()), QStringList{press.command});
        QCOMPARE(store->state(), press.state);
        QCOMPARE(ui->lab_storeStartStopInfo->text(), press.caption);
        QCOMPARE(ui->labStoreStatus->text(), press.status);
        QVERIFY(ui->btn_StoreReset->isEnabled());
    }

    // Declined: nothing changes. Nothing stored yet: the question names no path.
    {
        MessageBoxAnswers cancel(MessageBoxAnswers::Cancel);
        ui->btn_StoreReset->click();
        QCOMPARE(cancel.titles, QStringList{"Stop Store"});
        QCOMPARE(cancel.details, QStringList{QString()});
    }
    QCOMPARE(store->state(), GcfgStoreSetting::Started);
    {
        MessageBoxAnswers ok(MessageBoxAnswers::Ok);
        ui->btn_StoreReset->click();
        QCOMPARE(ok.texts, QStringList{"Storage will be stopped and reset, Do you want to execute?"});
    }
    QCOMPARE(storeCommands(takeCommands()), QStringList{"STORe:OPERate RESet"});
    QCOMPARE(store->state(), GcfgStoreSetting::Reset);
    QCOMPARE(ui->labStoreStatus->text(), QStringLiteral("Ready"));
    QCOMPARE(ui->lab_storeStartStopInfo->text(), QStringLiteral("Start"));
    QVERIFY(!ui->btn_StoreReset->isEnabled());
    QVERIFY(ui->btn_StoreStart->isEnabled());
    QVERIFY(m_window->storageControls()->isStoreIdle());

    // With records stored the question names where they went.
    store->setState(GcfgStoreSetting::Started);
    store->setStoredCount(12);
    {
        MessageBoxAnswers cancel(MessageBoxAnswers::Cancel);
        ui->btn_StoreReset->click();
        QCOMPARE(cancel.details.size(), 1);
        QVERIFY2(cancel.details.first().startsWith(QStringLiteral("SavePath: ")), qPrintable(cancel.details.first()));
    }
    store->setState(GcfgStoreSetting::Reset);
    store->setStoredCount(0);
    m_window->configuration()->remove(SettingsKeys::SysSaveFilePosition);
    // The confirmed reset keeps the next lost link from being reported.
    QTest::ignoreMessage(QtDebugMsg, "Delete object, device number = 1");
    dropLinkAndWait(false);
    QVERIFY(connectAndWaitForFirstFrame());
}

// A lost link closes what belongs to the connection, ends the FTP login of
// device 1's explorer (explorer 0), and is reported; a second report only logs.
void MainWindowSessionTest::lostLinkClosesTheConnectionsWindowsAndFtpLogin()
{
    QVERIFY(ensureConnected());
    FileExplorer *explorer = m_window->fileExplorer(0);
    explorer->initFtp(m_instrument->address().toString(), 21, QStringLiteral("admin"), QString());
    // Another device's explorer, on a loopback address: nothing leaves the machine.
    m_window->fileExplorer(1)->initFtp(QStringLiteral("127.0.0.1"), 21, QStringLiteral("admin"), QString());
    m_window->getRangeWindow()->show();
    m_window->getSettingView()->showWidget();
    m_window->printSettingView()->showWidget();
    m_window->storeCopyItem()->show();
    QWidget *storagePage = m_window->getStoreSettingView()->form();
    QWidget *fileSavePage = m_window->getFileSaveSettingView()->form();
    qobject_cast<StorageSettingView *>(m_window->getStoreSettingView())->showWidget();
    qobject_cast<FileSaveSettingView *>(m_window->getFileSaveSettingView())->showPage();
    QVERIFY(storagePage->isVisible());
    QVERIFY(fileSavePage->isVisible());

    QTest::ignoreMessage(QtDebugMsg, "Delete object, device number = 1");
    dropLinkAndWait(true);

    QVERIFY(!explorer->isFtpOpen());
    QVERIFY(m_window->fileExplorer(1)->isFtpOpen());
    for (QWidget *closed : {static_cast<QWidget *>(m_window->getRangeWindow()),
                            static_cast<QWidget *>(m_window->getSettingView()->form()),
                            static_cast<QWidget *>(m_window->printSettingView()->form()),
                            static_cast<QWidget *>(m_window->storeCopyItem()), storagePage, fileSavePage})
        QVERIFY2(!closed->isVisible(), qPrintable(closed->metaObject()->className()));

    // Already let go: a second report only logs, and is reported again.
    QTest::ignoreMessage(QtDebugMsg, "Object disconnected device index = 1");
    m_window->onObjectDisconnected(1, 0);
    QVERIFY(connectionFailureShown());
    MessageBoxInfo::instance()->hide();
    // A normal end closes without a report.
    m_window->onObjectDisconnected(1, DeviceSessions::NormalDisconnect);
    QVERIFY(!connectionFailureShown());
    m_window->fileExplorer(1)->closeFtp();
    QVERIFY(connectAndWaitForFirstFrame());
}

// The launcher names the copy it shows: this copy changes nothing; another
// copy makes a shown master/slave view give the display back and let the
// other copies' data go, as every command does while the view is not shown.
void MainWindowSessionTest::launcherShowingAnotherCopyReleasesTheMasterSlaveView()
{
    QVERIFY(ensureConnected());
    MasterSlave *masterSlave = m_window->measureWindows()->masterSlave();
    QVERIFY(masterSlave);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->showStackedWidget(MW_MASTER_SLAVE);
    QTRY_VERIFY(MasterSlave::isShown());
    const auto command = [](const char *name, int index = 0) {
        return QJsonObject{{QStringLiteral("command"), QLatin1String(name)},
                           {QStringLiteral("param"), QJsonObject{{QStringLiteral("index"), index}}}};
    };
    QSignalSpy released(masterSlave, &MasterSlave::otherSegmentsReleased);
    QSignalSpy numericClicked(ui->btn_NumericUI, &QAbstractButton::clicked);
    ui->btn_NumericUI->setEnabled(true);

    m_window->onCommandReceived(command("curProcessIndex", 0));
    QCOMPARE(numericClicked.count(), 0);
    QCOMPARE(released.count(), 0);
    QVERIFY(MasterSlave::isShown());

    // Shown here, the view keeps its data through other commands.
    m_window->onCommandReceived(command("reboot"));
    QCOMPARE(released.count(), 0);

    m_window->onCommandReceived(command("curProcessIndex", 2));
    QCOMPARE(numericClicked.count(), 1);
    QVERIFY(released.count() >= 1);
    QVERIFY(ui->stackedWidget->currentWidget() != m_window->windowPage(MW_MASTER_SLAVE));

    released.clear();
    m_window->onCommandReceived(command("reboot"));
    QCOMPARE(released.count(), 1);
    m_window->hide();
}

// With the instrument as save location the screenshot writes nothing on the
// PC: the instrument is asked once to store its own screen (the periodic data
// queries may pass in between).
void MainWindowSessionTest::screenshotOnTheInstrumentAsksItForItsPicture()
{
    QVERIFY(ensureConnected());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    m_window->configuration()->setValue(SettingsKeys::SysSaveFilePosition, MainWindow::SaveToInstrument);
    m_window->configuration()->setValue(SettingsKeys::SysScreenShotPath, folder.path());
    takeCommands();

    m_window->slotPrintScreen_clicked();

    const QStringList commands = takeCommands();
    QCOMPARE(commands.count(QStringLiteral(":ImageSave:PRESs")), 1);
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    m_window->configuration()->remove(SettingsKeys::SysSaveFilePosition);
    m_window->configuration()->remove(SettingsKeys::SysScreenShotPath);
}

int main(int argc, char *argv[])
{
    return runMainWindowSessionTest<MainWindowSessionTest>(argc, argv);
}

#include "tst_mainwindowsession.moc"

// An instrument that closes its data port and keeps the command port open
// sends no frame any more: the link ends at once, as when it drops both, not
// at the heartbeat.
void MainWindowSessionTest::closedDataPortEndsTheLinkAtOnce()
{
    QVERIFY(ensureConnected());
    const int framesBefore = m_window->deviceSessions()->session(1)->frameCount();
    QTRY_VERIFY_WITH_TIMEOUT(m_window->deviceSessions()->session(1)->frameCount() > framesBefore, WaitMs);
    // Well within the heartbeat's interval, with room for a loaded machine.
    constexpr int NoticedWithinMs = T830Object::HeartbeatIntervalMs / 5;
    MessageCapture log(MessageCapture::PassOn);
    QSignalSpy ended(m_window->deviceSessions()->session(1), &T830Object::disconnected);
    QTest::ignoreMessage(QtDebugMsg, "Delete object, device number = 1");
    m_instrument->dropDataConnections();
    QVERIFY(ended.wait(NoticedWithinMs));
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isConnected(), WaitMs);
    QVERIFY(!ui->Btn_connectDevice1->isConnected());
    QTRY_COMPARE_WITH_TIMEOUT(m_instrument->commandConnectionCount(), 0, WaitMs);
    QVERIFY(connectionFailureShown());
    MessageBoxInfo::instance()->hide();
    QCOMPARE(log.containing(QStringLiteral("5027 port closed by the instrument")).size(), 1);
    QVERIFY(connectAndWaitForFirstFrame());
}
