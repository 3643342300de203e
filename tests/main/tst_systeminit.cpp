// The instrument's initialisation and message-language switch from the main
// window against the simulated instrument over loopback: one progress dialog
// that ends by the instrument's report, the time-out or a lost link, and the
// start view brought back after an initialisation.
#include <QtTest>

#include "ConnectManager.h"
#include "DeviceSessions.h"
#include "GcfgDataSystem.h"
#include "GglobalDataTable.h"
#include "LauncherConnection.h"
#include "MainWindow.h"
#include "MainWindowFixture.h"
#include "MeasureWindow.h"
#include "MessageBoxAnswers.h"
#include "MessageCapture.h"
#include "ProcessObjects.h"
#include "ProgressInitDialog.h"
#include "SessionInstrument.h"
#include "Settings.h"
#include "SettingsKeys.h"
#include "SplitterWidget.h"
#include "T830Object.h"
#include "connectwidgetForm.h"
#include "ui_MainWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QUdpSocket>

#include <memory>

// Goes with the run-time registration at the start of initTestCase: a queued signal can carry this
// pointer as an argument only once its type is known to Qt's metatype system.
Q_DECLARE_METATYPE(IODeviceInterface *)

namespace {
constexpr quint16 CommandPort = 5026;
constexpr quint16 DataPort = 5027;
// Generous: window creation and loopback traffic slow down on a loaded machine.
constexpr int WaitMs = 20000;
// Compared with the label's style sheet as plain text, so it has to match the string set by the
// main window character for character.
const QString NormalIndicator = QStringLiteral("border-image:url(:/Others/LabNormal.png)");

// Looks through the application's top-level widgets instead of asking GcfgDataSystem, so a dialog
// that its owner has forgotten but not destroyed still counts, even a hidden one.
QList<ProgressInitDialog *> progressDialogs()
{
    QList<ProgressInitDialog *> dialogs;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<ProgressInitDialog *>(widget))
            dialogs << dialog;
    }
    return dialogs;
}

// A grab left behind by a closed dialog would keep input from the rest of the window, so the tests
// ask for this after the dialog has gone.
bool nothingGrabbed()
{
    return !QWidget::keyboardGrabber() && !QWidget::mouseGrabber();
}
} // namespace

// The tests share one main window, one connection and the stored settings, all set up once in
// initTestCase. Qt Test runs the slots in the order of their declaration, and cleanup after each
// of them puts the time-out, the instrument's behaviour and the progress state back.
class SystemInitTest : public QObject
{
    Q_OBJECT

public:
    explicit SystemInitTest(QUdpSocket *launcher) : m_launcher(launcher) {}

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void progressDialogRefusesCloseUntilAllowed();
    void wholeInitialisationRestoresTheStartView();
    void cancelledInitialisationDoesNothing();
    void languageSwitchClosedByTheInstrument_data();
    void languageSwitchClosedByTheInstrument();
    void languageSwitchClosedByTheTimeOut();
    void secondSwitchReusesTheShownDialog();
    void closingWithoutDialogOnlyStopsTheTimer();
    void lostLinkClosesTheDialog();

private:
    bool connectAndWaitForFirstFrame();
    QStringList systemCommands() const;

    // Borrowed from the runner in main, never deleted here.
    QUdpSocket *m_launcher;
    std::unique_ptr<SimulatedInstrument> m_instrument;
    // Built on the raw pointer held by m_instrument. Member destruction would delete this one
    // first, the reverse of the order that cleanupTestCase needs, which is why both are reset by
    // hand there.
    std::unique_ptr<SessionInstrument> m_sessionInstrument;
    MainWindow *m_window = nullptr;
    Ui_MainWindow *ui = nullptr;
    GcfgDataSystem *m_system = nullptr;
};

// The order matters: metatypes are registered before signals can carry them, and the instrument
// and its session side are up before the window connects to them. A failed check here makes Qt
// Test skip the test functions.
void SystemInitTest::initTestCase()
{
    qRegisterMetaType<IODeviceInterface *>();
    IODeviceInterface::registerMetaTypes();
    QVERIFY(ConnectManager::instance()->deviceTypes().contains(IODeviceInterface::TcpType));
    m_instrument.reset(new SimulatedInstrument);
    QVERIFY(m_instrument->startOnRandomLoopback(CommandPort, DataPort));
    m_sessionInstrument.reset(new SessionInstrument(m_instrument.get()));

    int instance = 1;
    m_window = new MainWindow(instance);
    ProcessObjects::setMainWindow(m_window);
    m_window->setDeviceIndex(0);
    ui = m_window->form();
    m_system = GcfgDataSystem::instance();
    QVERIFY(m_system);
    QVERIFY(connectAndWaitForFirstFrame());
}

void SystemInitTest::cleanup()
{
    // Runs after failed tests too, which may have left a dialog open and the timer running.
    m_system->slotCloseProgress();
    m_system->setProgressTimeout(GcfgDataSystem::ProgressTimeoutMs);
    // Setup is read, changed in one field and written back, so its other fields keep their values.
    SessionInstrument::Setup setup = m_sessionInstrument->setup();
    setup.ignoreLanguageSwitch = false;
    m_sessionInstrument->setSetup(setup);
    MessageBoxInfo::instance()->hide();
}

void SystemInitTest::cleanupTestCase()
{
    // The window goes first, while the instrument at the other end of the link still exists.
    QVERIFY2(deleteConnectedWindow(m_window, WaitMs), "the link's transfer thread did not end");
    // The instrument's thread calls into its session side: stop it first.
    m_instrument.reset();
    m_sessionInstrument.reset();
}

// The launcher's "connect" opens the connection dialog, which connects over TCP/IP.
bool SystemInitTest::connectAndWaitForFirstFrame()
{
    return connectThroughLauncher(m_window, m_launcher, *m_instrument, WaitMs);
}

// The system menu's commands the instrument received, in order.
QStringList SystemInitTest::systemCommands() const
{
    QStringList kept;
    // Other traffic on the link is dropped, so the tests can compare exact lists. For example,
    // "*CLS" is left out, while ":SYSTem:LANGuage:MESSage CHINESE" passes by its prefix. The match
    // is case-sensitive.
    for (const QString &command : m_instrument->commands()) {
        if (command.startsWith(QLatin1String("DISP:UTIL")) || command.startsWith(QLatin1String("SETTing:"))
            || command.startsWith(QLatin1String(":SYSTem:LANG")))
            kept << command;
    }
    return kept;
}

// Tries both ways out: close() and the Escape key, which QDialog handles separately from a close
// request.
void SystemInitTest::progressDialogRefusesCloseUntilAllowed()
{
    ProgressInitDialog dialog(QStringLiteral("Busy"), QString(), 0, 0);
    dialog.show();
    dialog.close();
    QVERIFY(dialog.isVisible());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    dialog.setCloseEnabled(true);
    dialog.close();
    QVERIFY(!dialog.isVisible());
}

void SystemInitTest::wholeInitialisationRestoresTheStartView()
{
    // Another view than the start view: the wave window alone.
    m_window->showStackedWidget(MainWindow::MultiWindowsPageIndex);
    m_window->splitScreen()->clear();
    m_window->splitScreen()->showWindow(1);
    // The button, the shown-windows value and the indicator each start different from what is
    // checked at the end, so those checks cannot pass unless the initialisation really changed
    // them.
    ui->btn_NumericUI->setChecked(false);
    GglobalDataTable::instance()->setShownWindows(MW_WAVE);
    ui->lab_Scale->setStyleSheet(QStringLiteral("border-image:url(:/Others/LabActive.png)"));
    m_instrument->clearLog();

    // Starts as true, the failing value, so the check below also fails if the signal never
    // arrives. The two flags further down start as false for the same reason.
    bool dialogAtSystemInit = true;
    QSignalSpy systemInit(m_system, &GcfgDataSystem::sigSystemInit);
    // The observers capture this test's locals: gone with it.
    QList<QMetaObject::Connection> observers;
    // A failing QVERIFY returns from the middle of the test; the guard covers that exit as well.
    // The context object of these connections is the test class, which outlives the function, so
    // they would not end by themselves.
    const auto dropObservers = qScopeGuard([&observers] {
        for (const QMetaObject::Connection &observer : qAsConst(observers))
            QObject::disconnect(observer);
    });
    observers << connect(m_system, &GcfgDataSystem::sigSystemInit, this,
            [this, &dialogAtSystemInit] { dialogAtSystemInit = m_system->progressDialog() != nullptr; });
    T830Object *session = m_window->deviceSessions()->session(1);
    bool openAfterStartView = false;
    bool openWhenConfigurationArrived = false;
    observers << connect(session, &T830Object::sigCloseInitProgress, this,
            [this, &openAfterStartView] { openAfterStartView = m_system->progressDialog() != nullptr; });
    observers << connect(session, &T830Object::sigReloadConfigurationModels, this, [this, &openWhenConfigurationArrived] {
        openWhenConfigurationArrived = m_system->progressDialog() != nullptr;
    });
    // Has to exist before the call below, because the question is asked and answered inside that
    // call.
    MessageBoxAnswers answers(MessageBoxAnswers::Ok, MessageBoxAnswers::FirstBox);

    m_system->initializeSystemConf(true, 0);

    QCOMPARE(answers.text(), QStringLiteral("All Settings will be Initialized.Sure to execute?"));
    QCOMPARE(answers.title(), QStringLiteral("Initialize"));
    QCOMPARE(Settings::instance()->value(SettingsKeys::GuiWaveCrestFactor), QVariant(QStringLiteral("3.0")));
    QCOMPARE(Settings::instance()->value(SettingsKeys::SysPResolution).toInt(), 6);
    QCOMPARE(systemInit.count(), 1);
    // The signal comes before the dialog is created, so its receivers run with no progress dialog
    // up.
    QVERIFY(!dialogAtSystemInit);
    ProgressInitDialog *dialog = m_system->progressDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->labelText(), QStringLiteral("System init..."));
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QVERIFY(m_system->progressTimer()->isActive());

    // Runs the event loop until the dialog is gone; the local dialog pointer must not be used
    // after this.
    QTRY_VERIFY_WITH_TIMEOUT(!m_system->progressDialog(), WaitMs);
    // Order and spelling both count, including the two spaces in the INIT command. The settings
    // are queried only after the initialisation command.
    QCOMPARE(systemCommands(), (QStringList{"DISP:UTIL:CRES Fact3", "DISP:UTIL:RESO Res5", "DISP:UTIL:INIT  INIT",
                                            "SETTing:DATA?"}));
    QVERIFY(openAfterStartView);
    QVERIFY(openWhenConfigurationArrived);
    QVERIFY(!m_system->progressTimer()->isActive());
    QVERIFY(progressDialogs().isEmpty());
    QVERIFY(nothingGrabbed());

    // The start view: the numeric window alone on the combination page.
    QVERIFY(ui->btn_NumericUI->isChecked());
    QCOMPARE(ui->lab_Scale->styleSheet(), NormalIndicator);
    QCOMPARE(GglobalDataTable::instance()->shownWindows(), quint32(MW_NUMERIC));
    QCOMPARE(m_window->getCurrentWindowIndex(), int(MainWindow::MultiWindowsPageIndex));
    QVERIFY(m_window->splitScreen()->isWindowShown(SplitterWidget::NumericPosition));
    QCOMPARE(m_window->splitScreen()->count(), 1);
}

void SystemInitTest::cancelledInitialisationDoesNothing()
{
    // Differs from the "3.0" that a confirmed initialisation stores, so finding "6.0" afterwards
    // shows that nothing was reset.
    Settings::instance()->setValue(SettingsKeys::GuiWaveCrestFactor, QStringLiteral("6.0"));
    m_instrument->clearLog();
    QSignalSpy systemInit(m_system, &GcfgDataSystem::sigSystemInit);
    MessageBoxAnswers answers(MessageBoxAnswers::Cancel, MessageBoxAnswers::FirstBox);

    m_system->initializeSystemConf(true, 0);

    QCOMPARE(answers.answered(), 1);
    QCOMPARE(systemInit.count(), 0);
    QVERIFY(!m_system->progressDialog());
    QVERIFY(!m_system->progressTimer()->isActive());
    QCOMPARE(Settings::instance()->value(SettingsKeys::GuiWaveCrestFactor).toString(), QStringLiteral("6.0"));
    // Serves as a marker: TCP keeps the order, so once *CLS has arrived, any command sent before
    // it would have arrived too. Only then does an empty list mean that nothing was sent.
    ConnectManager::instance()->sendCommand(QStringLiteral("*CLS\n"));
    QTRY_VERIFY_WITH_TIMEOUT(m_instrument->commands().contains(QStringLiteral("*CLS")), WaitMs);
    QCOMPARE(systemCommands(), QStringList());
}

// Qt Test pairs this with the test of the same name without _data and runs that once per row. The
// index is also the value expected in the settings.
void SystemInitTest::languageSwitchClosedByTheInstrument_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("command");
    QTest::newRow("Chinese") << 1 << ":SYSTem:LANGuage:MESSage CHINESE";
    QTest::newRow("English") << 0 << ":SYSTem:LANGuage:MESSage ENGLISH";
}

void SystemInitTest::languageSwitchClosedByTheInstrument()
{
    QFETCH(int, index);
    QFETCH(QString, command);
    m_instrument->clearLog();

    m_system->setLanguage(true, index);

    QVERIFY(m_system->progressDialog());
    QCOMPARE(m_system->progressDialog()->labelText(), QStringLiteral("Language switching..."));
    QCOMPARE(Settings::instance()->value(SettingsKeys::SysLanguage).toInt(), index);
    QTRY_VERIFY_WITH_TIMEOUT(!m_system->progressDialog(), WaitMs);
    QCOMPARE(systemCommands(), QStringList{command});
    QVERIFY(!m_system->progressTimer()->isActive());
    QVERIFY(nothingGrabbed());
}

void SystemInitTest::languageSwitchClosedByTheTimeOut()
{
    SessionInstrument::Setup setup = m_sessionInstrument->setup();
    setup.ignoreLanguageSwitch = true;
    m_sessionInstrument->setSetup(setup);
    // Set before the switch, and far below the 20000 ms wait, so the test need not sit out the
    // normal time-out.
    m_system->setProgressTimeout(300);
    m_instrument->clearLog();

    // An index without a language name sends the command without one.
    m_system->setLanguage(true, 5);

    QCOMPARE(Settings::instance()->value(SettingsKeys::SysLanguage).toInt(), 5);
    QVERIFY(m_system->progressDialog());
    QTRY_VERIFY_WITH_TIMEOUT(!m_system->progressDialog(), WaitMs);
    QVERIFY(!m_system->progressTimer()->isActive());
    QVERIFY(progressDialogs().isEmpty());
    QCOMPARE(systemCommands(), QStringList{":SYSTem:LANGuage:MESSage"});
    // The logged command has no trailing blank, so the raw bytes are needed to see the space left
    // where the language name would stand.
    QVERIFY(m_instrument->receivedBytes().contains(":SYSTem:LANGuage:MESSage \n"));
}

void SystemInitTest::secondSwitchReusesTheShownDialog()
{
    SessionInstrument::Setup setup = m_sessionInstrument->setup();
    setup.ignoreLanguageSwitch = true;
    m_sessionInstrument->setSetup(setup);

    m_system->setLanguage(true, 0);
    ProgressInitDialog *first = m_system->progressDialog();
    m_system->setLanguage(true, 1);

    QCOMPARE(m_system->progressDialog(), first);
    QCOMPARE(progressDialogs().size(), 1);
    QVERIFY(m_system->progressTimer()->isActive());
    // Calls the time-out handler directly instead of waiting. The next check runs without an event
    // loop in between, so the dialog has to be gone when the handler returns.
    m_system->onTimeout();
    QVERIFY(progressDialogs().isEmpty());
    QVERIFY(nothingGrabbed());
}

void SystemInitTest::closingWithoutDialogOnlyStopsTheTimer()
{
    // Started by hand to get a running timer with no dialog, a state the other tests do not
    // produce.
    m_system->progressTimer()->start(GcfgDataSystem::ProgressTimeoutMs);
    MessageCapture capture;
    m_system->slotCloseProgress();
    QVERIFY(!m_system->progressTimer()->isActive());
    QVERIFY(capture.containing(QStringLiteral("close progress")).isEmpty());
}

// Declared last because it cuts the connection that the other tests rely on, and nothing here
// restores it. With the language switch ignored, the instrument's report cannot be what closes the
// dialog.
void SystemInitTest::lostLinkClosesTheDialog()
{
    SessionInstrument::Setup setup = m_sessionInstrument->setup();
    setup.ignoreLanguageSwitch = true;
    m_sessionInstrument->setSetup(setup);
    m_system->setLanguage(true, 1);
    QVERIFY(m_system->progressDialog());

    m_instrument->dropConnections();

    QTRY_VERIFY_WITH_TIMEOUT(!m_system->progressDialog(), WaitMs);
    QVERIFY(!m_system->progressTimer()->isActive());
    QVERIFY(nothingGrabbed());
}

int main(int argc, char *argv[])
{
    // The test object lives inside the callback, where the launcher socket is available. The
    // result of qExec, zero when all tests pass, is handed back to the runner.
    return MainWindowTesting::runWithMainWindowProgram(argc, argv, [&](QUdpSocket *launcher) {
        SystemInitTest test(launcher);
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_systeminit.moc"
