#include "CurrentModelName.h"
#include "GPowerAnalyzer.h"
#include "SessionFixture.h"
#include "connectwidgetForm.h"

#if defined(ZENTO_COUNTS_ALLOCATIONS)
#include "AllocationCounter.h"
#endif

#include <QFile>

namespace {

// The instrument's settings file: the update rate plus what a row adds.
QByteArray settingsFile(const QByteArray &extra = QByteArray())
{
    return "[SYS]\nUPDATERATE=500\n" + extra;
}

const char *const AutoPrintQuestion = "Continuing the connection causes auto print to stop, do you want to continue?";
const char *const MasterSlaveQuestion =
    "Continuing the connection causes master-slave to disconnect, do you want to continue?";
const char *const RawDataRunning = "RawData is starting,Connection failed";
const char *const AutoPrintOn = "Print\\AutoStatus=true\n";

// The connection check's commands to the instrument, in the order sent.
QStringList resetCommands(const QStringList &commands)
{
    QStringList resets;
    for (const QString &command : commands) {
        if (command.startsWith(":COMMunicate:CONnect:RESet") || command.startsWith("DISPlay:FLICker:OPERate"))
            resets << command;
    }
    return resets;
}

} // namespace

// The session from "Connect" to a live instrument, over loopback against the
// simulated instrument and the real TCP/IP plug-in.
class TestSession : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    std::unique_ptr<Settings> m_settings;
    SessionFixture m_fixture;

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        QVERIFY(m_home.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
        Settings::prepareInstance(1);
        m_settings.reset(new Settings);
        QVERIFY(ConnectManager::instance()->deviceTypes().contains(IODeviceInterface::TcpType));
    }

    void cleanup() { m_fixture.stop(); }

    void commandSequenceFromConnectToFirstFrame()
    {
        QVERIFY(m_fixture.start());
        QSignalSpy connected(m_fixture.session.get(), &T830Object::sigConnectedDevice);
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        QCOMPARE(connected.count(), 1);
        QCOMPARE(connected.first().at(0).toInt(), SessionFixture::SlotIndex);
        QCOMPARE(m_fixture.session->frameCount(), 1);
        QCOMPARE(m_fixture.session->configMask(), T830Object::ConfigCompleteMask);

        const QByteArray expected = QByteArray("*IDN?\n") + "COMM:REM 1\n" + "RMOTe:R9\nCOMM:REM 1\n"
                                    + ";CONFig:TABLe?\n;SYST:DATA?\n;PACKet:PUSH\n;";
        const QByteArray received = m_fixture.instrument->receivedBytes();
        QVERIFY2(received.startsWith(expected), received.constData());
        // After the first frame the plug-in repeats the data request by itself;
        // on a slow machine a configuration request may still precede it.
        const QByteArray configRequest(T830Object::ConfigRequestCommand);
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.instrument->receivedBytes().contains(T830Object::DataRequestCommand),
                                 SessionFixture::WaitMs);
        QByteArray rest = m_fixture.instrument->receivedBytes().mid(expected.size());
        while (rest.startsWith(configRequest))
            rest.remove(0, configRequest.size());
        QVERIFY2(rest.startsWith(T830Object::DataRequestCommand), rest.left(80).constData());
    }

    void configurationIsRequestedAgainUntilTheFirstFrame()
    {
        constexpr int shortIntervalMs = 60;
        SessionInstrument::Setup setup;
        setup.withholdFrames = true;
        QVERIFY(m_fixture.start(setup));
        m_fixture.session->setTimerIntervals(shortIntervalMs, T830Object::HeartbeatIntervalMs);
        m_fixture.connectDevice();
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.instrument->commands().count("CONFig:TABLe?") >= 4, SessionFixture::WaitMs);
        QCOMPARE(m_fixture.session->frameCount(), 0);
        // Repeated configuration packets leave the mask complete.
        QCOMPARE(m_fixture.session->configMask(), T830Object::ConfigCompleteMask);

        // Every request now brings a full frame: ask less often.
        constexpr int frameIntervalMs = 250;
        m_fixture.session->setTimerIntervals(frameIntervalMs, T830Object::HeartbeatIntervalMs);
        QSignalSpy first(m_fixture.session.get(), &T830Object::firstDataPackageSyncComplete);
        setup.withholdFrames = false;
        m_fixture.sessionInstrument->setSetup(setup);
        QVERIFY(first.wait(SessionFixture::WaitMs));
        // Requests written before the frame may still be on their way.
        QTest::qWait(2 * frameIntervalMs);
        const int requests = m_fixture.instrument->commands().count("CONFig:TABLe?");
        QTest::qWait(4 * frameIntervalMs);
        QCOMPARE(m_fixture.instrument->commands().count("CONFig:TABLe?"), requests);
    }

    void silentInstrumentEndsByHeartbeat()
    {
        constexpr int shortHeartbeatMs = 300;
        SessionInstrument::Setup setup;
        setup.silent = true;
        QVERIFY(m_fixture.start(setup));
        m_fixture.session->setTimerIntervals(T830Object::ConfigRequestIntervalMs, shortHeartbeatMs);
        QSignalSpy ended(m_fixture.session.get(), &T830Object::disconnected);
        QTest::ignoreMessage(QtDebugMsg, "Heart beat time out, disconnected!");
        m_fixture.connectDevice();
        QVERIFY(ended.wait(SessionFixture::WaitMs));
        QCOMPARE(ended.first(), (QList<QVariant>{SessionFixture::SlotIndex, 0}));
        QVERIFY(!m_fixture.session->isConnected());
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.instrument->commands().contains("COMM:REM 0"), SessionFixture::WaitMs);
    }

    void configurationErrorsEndTheSession_data()
    {
        QTest::addColumn<bool>("emptyBoards");
        QTest::addColumn<quint32>("version");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty board mask") << true << quint32(2) << "Board card is empty!";
        QTest::newRow("wrong version") << false << quint32(1) << "version mismatch";
    }
    void configurationErrorsEndTheSession()
    {
        QFETCH(bool, emptyBoards);
        QFETCH(quint32, version);
        QFETCH(QString, message);
        SessionInstrument::Setup setup;
        setup.emptyBoardMask = emptyBoards;
        setup.versionWord = version;
        QVERIFY(m_fixture.start(setup));
        QSignalSpy ended(m_fixture.session.get(), &T830Object::disconnected);
        m_fixture.connectDevice();
        QVERIFY(ended.wait(SessionFixture::WaitMs));
        QCOMPARE(ended.first(), (QList<QVariant>{SessionFixture::SlotIndex, 0}));
        QCOMPARE(m_fixture.host.errors.size(), 1);
        QCOMPARE(m_fixture.host.errors.first().title, QString("Error"));
        QCOMPARE(m_fixture.host.errors.first().text, message);
        QVERIFY(m_fixture.session->configMask() != T830Object::ConfigCompleteMask);
        QCOMPARE(m_fixture.session->frameCount(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.instrument->commands().contains("COMM:REM 0"), SessionFixture::WaitMs);
    }

    // Without anyone to tell, the error is logged and the session still ends.
    void sessionEndsEvenWithoutAHost()
    {
        SessionInstrument::Setup setup;
        setup.versionWord = 7;
        QVERIFY(m_fixture.start(setup));
        m_fixture.session->setHost(nullptr);
        MessageCapture log(MessageCapture::PassOn);
        QSignalSpy ended(m_fixture.session.get(), &T830Object::disconnected);
        m_fixture.connectDevice();
        QVERIFY(ended.wait(SessionFixture::WaitMs));
        QCOMPARE(ended.first(), (QList<QVariant>{SessionFixture::SlotIndex, 0}));
        QVERIFY(log.contains("^Connection ended: version mismatch$"));
    }

    void refusedModelNeverStartsASession()
    {
        QVERIFY(m_fixture.start());
        m_fixture.instrument->setIdentityReply("TESSIVON, XYZ100, 1, 1.0\n");
        QSignalSpy states(ConnectManager::instance(), &ConnectManager::connectStateChanged);
        QSignalSpy connected(m_fixture.session.get(), &T830Object::sigConnectedDevice);
        QTest::ignoreMessage(QtDebugMsg, "DEVICE NAME error!  \" XYZ100\"");
        m_fixture.connectDevice();
        QVERIFY(states.wait(SessionFixture::WaitMs));
        QCOMPARE(states.last().at(1).value<IODeviceInterface::State>(), IODeviceInterface::Unconnected);
        QCOMPARE(connected.count(), 0);
    }

    // One object per slot for the program's life: after a session ends the
    // same object serves the next connection, and the old device reaches it no more.
    void sameObjectServesTheNextConnection()
    {
        QVERIFY(m_fixture.start());
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        IODeviceInterface *device = m_fixture.session->device();
        const int oldId = m_fixture.session->deviceId();
        QSignalSpy ended(m_fixture.session.get(), &T830Object::disconnected);
        m_fixture.session->handleDisconnection();
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.instrument->commandConnectionCount(), 0, SessionFixture::WaitMs);

        // A late packet of the released device changes nothing.
        QSignalSpy numeric(m_fixture.session.get(), &T830Object::updateNumericStatus);
        emit device->packetReceived(oldId, SimulatorPackets::statusPacket(2, QByteArray(4, '\0')));
        QCOMPARE(numeric.count(), 0);

        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        QVERIFY(m_fixture.session->deviceId() != oldId);
        QCOMPARE(m_fixture.session->frameCount(), 1);
        QCOMPARE(m_fixture.instrument->commands().count("RMOTe:R9"), 2);
    }

    void instrumentEndOfRemoteGivesReasonOne()
    {
        QVERIFY(m_fixture.start());
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        QSignalSpy ended(m_fixture.session.get(), &T830Object::disconnected);
        m_fixture.instrument->sendPacket(SimulatorPackets::packet(PacketFormat::StatusPacket, 1, 2, QByteArray()));
        QVERIFY(ended.wait(SessionFixture::WaitMs));
        QCOMPARE(ended.first(), (QList<QVariant>{SessionFixture::SlotIndex, 1}));
        ended.clear();
        m_fixture.instrument->dropConnections();
        QVERIFY(ended.wait(SessionFixture::WaitMs));
        QCOMPARE(ended.first(), (QList<QVariant>{SessionFixture::SlotIndex, 1}));
    }

    // The check when the configuration is complete: a question for auto print
    // or master-slave, a refusal while raw data are recorded; Ok resets what the
    // instrument was doing and the session waits for its configuration again.
    void connectionCheck_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("resets");
        QTest::addColumn<int>("cycleRedraws");

        const QString autoPrint(AutoPrintQuestion);
        const QString masterSlave(MasterSlaveQuestion);
        const QByteArray syncOn = "[GUI]\nMeasure\\SyncMeasureMode=1\n";
        QTest::newRow("auto print, Cancel") << settingsFile(AutoPrintOn) << false << autoPrint << QStringList() << 0;
        QTest::newRow("master-slave, Cancel") << settingsFile(syncOn) << false << masterSlave << QStringList() << 0;
        QTest::newRow("auto print, Ok") << settingsFile(AutoPrintOn) << true << autoPrint
                                        << QStringList{":COMMunicate:CONnect:RESet 2"} << 0;
        QTest::newRow("master-slave, Ok") << settingsFile(syncOn) << true << masterSlave
                                          << QStringList{":COMMunicate:CONnect:RESet 1"} << 0;
        // Auto print is asked first; every reset follows in its order.
        QTest::newRow("everything running, Ok")
            << settingsFile(QByteArray(AutoPrintOn)
                            + "[GUI]\nCurWindow=1048576\nMeasure\\SyncMeasureMode=2\nFlicker\\FlickerStatus=1\n")
            << true << autoPrint
            << QStringList{"DISPlay:FLICker:OPERate RESet", ":COMMunicate:CONnect:RESet 3",
                           ":COMMunicate:CONnect:RESet 1", ":COMMunicate:CONnect:RESet 2"}
            << 1;
        QTest::newRow("raw data running") << settingsFile("[GUI]\nRawData\\Status=1\n") << true
                                          << QString(RawDataRunning) << QStringList() << 0;
    }
    void connectionCheck()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        QFETCH(QStringList, resets);
        QFETCH(int, cycleRedraws);
        constexpr int requestIntervalMs = 300;
        SessionInstrument::Setup setup;
        setup.settingsFile = settings;
        QVERIFY(m_fixture.start(setup));
        T830Object *session = m_fixture.session.get();
        session->setTimerIntervals(requestIntervalMs, T830Object::HeartbeatIntervalMs);
        QSignalSpy ended(session, &T830Object::disconnected);
        QSignalSpy first(session, &T830Object::firstDataPackageSyncComplete);
        QSignalSpy cycleRedraw(session, &T830Object::sigCycleRedraw);
        // As the main window does: a session that reports its end is disconnected.
        connect(session, &T830Object::disconnected, session, [session] { session->handleDisconnection(); },
                Qt::QueuedConnection);

        const bool question = message != QLatin1String(RawDataRunning);
        RecordingSessionHost &host = m_fixture.host;
        // A configuration the instrument sent before it took the resets may
        // still be on its way after Ok and ask the question again: each Ok
        // then sends the resets once more.
        host.answer = ok ? SessionHost::Yes : SessionHost::No;
        host.whileAsked = [&] {
            QCOMPARE(first.count(), 0);
            // After the resets the instrument no longer runs what was asked about.
            setup.settingsFile = settingsFile();
            m_fixture.sessionInstrument->setSetup(setup);
        };
        m_fixture.connectDevice();
        const QList<RecordingSessionHost::Message> &told = question ? host.questions : host.informations;
        QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), SessionFixture::WaitMs);
        QCOMPARE(told.first().title, QString("Warning"));
        QCOMPARE(told.first().text, message);
        QCOMPARE((question ? host.informations : host.questions).size(), 0);

        if (ok && question) {
            // The instrument sends its configuration again and the session goes on to its first frame.
            QVERIFY(first.wait(SessionFixture::WaitMs));
            QCOMPARE(ended.count(), 0);
            // A busy machine may hand over the next frame in the same batch.
            QVERIFY(session->frameCount() >= 1);
            QCOMPARE(first.count(), 1);
            const int answered = host.questions.size();
            QStringList allResets;
            for (int i = 0; i < answered; ++i)
                allResets += resets;
            // The last answer's resets may still be on their way to the instrument.
            QTRY_COMPARE_WITH_TIMEOUT(resetCommands(m_fixture.instrument->commands()), allResets,
                                      SessionFixture::WaitMs);
            QCOMPARE(cycleRedraw.count(), cycleRedraws * answered);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, SessionFixture::WaitMs);
        QCOMPARE(ended.first(), (QList<QVariant>{SessionFixture::SlotIndex, 1}));
        QCOMPARE(session->frameCount(), 0);
        // Nothing was reset before the end of remote mode.
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.instrument->commands().contains("COMM:REM 0"), SessionFixture::WaitMs);
        QCOMPARE(resetCommands(m_fixture.instrument->commands()), QStringList());
        QCOMPARE(ended.count(), 1);
    }

    // Packets that reach the session while the question is open are held, one
    // per subType (the latest), and dispatched after Ok in ascending subType order.
    void heldBackPacketsFollowOkInSubTypeOrder()
    {
        SessionInstrument::Setup setup;
        setup.settingsFile = settingsFile(AutoPrintOn);
        QVERIFY(m_fixture.start(setup));
        T830Object *session = m_fixture.session.get();
        MessageCapture log(MessageCapture::PassOn);
        m_fixture.host.whileAsked = [&] {
            const QByteArray basic(100, char(0x5A));
            for (const QByteArray &packet :
                 {SimulatorPackets::dataPacket(60, 1, QByteArray(4, '\0')),
                  SimulatorPackets::dataPacket(50, 12, QByteArray(4, '\0')),
                  SimulatorPackets::dataPacket(19, 1, QByteArray(4, '\0')),
                  SimulatorPackets::dataPacket(50, 13, QByteArray(4, '\0')),
                  SimulatorPackets::dataPacket(4, 2, basic)})
                session->slotReadDataTable(packet);
            setup.settingsFile = settingsFile();
            m_fixture.sessionInstrument->setSetup(setup);
        };
        QSignalSpy first(session, &T830Object::firstDataPackageSyncComplete);
        m_fixture.connectDevice();
        QVERIFY(first.wait(SessionFixture::WaitMs));
        QCOMPARE(m_fixture.host.questions.first().text, QString(AutoPrintQuestion));

        // The placement's own lines give the order: a short block of subType 4,
        // then the refused subTypes 19, 50 (status 13 only) and 60.
        const QRegularExpression placed("^(?:short block.*type = +(\\d+)|dont support.*packetStatus= +(\\d+) "
                                        "packetSubType= +(\\d+))");
        QStringList order;
        for (const QString &line : log.lines()) {
            const QRegularExpressionMatch match = placed.match(line);
            if (!match.hasMatch())
                continue;
            order << (match.capturedLength(1) ? match.captured(1) : match.captured(3) + "/" + match.captured(2));
            if (order.size() == 4)
                break;
        }
        QCOMPARE(order, (QStringList{"4", "19/1", "50/13", "60/1"}));
    }

    // The question cannot be put (another of its kind is open) when the
    // configuration completes: the check is logged and the session holds its data.
    void connectionCheckHoldsDataWhileItsQuestionCannotBePut()
    {
        SessionInstrument::Setup setup;
        setup.settingsFile = settingsFile(AutoPrintOn);
        QVERIFY(m_fixture.start(setup));
        T830Object *session = m_fixture.session.get();
        session->setTimerIntervals(300, T830Object::HeartbeatIntervalMs);
        QSignalSpy ended(session, &T830Object::disconnected);
        m_fixture.host.answer = SessionHost::Ignored;
        MessageCapture log(MessageCapture::PassOn);
        QTest::ignoreMessage(QtDebugMsg, "The message is ignored!");
        m_fixture.connectDevice();

        // The data held back while two more frames arrive.
        QTRY_VERIFY_WITH_TIMEOUT(log.contains("^The message is ignored!$"), SessionFixture::WaitMs);
        const int framesAtRefusal = m_fixture.sessionInstrument->framesSent();
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.sessionInstrument->framesSent() >= framesAtRefusal + 2,
                                 SessionFixture::WaitMs);
        // Put again with every configuration that completes, never answered.
        for (const RecordingSessionHost::Message &question : m_fixture.host.questions)
            QCOMPARE(question.text, QString(AutoPrintQuestion));
        QVERIFY(log.contains("^autoPrintState: +true$"));
        QVERIFY(log.contains("^syncMeasure: +0$"));
        QVERIFY(log.contains("^measureWindow: +0$"));
        QCOMPARE(ended.count(), 0);
        QCOMPARE(session->configMask(), T830Object::ConfigCompleteMask);
        QCOMPARE(session->frameCount(), 0);
        QCOMPARE(resetCommands(m_fixture.instrument->commands()), QStringList());
    }

    // The connection dialog's selection names the device this slot shows.
    void switchingTheShownDevice()
    {
        const QString modelBefore = currentModelName();
        // The host outlives the session, which tells it its end.
        connectwidgetForm dialog;
        RecordingSessionHost host;
        T830Object session(nullptr, 2);
        QSignalSpy shown(GPowerAnalyzer::instance(), &GPowerAnalyzer::sigDeviceConnected);
        session.switchCurrentDevice(1);
        QCOMPARE(shown.count(), 0);

        host.dialog = &dialog;
        session.setHost(&host);
        currentModelName() = "R9-04";
        dialog.setDeviceConnected(1, true);
        currentModelName() = "Orbit55";
        session.switchCurrentDevice(0);
        session.switchCurrentDevice(2);
        QCOMPARE(shown.count(), 0);
        QCOMPARE(currentModelName(), QString("Orbit55"));

        session.switchCurrentDevice(1);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.first().first().toString(), QString("R9-04"));
        QCOMPARE(currentModelName(), QString("R9-04"));
        currentModelName() = modelBefore;
    }

    // The seconds since the last update count only in the modes 5, 6, 7 and 14;
    // every published frame sets them back to 0.
    void secondsSinceTheLastUpdate_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("counts");
        QTest::newRow("5") << 5 << true;
        QTest::newRow("6") << 6 << true;
        QTest::newRow("7") << 7 << true;
        QTest::newRow("14") << 14 << true;
        QTest::newRow("1") << 1 << false;
        QTest::newRow("13") << 13 << false;
    }
    void secondsSinceTheLastUpdate()
    {
        QFETCH(int, mode);
        QFETCH(bool, counts);
        constexpr int waitMs = 10 * T830Object::SecondsTimerIntervalMs;
        T830Object session(nullptr, 2);
        QSignalSpy shown(&session, &T830Object::sigSecondsSinceUpdate);
        auto lastShown = [&] { return shown.isEmpty() ? QString() : shown.last().first().toString(); };

        session.onRateTimeOut();
        session.onRateTimeOut();
        QCOMPARE(lastShown(), QString(" 2s"));
        session.setMeasureMode(mode);
        QCOMPARE(lastShown(), QString(" 0s"));
        session.onRateTimeOut();
        QCOMPARE(lastShown(), QString(" 1s"));
        emit GglobalDataTable::instance()->sigDataUpdated();
        QCOMPARE(lastShown(), QString(" 0s"));
        shown.clear();
        if (counts) {
            QVERIFY(shown.wait(waitMs));
            QCOMPARE(lastShown(), QString(" 1s"));
            QVERIFY(shown.wait(waitMs));
            QCOMPARE(lastShown(), QString(" 2s"));
            // Leaving the mode stops the count.
            session.setMeasureMode(1);
            shown.clear();
        }
        // No second passes on its own: a tick would come within the interval.
        QVERIFY(!shown.wait(T830Object::SecondsTimerIntervalMs + T830Object::SecondsTimerIntervalMs / 2));
    }

    // Frames in a counting mode set the count back without starting its
    // timer anew (a start registers the timer: an allocation per frame).
    void framesInACountingModeAllocateNothing()
    {
#if defined(ZENTO_COUNTS_ALLOCATIONS)
        if (!allocationCounterSeesMalloc())
            QSKIP("allocations through malloc are not counted in this build");
        T830Object session(nullptr, 2);
        session.setMeasureMode(MM_FFT);
        emit GglobalDataTable::instance()->sigDataUpdated();
        const long before = allocationCount();
        for (int frame = 0; frame < 20; ++frame)
            emit GglobalDataTable::instance()->sigDataUpdated();
        QCOMPARE(allocationCount() - before, 0L);
#else
        QSKIP("allocations are counted in builds with the benchmarks");
#endif
    }

    void requestIntervalFollowsTheUpdateRate_data()
    {
        QTest::addColumn<QVariant>("autoRate");
        QTest::addColumn<QVariant>("rate");
        QTest::addColumn<int>("interval");
        QTest::newRow("default 500") << QVariant() << QVariant() << 1000;
        QTest::newRow("auto") << QVariant(true) << QVariant(5000) << 1000;
        QTest::newRow("999") << QVariant(false) << QVariant(999) << 1000;
        QTest::newRow("1000") << QVariant(false) << QVariant(1000) << 300;
        QTest::newRow("20000") << QVariant() << QVariant(20000) << 300;
    }
    void requestIntervalFollowsTheUpdateRate()
    {
        QFETCH(QVariant, autoRate);
        QFETCH(QVariant, rate);
        QFETCH(int, interval);
        m_settings->load();
        if (autoRate.isValid())
            m_settings->setValue("SYS/UPDATERATE_AUTO", autoRate);
        if (rate.isValid())
            m_settings->setValue("sys/updaterate", rate);
        QCOMPARE(T830Object::internalOfDataRequest(), interval);
    }
};

QTEST_MAIN(TestSession)
#include "tst_session.moc"
