/*
 * Drives ConnectManager against a SimulatedInstrument on a loopback address and checks both ends:
 * what the manager reports, and what the instrument received. Each test function and data row gets
 * a fresh instrument from init(), and cleanup() drops it again. Tests that need a connection go
 * through connectAndWait(), which starts an attempt, waits for a state report and returns an
 * Outcome to compare. What the instrument sees arrives later than the call that caused it, so
 * those checks poll with a time limit where they depend on new traffic.
 */
#include "ConnectManager.h"
#include "SimulatedInstrument.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// QSignalSpy stores signal arguments in QVariants, so the pointer type must be known to the
// meta-type system; initTestCase() registers it at run time as well.
Q_DECLARE_METATYPE(IODeviceInterface *)

namespace {
constexpr quint16 CommandPort = 5026;
constexpr quint16 DataPort = 5027;
// Kept far below WaitMs, so that the failed attempt in refusedConnectionTimesOut() is reported
// long before the spy stops waiting.
constexpr int ShortConnectTimeoutMs = 500;
// An upper limit and not a delay: the waits return as soon as their condition holds.
constexpr int WaitMs = 15000;
} // namespace

class TestConnectManager : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SimulatedInstrument> m_instrument;

    // The outcome of one connection attempt: the states reported and whether
    // the instrument was handed on.
    struct Outcome
    {
        // States reported for TcpType, in order, kept as int so that tests can compare them with a
        // plain QList<int>.
        QList<int> states;
        // 0 means nothing was handed on and -2 that the id differs from the one connectTcp()
        // returned; otherwise it is that id.
        int handedOverId = 0;
    };

    // The spies are attached before connectTcp(), so an early signal is recorded too. A negative
    // id, or no report within WaitMs, gives an Outcome with no states, which fails the callers'
    // comparisons.
    static Outcome connectAndWait(ConnectManager &manager, const QString &address)
    {
        QSignalSpy states(&manager, &ConnectManager::connectStateChanged);
        QSignalSpy handed(&manager, &ConnectManager::deviceConnected);
        const int id = manager.connectTcp(address, CommandPort);
        Outcome outcome;
        // wait() needs a report that arrives after it is called, so this counts on the state
        // coming through the event loop and not from inside connectTcp().
        if (id < 0 || !states.wait(WaitMs))
            return outcome;
        // The spy is itself a list; qAsConst keeps the loop from detaching, that is copying, it.
        for (const QList<QVariant> &args : qAsConst(states)) {
            if (args.at(0).value<IODeviceInterface::Type>() == IODeviceInterface::TcpType)
                outcome.states << int(args.at(1).value<IODeviceInterface::State>());
        }
        if (!handed.isEmpty()) {
            outcome.handedOverId = handed.first().at(1).toInt();
            if (outcome.handedOverId != id)
                outcome.handedOverId = -2;
        }
        return outcome;
    }

    QString instrumentAddress() const { return m_instrument->address().toString(); }

private slots:
    void initTestCase()
    {
        // Must run before the first spy is created, which is why it sits in initTestCase() and not
        // in a single test.
        qRegisterMetaType<IODeviceInterface *>();
        IODeviceInterface::registerMetaTypes();
    }

    void init()
    {
        // Runs before each data row too, so no command log or identity reply carries over. If the
        // start fails, Qt Test leaves out the test function for that row.
        m_instrument.reset(new SimulatedInstrument);
        QVERIFY(m_instrument->startOnRandomLoopback(CommandPort, DataPort));
    }

    // The tests' local managers are gone by now, as they end with the test function. Resetting is
    // harmless where the test has already dropped the instrument.
    void cleanup() { m_instrument.reset(); }

    void skipsLibrariesThatAreNoPlugins()
    {
        QTemporaryDir folder;
        const QString lanlink = ConnectManager::defaultPluginFolder() + "/libLanlink.so";
        QVERIFY(QFile::copy(lanlink, folder.filePath("libLanlink.so")));
        QFile junk(folder.filePath("libjunk.so"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a library");
        // Closing flushes the text to disk, so the manager meets a file with content when it scans
        // the folder.
        junk.close();
        QVERIFY(QFile::copy(QStringLiteral(ZENTO_UNRELATED_LIBRARY), folder.filePath("libunrelated.so")));

        // Declared after the folder and therefore destroyed before it, so the manager is gone when
        // the directory is deleted.
        ConnectManager manager(folder.path());
        QCOMPARE(manager.deviceTypes(), QList<IODeviceInterface::Type>{IODeviceInterface::TcpType});
        QCOMPARE(manager.currentDevice()->type(), IODeviceInterface::TcpType);
    }

    void withoutPluginsNothingStarts()
    {
        ConnectManager manager(QDir::tempPath() + "/no-such-zento-plugin-folder");
        QVERIFY(manager.deviceTypes().isEmpty());
        QVERIFY(!manager.currentDevice());
        QCOMPARE(manager.connectTcp(instrumentAddress(), CommandPort), -1);
        QCOMPARE(manager.connectGpib(5), -1);
        QCOMPARE(manager.connectUsb("1234"), -1);
        // 0 is also what a send over a live connection returns, so the return value does not show
        // whether anything was sent.
        QCOMPARE(manager.sendCommand("*RST\n"), 0);
        QCOMPARE(m_instrument->commandConnectionCount(), 0);
    }

    void identifiesTheInstrument_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("version");

        // The reply splits at the commas into "TESSIVON", " R9-08", " 9R0A00001" and " 1.02.03\n".
        // The second field is the model and keeps its leading blank; the fourth is the version and
        // is trimmed.
        QTest::newRow("R9") << QByteArray("TESSIVON, R9-08, 9R0A00001, 1.02.03\n") << true << " R9-08" << "1.02.03";
        QTest::newRow("model with suffix, padded version")
            << QByteArray("TESSIVON,KVR500-3P,SN1,V2.01 \n") << true << "KVR500-3P" << "V2.01";
        // For "Orbit55" the reply is "M,Orbit55,S,1\n", expecting model "Orbit55" and version "1".
        for (const char *model : {"Orbit55", "KVR600", "KVR400", "KVX700", "KVX800"})
            QTest::newRow(model) << QByteArray("M,") + model + ",S,1\n" << true << QString(model) << "1";
        QTest::newRow("foreign model") << QByteArray("M,XYZ100,S,1\n") << false << "" << "";
        QTest::newRow("case matters") << QByteArray("M,kvr500,S,1\n") << false << "" << "";
        // Four fields by commas but two with content: empty fields do not count towards the number
        // needed.
        QTest::newRow("two fields after empty ones") << QByteArray(",,R9,1\n") << false << "" << "";
        QTest::newRow("three fields") << QByteArray("M,R9,S\n") << false << "" << "";
    }
    void identifiesTheInstrument()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, accepted);
        QFETCH(QString, model);
        QFETCH(QString, version);
        m_instrument->setIdentityReply(reply);

        ConnectManager manager(ConnectManager::defaultPluginFolder());
        const Outcome outcome = connectAndWait(manager, instrumentAddress());
        QCOMPARE(outcome.states, QList<int>{accepted ? IODeviceInterface::Connected : IODeviceInterface::Unconnected});
        // A handover under a wrong id is -2 and so fails the accepted rows as well.
        QCOMPARE(outcome.handedOverId > 0, accepted);
        QCOMPARE(manager.modelName(), model);
        QCOMPARE(manager.version(), version);
        QVERIFY(m_instrument->commands().contains("*IDN?"));
        // A refusal must also close the TCP connection, which the instrument notices a little
        // later.
        if (!accepted)
            QTRY_COMPARE_WITH_TIMEOUT(m_instrument->commandConnectionCount(), 0, WaitMs);
    }

    void refusedModelKeepsTheLastAcceptedIdentity()
    {
        ConnectManager manager(ConnectManager::defaultPluginFolder());
        QCOMPARE(connectAndWait(manager, instrumentAddress()).states, QList<int>{IODeviceInterface::Connected});
        const QString model = manager.modelName();
        manager.currentDevice()->disconnectDevice(manager.currentId());
        // Waits until the first connection is gone at the instrument, so that the second attempt
        // is the one being tested.
        QTRY_COMPARE_WITH_TIMEOUT(m_instrument->commandConnectionCount(), 0, WaitMs);

        // Well formed with four fields, so the model name is what gets it refused; its version 9.9
        // must not replace the old one either.
        m_instrument->setIdentityReply("M,XYZ100,S,9.9\n");
        QCOMPARE(connectAndWait(manager, instrumentAddress()).states, QList<int>{IODeviceInterface::Unconnected});
        QCOMPARE(manager.modelName(), model);
        QCOMPARE(manager.version(), QString("1.02.03"));
    }

    void silentInstrumentIsRefused()
    {
        m_instrument->setIdentityReply(QByteArray());
        ConnectManager manager(ConnectManager::defaultPluginFolder());
        const Outcome outcome = connectAndWait(manager, instrumentAddress());
        QCOMPARE(outcome.states, QList<int>{IODeviceInterface::Unconnected});
        QCOMPARE(outcome.handedOverId, 0);
        // Asked twice before giving up.
        QCOMPARE(m_instrument->commands().count("*IDN?"), 2);
    }

    void refusedConnectionTimesOut()
    {
        // Read before the reset, because instrumentAddress() dereferences the instrument.
        const QString address = instrumentAddress();
        m_instrument.reset();
        ConnectManager manager(ConnectManager::defaultPluginFolder());
        manager.setConnectTimeout(ShortConnectTimeoutMs);
        QElapsedTimer clock;
        clock.start();
        const Outcome outcome = connectAndWait(manager, address);
        QCOMPARE(outcome.states, QList<int>{IODeviceInterface::Unconnected});
        // Checks that the attempt lasts for the set time instead of ending at once: at least 500 -
        // 50 = 450 ms, the 50 ms allowing for timers that fire early.
        QVERIFY(clock.elapsed() >= ShortConnectTimeoutMs - 50);
        QCOMPARE(outcome.handedOverId, 0);
    }

    void commandsArriveByteForByte()
    {
        ConnectManager manager(ConnectManager::defaultPluginFolder());
        QCOMPARE(connectAndWait(manager, instrumentAddress()).states, QList<int>{IODeviceInterface::Connected});
        // Drops the identification query, so that the log holds just the bytes sent below.
        m_instrument->clearLog();

        // Each of the two escaped characters is one byte in Latin-1 but two in UTF-8, so a wrong
        // encoding changes the bytes received.
        const QString latin1Text = QStringLiteral("SYST:COMM:NAME \"Pr\u00FCfstand 5\u00B5\"\n");
        // The length is given because the data starts with a zero byte, at which a plain C string
        // would end: 3 bytes, ";CONF?" with 6 and the newline make 10.
        const QByteArray raw("\x00\x01\xFF;CONF?\n", 10);
        QCOMPARE(manager.sendCommand("DISPlay:MODE IECHarm\n"), 0);
        QCOMPARE(manager.sendCommand(latin1Text), 0);
        QCOMPARE(manager.sendBytes(raw), 0);

        const QByteArray expected = QByteArray("DISPlay:MODE IECHarm\n") + latin1Text.toLatin1() + raw;
        QTRY_COMPARE_WITH_TIMEOUT(m_instrument->receivedBytes(), expected, WaitMs);
    }

    // The simulated instrument ends the protocol's unterminated commands at
    // their text, also when they come in pieces.
    void unterminatedCommandsEndAtTheirText_data()
    {
        // Each list element goes out in its own sendBytes() call. Every row ends with *CLS, which
        // the test uses as its end mark.
        QTest::addColumn<QList<QByteArray>>("writes");
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("start, then a command") << QList<QByteArray>{":CBCycle:STARt*CLS\n"}
                                               << QStringList{":CBCycle:STARt", "*CLS"};
        QTest::newRow("reset and start") << QList<QByteArray>{":CBCycle:RESet:CBCycle:STARt;*CLS\n"}
                                         << QStringList{":CBCycle:RESet", ":CBCycle:STARt", "*CLS"};
        QTest::newRow("in pieces") << QList<QByteArray>{":CBCycle:ST", "ARt", ":CBCycle:R", "ESet *CLS\n"}
                                   << QStringList{":CBCycle:STARt", ":CBCycle:RESet", "*CLS"};
        QTest::newRow("after a separator") << QList<QByteArray>{"DISP;:CBCycle:RESet\n*CLS\n"}
                                           << QStringList{"DISP", ":CBCycle:RESet", "*CLS"};
    }
    void unterminatedCommandsEndAtTheirText()
    {
        QFETCH(QList<QByteArray>, writes);
        QFETCH(QStringList, commands);
        ConnectManager manager(ConnectManager::defaultPluginFolder());
        QCOMPARE(connectAndWait(manager, instrumentAddress()).states, QList<int>{IODeviceInterface::Connected});
        m_instrument->clearLog();
        for (const QByteArray &bytes : writes)
            QCOMPARE(manager.sendBytes(bytes), 0);
        // Commands are logged in order, so once *CLS is there the ones before it have been split
        // and the whole list can be compared.
        QTRY_VERIFY_WITH_TIMEOUT(m_instrument->commands().contains(QStringLiteral("*CLS")), WaitMs);
        QCOMPARE(m_instrument->commands(), commands);
    }

    void staleStateReportsAreIgnored()
    {
        ConnectManager manager(ConnectManager::defaultPluginFolder());
        QCOMPARE(connectAndWait(manager, instrumentAddress()).states, QList<int>{IODeviceInterface::Connected});
        QSignalSpy states(&manager, &ConnectManager::connectStateChanged);
        // An id other than the current one stands for an attempt that has been replaced. The spy
        // is created after connecting, so it holds nothing but what this call causes.
        manager.onConnectStateChanged(manager.currentId() - 1, IODeviceInterface::Unconnected);
        QVERIFY(states.isEmpty());
    }

    // Last: the other cases' managers share the plug-in root objects.
    void loadsThePluginsBesideTheProgram()
    {
        // The shared instance, where the other cases use local managers. Qt Test runs the slots in
        // order of declaration, so this one has to stay at the end of the class.
        ConnectManager *manager = ConnectManager::instance();
        QVERIFY(manager->deviceTypes().contains(IODeviceInterface::TcpType));
        QVERIFY(manager->currentDevice());
        QCOMPARE(manager->currentDevice()->type(), IODeviceInterface::TcpType);
    }
};

QTEST_GUILESS_MAIN(TestConnectManager)
#include "tst_connectmanager.moc"
