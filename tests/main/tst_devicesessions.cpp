// The device sessions of a copy: one session per device button, the
// connection entry, ending a connection by the user or by a lost link, the
// load dialog, and what the device buttons and the window show of it.
#include <QtTest>

#include "Application.h"
#include "ConnectControls.h"
#include "ConnectManager.h"
#include "DeviceSessions.h"
#include "DialogSessionHost.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataTrend.h"
#include "GcfgStoreSetting.h"
#include "GXYViewDataManager.h"
#include "IModule.h"
#include "LoadDialog.h"
#include "MainWindowFixture.h"
#include "MeasureWindow.h"
#include "MessageBoxAnswers.h"
#include "OtherWidget.h"
#include "PacketFormat.h"
#include "T830Object.h"
#include "ButtonPicture.h"

#include <QJsonArray>
#include <QLabel>
#include <QStackedWidget>
#include <QtEndian>

#include <cstring>

using namespace MainWindowTesting;

// Qt Test runs the private slots in the order declared here and feeds each row of a slot ending in
// _data to the slot of the same name without that ending. The tests mostly play the instrument's
// part: they emit a session's signals or call the window's handlers, then read the widgets. The
// store, integration and settings objects are shared single instances, so a test that changes them
// puts them back at its end.
class DeviceSessionsTest : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void connectButtonCreatesOneSessionPerDevice();
    void connectedDeviceOpensDialogForDisconnecting_data();
    void connectedDeviceOpensDialogForDisconnecting();
    void loadDialogFinishesOnce();
    void sessionSignalsReachTheWindow();
    void trendHoldRequestHoldsOnceThroughTheSession();
    void xyPacketsReachTheManagerWhileEmitted();
    void lostConnectionReportsFailureUnlessEndedNormally_data();
    void lostConnectionReportsFailureUnlessEndedNormally();
    void disconnectionButtonsAskBeforeEndingTheLink_data();
    void disconnectionButtonsAskBeforeEndingTheLink();
    void takeOverAndReleaseSetTheConnectionLook();
    void deviceButtonShowsTheConnectionOfItsSlot_data();
    void deviceButtonShowsTheConnectionOfItsSlot();
    void sessionQuestionsGoToTheMessageBox_data();
    void sessionQuestionsGoToTheMessageBox();
};

// Follows device 1 through presses on its button: the first creates a session, the second finds it
// again, and after a lost link the next one creates a fresh session. The receiver counts guard
// against connections that pile up with each new session, which would make one event be handled
// several times.
void DeviceSessionsTest::connectButtonCreatesOneSessionPerDevice()
{
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    // Kept as the text the SIGNAL macro makes, because ReceiverCount looks a signal up by its
    // signature. The same count is taken before and after the cycles below.
    const char *deviceConnected = SIGNAL(deviceConnected(IODeviceInterface *, int));

    // An announced message that does not arrive fails the test, so this line also checks that the
    // press takes the creating path. It has to come before the press.
    QTest::ignoreMessage(QtDebugMsg, "Create object index = 1");
    emit ui->Btn_connectDevice1->released();
    T830Object *first = m_window->deviceSessions()->session(1);
    QVERIFY(first);
    QCOMPARE(first->slot(), 1);
    QCOMPARE(m_window->deviceSessions()->currentDeviceNumber(), 1);
    QVERIFY(dialog->isVisible());
    // Device numbers count from 1 and the dialog's indexes from 0, so button 1 selects index 0.
    QCOMPARE(dialog->selectedDeviceIndex, 0);
    QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("btnNetConnect"))->isEnabled());
    QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("btnNetDisconnect"))->isEnabled());

    QTest::ignoreMessage(QtDebugMsg, "Object exist index = 1");
    emit ui->Btn_connectDevice1->released();
    // The same pointer and still one receiver: a second press neither replaces the session nor
    // connects it again.
    QCOMPARE(m_window->deviceSessions()->session(1), first);
    QCOMPARE(ReceiverCount::of(ConnectManager::instance(), deviceConnected), 1);

    // A lost link deletes the session; the next press creates a new one.
    for (int cycle = 0; cycle < 3; ++cycle) {
        // The guarded pointer turns null when the object is destroyed. The session list must be
        // empty at once, while the object itself may go later from the event loop, hence the
        // waiting check further down.
        QPointer<T830Object> ended(m_window->deviceSessions()->session(1));
        // The window ends a session on a lost link only while it counts the device as connected.
        // Without this line the session would stay and the next press would find it instead of
        // creating one.
        m_window->setConnected(true);
        QTest::ignoreMessage(QtDebugMsg, "Delete object, device number = 1");
        m_window->onObjectDisconnected(1, 0);
        QVERIFY(!m_window->deviceSessions()->session(1));
        QTRY_VERIFY(ended.isNull());
        QTest::ignoreMessage(QtDebugMsg, "Create object index = 1");
        emit ui->Btn_connectDevice1->released();
        QVERIFY(m_window->deviceSessions()->session(1));
    }
    // Four sessions have existed by now, the first and one from each of the three cycles, yet only
    // one receiver may be left.
    QCOMPARE(ReceiverCount::of(ConnectManager::instance(), deviceConnected), 1);
    // The measurement windows follow the new session, once.
    QCOMPARE(ReceiverCount::of(m_window->deviceSessions()->session(1), SIGNAL(sigInitializeMeasureWindows())), 1);
    // The fourth button is not wired.
    emit ui->Btn_connectDevice4->released();
}

// The single column is both the state given to the button and the key to the expected results:
// connected allows disconnecting and file management, not connected allows connecting and creates
// a session.
void DeviceSessionsTest::connectedDeviceOpensDialogForDisconnecting_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("connected over TCP/IP") << true;
    QTest::newRow("not connected") << false;
}

void DeviceSessionsTest::connectedDeviceOpensDialogForDisconnecting()
{
    QFETCH(bool, connected);
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    // Disabled beforehand, so that in the connected row its enabled state can only come from the
    // press.
    ui->FileManagerBtn->setEnabled(false);
    // Only the button's own flag is set here, with no session behind it. The press goes by that
    // flag: with true it opens the dialog for disconnecting and creates nothing, with false it
    // creates the session for device 1.
    ui->Btn_connectDevice1->setConnected(connected);
    emit ui->Btn_connectDevice1->released();
    QVERIFY(dialog->isVisible());
    auto button = [dialog](const char *name) { return dialog->findChild<QPushButton *>(QLatin1String(name)); };
    // Without a plug-in the transport counts as TCP/IP.
    QCOMPARE(button("btnNetDisconnect")->isEnabled(), connected);
    QVERIFY(!button("btnGPIBDisconnect")->isEnabled());
    QVERIFY(!button("btnUSBDisconnect")->isEnabled());
    QCOMPARE(button("btnNetConnect")->isEnabled(), !connected);
    QCOMPARE(ui->FileManagerBtn->isEnabled(), connected);
    QCOMPARE(bool(m_window->deviceSessions()->session(1)), !connected);
    ui->Btn_connectDevice1->setConnected(false);
    if (m_window->deviceSessions()->session(1))
        m_window->onObjectDisconnected(1, 0);
}

// The first package counts as received only when a load dialog that was really open is closed.
// Stepping or closing without a dialog must leave that flag alone, and a second close must do no
// harm.
void DeviceSessionsTest::loadDialogFinishesOnce()
{
    m_window->stepLoadDialog();
    m_window->closeLoadDialog();
    QVERIFY(!m_window->deviceSessions()->isFirstPackageReceived());

    m_window->showLoadDialog();
    // Held as a guarded pointer because the window forgets the dialog at once on closing, while
    // the object is given time to be destroyed; both are checked separately below.
    QPointer<LoadDialog> dialog = m_window->deviceSessions()->loadDialog();
    QVERIFY(dialog);
    QVERIFY(!dialog->isHidden());
    m_window->stepLoadDialog();
    m_window->closeLoadDialog();
    QVERIFY(!m_window->deviceSessions()->loadDialog());
    QVERIFY(m_window->deviceSessions()->isFirstPackageReceived());
    m_window->closeLoadDialog();
    QTRY_VERIFY(dialog.isNull());
}

// Emits the session's signals by hand and checks what each one changes: the device button, the two
// status labels, the menu buttons, the message to the launcher and the refresh marks of the
// modules. The checks follow directly, without waiting, so these connections must deliver
// synchronously.
void DeviceSessionsTest::sessionSignalsReachTheWindow()
{
    emit ui->Btn_connectDevice1->released();
    ProcessObjects::connectionDialog()->hide();
    T830Object *session = m_window->deviceSessions()->session(1);
    QVERIFY(session);

    // The signal carries the device number first and the connection state second; true and then
    // false shows that the button follows in both directions.
    emit session->sigSlotConnectionChanged(1, true);
    QVERIFY(ui->Btn_connectDevice1->isConnected());
    emit session->sigSlotConnectionChanged(1, false);
    QVERIFY(!ui->Btn_connectDevice1->isConnected());

    emit session->sigFrameNumber(4711);
    QCOMPARE(ui->labUptateCounts->text(), QStringLiteral("4711"));

    // Outside the modes that count seconds the label keeps the update rate.
    Settings::instance()->setValue(QStringLiteral("SYS/MEASUREMODE"), 1);
    // A known text to start from. With mode 1 the seconds must leave it as it is, with mode 7 the
    // same signal must replace it with \" 3s\", leading blank included.
    ui->lab_UpdateRate->setText(QStringLiteral("500ms"));
    emit session->sigSecondsSinceUpdate(QStringLiteral(" 3s"));
    QCOMPARE(ui->lab_UpdateRate->text(), QStringLiteral("500ms"));
    Settings::instance()->setValue(QStringLiteral("SYS/MEASUREMODE"), 7);
    emit session->sigSecondsSinceUpdate(QStringLiteral(" 3s"));
    QCOMPARE(ui->lab_UpdateRate->text(), QStringLiteral(" 3s"));

    // Empties the launcher's socket, so that the count of one message in the loop covers only what
    // the signal sends.
    datagramsOf(*m_launcher);
    Ui::OtherWidget *panel = Application::instance()->otherWidget()->getUI();
    const QList<QAbstractButton *> menus{ui->pushButton_measure, ui->pushButton_configure, ui->btn_IEC,
                                         ui->btn_FlickerUI, panel->motorButton, panel->xyButton};
    // Enabling comes first, so the second round has to switch every button in the list off again.
    // Reading the messages in each round also clears them for the next one.
    for (bool enabled : {true, false}) {
        emit session->sigConnectionMenusEnabled(enabled);
        for (QAbstractButton *button : menus)
            QCOMPARE(button->isEnabled(), enabled);
        const QStringList messages = launcherMessages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(parsed(messages.first()).value(QStringLiteral("command")).toString(), QStringLiteral("btnStates"));
    }

    Application *app = Application::instance();
    // Clears the marks first; a mark found afterwards must come from the signal.
    app->markModulesForRefresh(false);
    emit session->firstDataPackageSyncComplete();
    for (IModule *module : app->modules())
        QVERIFY2(module->isRefreshPending(), qPrintable(module->moduleName()));
    Settings::instance()->clear();
}

// A hold asked for by the trend data travels through the session to the window, which stores the
// hold state and resets the run buttons. With two receivers the hold would be carried out twice,
// so the number of receivers is checked after a repeated connect command and again after a new
// session.
void DeviceSessionsTest::trendHoldRequestHoldsOnceThroughTheSession()
{
    GcfgDataTrend *trend = GcfgDataTrend::instance();
    QVERIFY(trend);
    Settings *settings = Settings::instance();
    // Starts from false so that the true read below is the work of the hold request.
    settings->setValue(QStringLiteral("SYS/holdState"), false);
    // Sent twice on purpose: the second command meets an existing session and must not add a
    // second connection to the trend signal.
    m_window->onCommandReceived(command("connect"));
    m_window->onCommandReceived(command("connect"));
    ProcessObjects::connectionDialog()->hide();
    T830Object *session = m_window->deviceSessions()->session(1);
    QVERIFY(session);
    // One path only: the session, not the measurement windows beside it.
    QCOMPARE(ReceiverCount::of(trend, SIGNAL(sigHoldOn())), 1);

    // Puts the run button in the state of a running measurement. The hold must then uncheck it,
    // give it the text Start and enable the single button.
    ui->btn_Start->setEnabled(true);
    ui->btn_Start->setChecked(true);
    // Listens on the session, not on the trend object, and so proves that the request passed
    // through the session exactly once.
    QSignalSpy requests(session, &T830Object::sigHoldOnRequested);
    emit trend->sigHoldOn();
    QCOMPARE(requests.count(), 1);
    QVERIFY(settings->value(QStringLiteral("SYS/holdState")).toBool());
    QVERIFY(!ui->btn_Start->isChecked());
    QCOMPARE(ui->btn_Start->text(), QStringLiteral("Start"));
    QVERIFY(ui->btn_Single->isEnabled());

    // A lost link ends the session; the next one holds the one connection.
    m_window->setConnected(true);
    QTest::ignoreMessage(QtDebugMsg, "Delete object, device number = 1");
    m_window->onObjectDisconnected(1, 0);
    // The connection goes away with the session object, which may be destroyed only when the event
    // loop runs, so the count is given time to fall to 0.
    QTRY_COMPARE(ReceiverCount::of(trend, SIGNAL(sigHoldOn())), 0);
    m_window->onCommandReceived(command("connect"));
    ProcessObjects::connectionDialog()->hide();
    QCOMPARE(ReceiverCount::of(trend, SIGNAL(sigHoldOn())), 1);
    settings->clear();
}

// Builds a packet of scale limits in memory, lets the session emit it and reads the limits back
// from the XY manager. The packet is a local byte array passed as a bare pointer, so a receiver
// that put the work off would read memory that may be gone.
void DeviceSessionsTest::xyPacketsReachTheManagerWhileEmitted()
{
    GXYViewDataManager *xy = GXYViewDataManager::instance();
    QVERIFY(xy);
    m_window->onCommandReceived(command("connect"));
    ProcessObjects::connectionDialog()->hide();
    T830Object *session = m_window->deviceSessions()->session(1);
    QVERIFY(session);

    // Scale limits of Y1: upper 123.5 at offset 0, lower -4.25 at offset 8.
    QByteArray limits(2 * int(sizeof(double)), Qt::Uninitialized);
    // Both numbers have an exact binary form, 247/2 and -17/4, so they come back from the byte
    // copy unchanged.
    const double values[2] = {123.5, -4.25};
    for (int i = 0; i < 2; ++i) {
        quint64 bits;
        // Copies the bit pattern of the double into an integer of the same size, which can then be
        // written in little-endian order whatever the byte order of the machine. With 8 bytes a
        // value, i = 0 fills bytes 0 to 7 and i = 1 bytes 8 to 15, so the uninitialized array is
        // filled completely.
        std::memcpy(&bits, &values[i], sizeof bits);
        qToLittleEndian(bits, limits.data() + i * int(sizeof bits));
    }
    QByteArray packet = PacketFormat::buildPacket(0, PacketFormat::DataPacket, GXYViewDataManager::ScaleLimitsSubType,
                                                  GXYViewDataManager::ItemY1, limits);
    // The packet lives only while the signal is emitted: handled within it.
    emit session->updateXY(reinterpret_cast<PACKET_DATA_S *>(packet.data()));
    QCOMPARE(xy->upperScale(GXYViewDataManager::ItemY1), 123.5);
    QCOMPARE(xy->lowerScale(GXYViewDataManager::ItemY1), -4.25);
    // One receiver means that each packet is worked through once.
    QCOMPARE(ReceiverCount::of(session, SIGNAL(updateXY(PACKET_DATA_S *))), 1);
}

// Whether a failure is reported depends on the reason and on a confirmed reset, not on the
// connected column: reason 1 and a confirmed reset keep it quiet, while reasons 0 and 4 report it,
// even when the window already counts the device as disconnected.
void DeviceSessionsTest::lostConnectionReportsFailureUnlessEndedNormally_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("resetConfirmed");
    QTest::addColumn<bool>("failureReported");
    QTest::newRow("link lost") << true << 0 << false << true;
    QTest::newRow("instrument ended remote operation") << true << 1 << false << false;
    QTest::newRow("other reason") << true << 4 << false << true;
    QTest::newRow("reported again after the clean-up") << false << 0 << false << true;
    QTest::newRow("after a confirmed store reset") << true << 0 << true << false;
}

// Separates two effects of a lost link. The failure report, the cleared confirmation and the
// progress signal are checked against every row alike, while the clean-up of dialogs, store and
// session is expected only if the window was still connected.
void DeviceSessionsTest::lostConnectionReportsFailureUnlessEndedNormally()
{
    QFETCH(bool, connected);
    QFETCH(int, reason);
    QFETCH(bool, resetConfirmed);
    QFETCH(bool, failureReported);
    emit ui->Btn_connectDevice1->released();
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    QPointer<T830Object> session = m_window->deviceSessions()->session(1);
    QVERIFY(session);
    // From here to the store settings, everything the clean-up is expected to close or reset is
    // first opened or set, so that its effect, or in the unconnected row its absence, can be seen.
    m_window->showLoadDialog();
    Application::instance()->otherWidget()->show();
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    store->setStoredCount(12);
    store->setWindowsReady(true);
    m_window->setConnected(connected);

    if (resetConfirmed) {
        // The stop question concerns a running storage, so the run is started before the reset is
        // asked for.
        store->setState(GcfgStoreSetting::Started);
        // Must exist before the call below, which returns only once its message box has been
        // answered. It presses Ok and keeps the title and text of each box for the checks.
        MessageBoxAnswers ok(MessageBoxAnswers::Ok);
        QCOMPARE(m_window->slotStoreReset(MainWindow::StopStore), MainWindow::PopWindowConfirmed);
        QCOMPARE(ok.titles, QStringList{"Stop Store"});
        QCOMPARE(ok.texts, QStringList{"Storage will be stopped and reset, Do you want to execute?"});
        QCOMPARE(store->state(), GcfgStoreSetting::Reset);
        // This remembered confirmation is what makes the following loss of the link count as
        // wanted and keeps the failure message away.
        QVERIFY(m_window->deviceSessions()->isResetConfirmed());
    }

    // The spies are set up after the optional reset, so that signals sent by the reset do not
    // enter the counts.
    QSignalSpy closeDialogs(m_window, &MainWindow::sigCloseDialog);
    QSignalSpy released(session.data(), &T830Object::sigSlotConnectionChanged);
    QSignalSpy progress(store, &GcfgStoreSetting::sig_updateStorageProgress);
    QTest::ignoreMessage(QtDebugMsg, "Object disconnected device index = 1");
    m_window->onObjectDisconnected(1, reason);

    QCOMPARE(connectionFailureShown(), failureReported);
    // The confirmation is used up by one disconnection; left standing, it would silence the report
    // of a later, real loss.
    QVERIFY(!m_window->deviceSessions()->isResetConfirmed());
    QVERIFY(!m_window->isConnected());
    // Expected in the unconnected row too: the progress signal with -1 does not depend on the
    // clean-up.
    QCOMPARE(progress.count(), 1);
    QCOMPARE(progress.first().first().toInt(), -1);
    // The clean-up runs once, while the window still counted the device as connected.
    QCOMPARE(closeDialogs.count(), connected ? 1 : 0);
    QCOMPARE(released.count(), connected ? 1 : 0);
    QCOMPARE(bool(m_window->deviceSessions()->loadDialog()), !connected);
    QCOMPARE(dialog->isVisible(), !connected);
    QCOMPARE(Application::instance()->otherWidget()->isVisible(), !connected);
    QCOMPARE(store->isWindowsReady(), !connected);
    // A lost link clears the stored count; the label shows the count kept.
    QCOMPARE(store->storedCount(), connected ? 0 : 12);
    QCOMPARE(ui->labStoreCounts->text(), QString::number(store->storedCount()));
    // The clean-up deletes the session; a report after it changes nothing more.
    QCOMPARE(bool(m_window->deviceSessions()->session(1)), !connected);
    // With a connected device this waits until the object is destroyed. In the unconnected row the
    // session must still be there, and the comparison holds at the first try.
    QTRY_COMPARE(session.isNull(), connected);

    // The unconnected row leaves the load dialog and the panel open and the count at 12; these
    // lines put that back for the following tests.
    m_window->closeLoadDialog();
    Application::instance()->otherWidget()->hide();
    store->setStoredCount(0);
}

// The last column lists the questions in the order they appear, all answered with the same button.
// An idle link asks once, storage replaces that question with its own, and integration asks first
// and goes on to the general question only after Ok. Integrating with Ok therefore gives two
// texts, with Cancel one.
void DeviceSessionsTest::disconnectionButtonsAskBeforeEndingTheLink_data()
{
    QTest::addColumn<bool>("integrating");
    QTest::addColumn<bool>("storing");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("asked");
    const QString sure = QStringLiteral("Are you sure to disconnecting the remote device?");
    const QString store = QStringLiteral("Storage is in progress now. Do you want to disconnect?");
    const QString integ = QStringLiteral("Integ is in progress now.\nDo you want to disconnect?");
    QTest::newRow("idle, Ok") << false << false << true << QStringList{sure};
    QTest::newRow("idle, Cancel") << false << false << false << QStringList{sure};
    QTest::newRow("storing, Ok") << false << true << true << QStringList{store};
    QTest::newRow("storing, Cancel") << false << true << false << QStringList{store};
    QTest::newRow("integrating, Ok") << true << false << true << QStringList{integ, sure};
    QTest::newRow("integrating, Cancel") << true << false << false << QStringList{integ};
}

// Presses the real disconnect button of the dialog and answers the questions. Ok must take the
// link down everywhere at once, in the window, the device button, the dialog, the store and the
// session; Cancel must leave each of them as it was.
void DeviceSessionsTest::disconnectionButtonsAskBeforeEndingTheLink()
{
    QFETCH(bool, integrating);
    QFETCH(bool, storing);
    QFETCH(bool, ok);
    QFETCH(QStringList, asked);
    emit ui->Btn_connectDevice1->released();
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    QPointer<T830Object> session = m_window->deviceSessions()->session(1);
    QVERIFY(session);
    // The connection is recorded in three places, the window, the device button and the dialog's
    // entry with index 0. They are set together here and compared one by one after the click.
    m_window->setConnected(true);
    ui->Btn_connectDevice1->setConnected(true);
    dialog->setDeviceConnected(0, true);
    GcfgDataInteg::instance()->setIntegrating(integrating);
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    // The count of 7 must survive a stop the user agreed to, unlike the count after a lost link,
    // which goes to 0. The two flags after it show whether the store was released.
    store->setStoredCount(7);
    store->setWindowsReady(true);
    store->setInstrumentConverting(true);
    if (storing)
        store->setState(GcfgStoreSetting::Started);
    // The dialog opens for disconnecting a connected device.
    emit ui->Btn_connectDevice1->released();
    auto *disconnectButton = dialog->findChild<QPushButton *>(QStringLiteral("btnNetDisconnect"));
    QVERIFY(disconnectButton->isEnabled());

    QSignalSpy released(session.data(), &T830Object::sigSlotConnectionChanged);
    // Announced only for Ok, since an expected message that does not come would fail the Cancel
    // rows.
    if (ok)
        QTest::ignoreMessage(QtDebugMsg, "Delete object, device number = 1");
    // Created before the click, because the questions open while the click is still being handled.
    MessageBoxAnswers answers(ok ? MessageBoxAnswers::Ok : MessageBoxAnswers::Cancel);
    QTest::mouseClick(disconnectButton, Qt::LeftButton);
    QCOMPARE(answers.texts, asked);
    // The dialog closes after either answer; Cancel keeps the link, not the dialog.
    QVERIFY(!dialog->isVisible());

    QCOMPARE(released.count(), ok ? 1 : 0);
    QCOMPARE(m_window->isConnected(), !ok);
    QCOMPARE(ui->Btn_connectDevice1->isConnected(), !ok);
    QCOMPARE(dialog->isDeviceConnected(0), !ok);
    QCOMPARE(store->isWindowsReady(), !ok);
    QCOMPARE(store->isInstrumentConverting(), !ok);
    // Ending the link ends its session; a refusal keeps both.
    QCOMPARE(m_window->deviceSessions()->session(1), ok ? nullptr : session.data());
    QTRY_COMPARE(session.isNull(), ok);
    // A stop asked for on disconnecting ends the run and keeps its count.
    QCOMPARE(store->state(), storing && !ok ? GcfgStoreSetting::Started : GcfgStoreSetting::Reset);
    QCOMPARE(store->storedCount(), 7);
    // Only an agreed stop of a running storage leaves a confirmation behind; Ok to the other
    // questions does not.
    QCOMPARE(m_window->deviceSessions()->isResetConfirmed(), storing && ok);
    QVERIFY(!connectionFailureShown());
    // A confirmation belongs to its connection: the next device starts without it.
    ui->Btn_connectDevice1->setConnected(false);
    emit ui->Btn_connectDevice1->released();
    dialog->hide();
    emit m_window->deviceSessions()->session(1)->sigConnectedDevice(1);
    QVERIFY(!m_window->deviceSessions()->isResetConfirmed());

    // The Cancel rows leave the connection, the integration and the store flags set, so they are
    // taken back here for the rows and tests that follow.
    GcfgDataInteg::instance()->setIntegrating(false);
    store->windingUp(true);
    store->setInstrumentConverting(false);
    store->setWindowsReady(false);
    m_window->setConnected(false);
    ui->Btn_connectDevice1->setConnected(false);
    dialog->setDeviceConnected(0, false);
}

// Checks both ends of a connection on the whole window. Taking over must clear what an earlier
// connection left in the status texts and IEC results; releasing must undo everything a running
// measurement shows, in the window and in the state sent to the launcher.
void DeviceSessionsTest::takeOverAndReleaseSetTheConnectionLook()
{
    emit ui->Btn_connectDevice1->released();
    ProcessObjects::connectionDialog()->hide();
    T830Object *session = m_window->deviceSessions()->session(1);
    QVERIFY(session);
    GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance();
    // Stopped IEC results can be saved, which the next line confirms; only then does the loss of
    // that ability after the take-over mean anything.
    iec->setMeasureState(GcfgDataIecHarmonic::IEC_MEASURE_STOP);
    QVERIFY(iec->canSaveResults());
    for (QLabel *label : {ui->labUptateCounts, ui->lab_UpdateRate, ui->labIntegStatus, ui->labStoreStatus})
        label->setText(QStringLiteral("old"));
    // Discards earlier messages, because exactly one is expected from the take-over.
    launcherMessages();

    // Taken over: fresh status texts, no stopped IEC results.
    emit session->sigConnectedDevice(1);
    for (QLabel *label : {ui->labUptateCounts, ui->lab_UpdateRate, ui->labIntegStatus, ui->labStoreStatus})
        QVERIFY2(label->text().isEmpty(), qPrintable(label->objectName()));
    QVERIFY(!iec->canSaveResults());
    QStringList messages = launcherMessages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(parsed(messages.first()).value(QStringLiteral("command")).toString(), QStringLiteral("btnStates"));

    // What the connection showed.
    Ui::OtherWidget *panel = Application::instance()->otherWidget()->getUI();
    const QList<QAbstractButton *> modeButtons{
        ui->btn_NumericUI, ui->btn_WaveUI, ui->btn_VectorUI,  ui->btn_TrendUI,    ui->btn_BarUI,
        ui->btn_CombineUI, ui->btn_IEC,    ui->btn_FFTUI,     ui->btn_FlickerUI,  panel->motorButton,
        panel->cycleButton, panel->xyButton, panel->lvrtButton};
    // Checking a button has no effect unless it is checkable, so each one is made checkable for
    // the test. The old settings are kept in the same order as modeButtons and are put back by
    // index at the end.
    QList<bool> checkable;
    for (QAbstractButton *button : modeButtons) {
        checkable << button->isCheckable();
        button->setCheckable(true);
        button->setChecked(true);
    }
    ui->btn_Start->setText(QStringLiteral("Hold"));
    ui->labUptateCounts->setText(QStringLiteral("17"));
    for (QLabel *label : {ui->lab_elem3Peak, ui->lab_elem8Over, ui->lab_Avg, ui->lab_LineFilter, ui->lab_FreqFilter})
        label->setStyleSheet(QStringLiteral("border-image:url(:/Others/LabActive.png)"));
    m_window->showCentralArea();
    // Adds a page and shows it, so that the return to index 0 on release can be observed.
    ui->stackedWidget->setCurrentIndex(ui->stackedWidget->addWidget(new QWidget));
    GcfgDataInteg::instance()->setIntegrating(true);
    // Running, with every display and the further functions' panel at hand.
    const QList<QAbstractButton *> instrumentButtons{
        ui->btn_Start,   ui->btn_Single, ui->btn_NumericUI, ui->btn_WaveUI,  ui->btn_VectorUI,
        ui->btn_TrendUI, ui->btn_BarUI,  ui->btn_CombineUI, ui->btn_AllView, ui->btn_FFTUI};
    for (QAbstractButton *button : instrumentButtons)
        button->setEnabled(true);
    // Without a checkable run button the next line would do nothing, and the later check that it
    // is no longer pressed would prove nothing.
    QVERIFY(ui->btn_Start->isCheckable());
    ui->btn_Start->setChecked(true);

    // Released: the look of no connection.
    session->handleDisconnection();
    for (QAbstractButton *button : modeButtons)
        QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));
    QCOMPARE(ui->btn_Start->text(), QStringLiteral("Start"));
    QVERIFY(ui->labUptateCounts->text().isEmpty());
    // The picture numbers count from 1 and the elements from 0: element 0 must show U1.png and
    // I1.png. The loop covers each element, not only the labels changed above.
    const MeasureControls indicators = m_window->controls();
    for (int element = 0; element < MeasureControls::ElementCount; ++element) {
        QCOMPARE(indicators.voltageIndicators[element]->styleSheet(),
                 QStringLiteral("border-image:url(:/Element/Disable/U%1.png)").arg(element + 1));
        QCOMPARE(indicators.currentIndicators[element]->styleSheet(),
                 QStringLiteral("border-image:url(:/Element/Disable/I%1.png)").arg(element + 1));
    }
    for (QLabel *label : {ui->lab_Avg, ui->lab_LineFilter, ui->lab_FreqFilter})
        QCOMPARE(label->styleSheet(), QStringLiteral("border-image:url(:/Others/LabNormal.png)"));
    QCOMPARE(ui->frame_window->styleSheet(), QStringLiteral("border-image: url(:/boot/BG_corlan.png);"));
    // Asks whether the widget itself was hidden; it would also be invisible merely because a
    // parent is not shown.
    QVERIFY(ui->stackedWidget->isHidden());
    QCOMPARE(ui->stackedWidget->currentIndex(), 0);
    QCOMPARE(ui->Btn_connectDevice1->styleSheet(),
             QStringLiteral("QPushButton:enabled{border-image: url(:/Connect/Add.png);}"));
    QVERIFY(!GcfgDataInteg::instance()->isIntegrating());
    messages = launcherMessages();
    // Holds one command name per message in the same order, so an index found here also fits
    // messages. Releasing may send several button states, and the last of them is the one the
    // launcher ends up with.
    QStringList commands;
    for (const QString &message : qAsConst(messages))
        commands << parsed(message).value(QStringLiteral("command")).toString();
    QVERIFY2(commands.contains(QStringLiteral("btnStates")), qPrintable(messages.join(' ')));
    // Nothing that needs the instrument can be pressed, and the run button
    // no longer shows a running measurement, here and in the launcher.
    QVERIFY(!ui->btn_Start->isChecked());
    for (QAbstractButton *button : instrumentButtons)
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    const QJsonObject states = parsed(messages.at(commands.lastIndexOf(QStringLiteral("btnStates"))))
                                   .value(QStringLiteral("param"))
                                   .toObject();
    const QJsonArray enabled = states.value(QStringLiteral("enabled")).toArray();
    const QJsonArray checked = states.value(QStringLiteral("checked")).toArray();
    // Positions of the three buttons in the enabled and checked arrays of the btnStates message.
    // They have to follow the order in which the sender fills those arrays.
    constexpr int LauncherStart = 0;
    constexpr int LauncherNumeric = 9;
    constexpr int LauncherAllView = 18;
    QVERIFY(!checked.at(LauncherStart).toBool());
    for (int index : {LauncherStart, LauncherNumeric, LauncherAllView})
        QVERIFY2(!enabled.at(index).toBool(), qPrintable(QString::number(index)));
    // Compares the complete text, so the order of the keys and the spacing count as well. Device 1
    // appears as index 0.
    QVERIFY2(messages.contains(
                 QStringLiteral("{\"command\":\"connectState\",\"param\":{\"connected\":false,\"deviceIndex\":0}}")),
             qPrintable(messages.join(' ')));

    for (int index = 0; index < modeButtons.size(); ++index)
        modeButtons.at(index)->setCheckable(checkable.at(index));
    launcherMessages();
}

// Button 1 keeps its picture under the mouse, while 2 and 3 change to the stop picture. The
// numbers are device numbers and count from 1.
void DeviceSessionsTest::deviceButtonShowsTheConnectionOfItsSlot_data()
{
    QTest::addColumn<int>("deviceNumber");
    QTest::addColumn<QString>("connected");
    QTest::addColumn<QString>("underMouse");
    QTest::newRow("1") << 1 << ":/Connect/connect1.png" << ":/Connect/connect1.png";
    QTest::newRow("2 offers to stop") << 2 << ":/Connect/connect2.png" << ":/Connect/stopConnect.png";
    QTest::newRow("3 offers to stop") << 3 << ":/Connect/connect3.png" << ":/Connect/stopConnect.png";
}

// Reads the picture actually shown on the device button, at rest and under the mouse, through
// connecting, releasing and connecting again, and makes sure the other buttons stay as they are.
void DeviceSessionsTest::deviceButtonShowsTheConnectionOfItsSlot()
{
    QFETCH(int, deviceNumber);
    QFETCH(QString, connected);
    QFETCH(QString, underMouse);
    const QString add = QStringLiteral(":/Connect/Add.png");
    // The candidates from which shownPicture names the one on the button. An expected picture has
    // to be in this list to be recognised.
    const QStringList pictures{add,
                               QStringLiteral(":/Connect/connectBG.png"),
                               QStringLiteral(":/Connect/connect1.png"),
                               QStringLiteral(":/Connect/connect2.png"),
                               QStringLiteral(":/Connect/connect3.png"),
                               QStringLiteral(":/Connect/stopConnect.png")};
    ConnectDeviceButton *const buttons[] = {ui->Btn_connectDevice1, ui->Btn_connectDevice2, ui->Btn_connectDevice3};
    // Device 1 is entry 0 of the array, hence the subtraction.
    ConnectDeviceButton *button = buttons[deviceNumber - 1];
    m_window->createObject(deviceNumber);
    T830Object *session = m_window->deviceSessions()->session(deviceNumber);
    QVERIFY(session);
    // On screen, so that the mouse can rest on the button; the launcher
    // normally shows its own copy of the left menu.
    ui->frame_LeftMenu->show();
    button->show();
    // The second and third buttons start disabled; a disabled button shows no hover picture.
    button->setEnabled(true);
    m_window->show();
    // Mouse moves and pictures count only once the window is really on screen, so the test waits
    // for that.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Moves the mouse to the middle of the button, reads the picture, and then moves it to the
    // lower left corner of the menu. Without that last move the button would stay hovered and the
    // following checks at rest would see the wrong picture.
    const auto shownUnderMouse = [&] {
        QTest::mouseMove(button, button->rect().center());
        const QString shown = shownPicture(button, pictures);
        QTest::mouseMove(ui->frame_LeftMenu, QPoint(1, ui->frame_LeftMenu->height() - 2));
        return shown;
    };
    QCOMPARE(shownPicture(ui->Btn_connectDevice1, pictures), add);

    emit session->sigSlotConnectionChanged(deviceNumber, true);
    QVERIFY(button->isConnected());
    QCOMPARE(shownPicture(button, pictures), connected);
    QCOMPARE(shownUnderMouse(), underMouse);
    QCOMPARE(shownPicture(button, pictures), connected);
    // Only the slot's own button changed.
    for (ConnectDeviceButton *other : buttons) {
        if (other != button) {
            QVERIFY2(!other->isConnected(), qPrintable(other->objectName()));
            // The picture is compared only for buttons on screen; the connection flag is checked
            // for hidden ones as well.
            if (other->isVisible())
                QCOMPARE(shownPicture(other, pictures), add);
        }
    }

    session->handleDisconnection();
    QVERIFY(!button->isConnected());
    QCOMPARE(shownPicture(button, pictures), add);
    // Without a connection there is nothing to stop, so buttons 2 and 3 too must keep the add
    // picture under the mouse.
    QCOMPARE(shownUnderMouse(), add);

    // A second take-over shows the connection again.
    emit session->sigSlotConnectionChanged(deviceNumber, true);
    QCOMPARE(shownPicture(button, pictures), connected);
    session->handleDisconnection();
    launcherMessages();
}

// The enumeration values travel through the table as plain integers, which need no registration as
// a meta type, and are turned back or compared as integers in the test.
void DeviceSessionsTest::sessionQuestionsGoToTheMessageBox_data()
{
    QTest::addColumn<int>("press");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<int>("answer");
    QTest::newRow("Ok") << int(MessageBoxAnswers::Ok) << false << int(SessionHost::Yes);
    QTest::newRow("Cancel") << int(MessageBoxAnswers::Cancel) << false << int(SessionHost::No);
    // A question of the same kind is open already: this one is not put.
    QTest::newRow("another question open") << int(MessageBoxAnswers::Ok) << true << int(SessionHost::Ignored);
}

// Checks how the host translates the message box into an answer for the session: Ok becomes Yes,
// Cancel becomes No, and a question that cannot be put comes back as Ignored at once instead of
// waiting for the open one.
void DeviceSessionsTest::sessionQuestionsGoToTheMessageBox()
{
    QFETCH(int, press);
    QFETCH(bool, busy);
    QFETCH(int, answer);
    DialogSessionHost host;
    SessionHost::Answer got = SessionHost::Ignored;
    if (busy) {
        // The open question is answered only once the session's has been refused.
        MessageBoxAnswers answers(MessageBoxAnswers::Ok);
        // Runs while the first box is open and before it is answered, which is the only moment at
        // which the second question meets an open one.
        answers.whileOpen = [&] { got = host.askQuestion("Warning", "Second question"); };
        MessageBoxInfo::instance()->showMessage("Warning", "First question", MessageBoxInfo::Question);
        // Only the first text was recorded, so no second box appeared. The Ok pressed on the first
        // question must not become the answer to the second.
        QCOMPARE(answers.texts, QStringList{"First question"});
    } else {
        MessageBoxAnswers answers{MessageBoxAnswers::Button(press)};
        got = host.askQuestion("Warning", "Go on?");
        QCOMPARE(answers.titles, QStringList{"Warning"});
        QCOMPARE(answers.texts, QStringList{"Go on?"});
    }
    QCOMPARE(int(got), answer);
}

int main(int argc, char *argv[])
{
    // The test object is created inside the callback, when the surrounding program is already set
    // up and the launcher's socket can be handed to it. The result of qExec, the number of failed
    // tests, is passed back through the helper.
    return runWithMainWindowProgram(argc, argv, [&](QUdpSocket *launcher) {
        DeviceSessionsTest test(launcher);
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_devicesessions.moc"
