#include "SessionFixture.h"

#include <QFile>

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
        BoxAnswerer answerer;
        answerer.armOk();
        m_fixture.connectDevice();
        QVERIFY(ended.wait(SessionFixture::WaitMs));
        QCOMPARE(ended.first(), (QList<QVariant>{SessionFixture::SlotIndex, 0}));
        QCOMPARE(answerer.text, message);
        QVERIFY(m_fixture.session->configMask() != T830Object::ConfigCompleteMask);
        QCOMPARE(m_fixture.session->frameCount(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.instrument->commands().contains("COMM:REM 0"), SessionFixture::WaitMs);
    }

    void sessionEndsEvenWhenItsErrorBoxIsRefused()
    {
        SessionInstrument::Setup setup;
        setup.versionWord = 7;
        QVERIFY(m_fixture.start(setup));
        // Another message with the same kind of box is open already.
        MessageBoxInfo::instance()->showMessage("Busy", "version mismatch", MessageBoxInfo::Information, nullptr);
        QSignalSpy ended(m_fixture.session.get(), &T830Object::disconnected);
        m_fixture.connectDevice();
        QVERIFY(ended.wait(SessionFixture::WaitMs));
        QCOMPARE(ended.first(), (QList<QVariant>{SessionFixture::SlotIndex, 0}));
        MessageBoxInfo::instance()->hide();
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
