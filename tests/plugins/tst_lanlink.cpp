#include "MessageCapture.h"
#include "PluginFixture.h"
#include "SimulatedInstrument.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <malloc.h>

#include <algorithm>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#define ZENTO_ASAN_ALLOCATOR
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENTO_ASAN_ALLOCATOR
#endif
#endif
#ifdef ZENTO_ASAN_ALLOCATOR
// From the sanitizer runtime; not every compiler ships its header.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes the process holds on its heap right now (live blocks, not pages the
// allocator keeps for later).
qint64 heapInUse()
{
#ifdef ZENTO_ASAN_ALLOCATOR
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

constexpr quint16 CommandPort = 5026;
constexpr quint16 DataPort = 5027;
constexpr int ShortHeartbeatMs = 1000;
const QString RequestCommand = QStringLiteral(";SYST:DATA?\n;STATUS:TPYE?\n:PACKet:PUSH\n");

// The resident memory of this process, from /proc. Under AddressSanitizer the
// resident set also holds the freed blocks it keeps in quarantine and their
// shadow, so there the live heap stands in for it.
qint64 residentBytes()
{
#ifdef ZENTO_ASAN_ALLOCATOR
    return heapInUse();
#else
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * 4096 : -1;
#endif
}

} // namespace

class TestLanlink : public QObject
{
    Q_OBJECT

private:
    IODeviceInterface *m_plugin = nullptr;
    std::unique_ptr<SimulatedInstrument> m_instrument;
    std::unique_ptr<DeviceRecorder> m_recorder;
    QList<int> m_ids;

    // A fresh instrument on the fixed ports of its own loopback address.
    void startInstrument(bool listenOnDataPort = true)
    {
        m_instrument = std::make_unique<SimulatedInstrument>();
        QVERIFY(m_instrument->startOnRandomLoopback(CommandPort, DataPort, listenOnDataPort));
    }

    int connectToInstrument()
    {
        const int id = m_plugin->connectDevice({m_instrument->address().toString(), CommandPort});
        m_ids.append(id);
        return id;
    }

    // Connected, identified and with the data port open, as the program leaves it.
    int openSession()
    {
        const int id = connectToInstrument();
        if (!m_recorder->waitForState(id, IODeviceInterface::Connected))
            return 0;
        m_plugin->openDataTransform(id, QStringLiteral("COMM:REM 1\n"));
        if (!QTest::qWaitFor([&] { return m_instrument->commands().contains(QLatin1String("COMM:REM 1")); }))
            return 0;
        return id;
    }

private slots:
    void initTestCase()
    {
        qputenv("ZENTO_TEST_HEARTBEAT_MS", QByteArray::number(ShortHeartbeatMs));
        QString error;
        m_plugin = loadDevicePlugin(QStringLiteral("Lanlink"), &error);
        QVERIFY2(m_plugin, qPrintable(error));
        QCOMPARE(m_plugin->type(), IODeviceInterface::TcpType);
    }

    void init()
    {
        m_recorder = std::make_unique<DeviceRecorder>(m_plugin);
        startInstrument();
    }

    void disconnectFromInstrument(int id)
    {
        m_plugin->disconnectDevice(id);
        m_ids.removeAll(id);
    }

    void cleanup()
    {
        for (int id : qAsConst(m_ids))
            m_plugin->disconnectDevice(id);
        m_ids.clear();
        const bool linksEnded = waitForLinkThreadsToEnd(LinkThreadsEndMs);
        m_recorder.reset();
        m_instrument.reset();
        QVERIFY2(linksEnded, "a link's transfer thread did not end");
    }

    void connectsAndIdentifiesTheInstrument()
    {
        const int id = connectToInstrument();
        QCOMPARE(id, 1); // the first device of the TCP/IP plug-in
        QVERIFY(m_recorder->waitForState(id, IODeviceInterface::Connected));
        QCOMPARE(m_plugin->connectState(id), IODeviceInterface::Connected);

        QCOMPARE(m_plugin->write(id, "*IDN?\n"), 6);
        const QByteArray reply = m_plugin->read(id, -1);
        QCOMPARE(reply, SimulatorPackets::identityReply({}));
        QCOMPARE(m_instrument->receivedBytes(), QByteArray("*IDN?\n"));
    }

    void repeatedRequestsShareOneDevice()
    {
        const QString address = m_instrument->address().toString();
        const int first = connectToInstrument();
        QCOMPARE(m_plugin->connectDevice({address, CommandPort}), first);
        const int other = m_plugin->connectDevice({address, 80});
        m_ids.append(other);
        QVERIFY(other > first);
        QCOMPARE(other >> IODeviceInterface::DeviceIdTypeShift, int(IODeviceInterface::TcpType));
        // Whatever port was asked for, both devices use the instrument's command port.
        QVERIFY(m_recorder->waitForState(other, IODeviceInterface::Connected));
        QTRY_COMPARE(m_instrument->commandConnectionCount(), 2);
    }

    void writesCommandsByteExact()
    {
        const int id = connectToInstrument();
        QVERIFY(m_recorder->waitForState(id, IODeviceInterface::Connected));
        const QByteArray command = "DISPlay:MODE IECHarm\n:NUMeric:FORMat VALue;";
        QCOMPARE(m_plugin->writeAsync(id, command, false), command.size());
        QTRY_COMPARE(m_instrument->receivedBytes(), command);
        QCOMPARE(m_instrument->commands(), (QStringList{"DISPlay:MODE IECHarm", ":NUMeric:FORMat VALue"}));
    }

    void readReturnsEveryAnswerThatArrived()
    {
        const int id = connectToInstrument();
        QVERIFY(m_recorder->waitForState(id, IODeviceInterface::Connected));
        // The instrument writes both answers at once after the second query, so they
        // have arrived together when the read finds the first.
        const QByteArray identity = SimulatorPackets::identityReply({});
        auto queries = std::make_shared<QAtomicInt>(0);
        m_instrument->setHandler(QStringLiteral("*IDN?"), [queries, identity](const QString &) {
            return queries->fetchAndAddOrdered(1) == 0 ? SimulatorReply{} : SimulatorReply{identity + identity, {}};
        });
        m_plugin->writeAsync(id, "*IDN?\n*IDN?\n", false);
        QTRY_COMPARE(m_instrument->commands().size(), 2);
        QCOMPARE(m_plugin->read(id, -1), identity + identity);
        // Nothing more arrives: the read gives up with nothing.
        QCOMPARE(m_plugin->read(id, -1), QByteArray());
    }

    void receivesPacketsOnTheDataPort()
    {
        const int id = openSession();
        QVERIFY(id);
        QCOMPARE(m_instrument->dataConnectionCount(), 1);
        // The data port is open before the command that follows it is sent.
        QCOMPARE(m_instrument->commands(), QStringList{"COMM:REM 1"});

        const QByteArray small = SimulatorPackets::statusPacket(3, "status");
        const QByteArray large = SimulatorPackets::dataPacket(1, 0, SimulatorPackets::patternPayload(3 * 1024 * 1024, 4));
        const QByteArray unchecked = SimulatorPackets::packet(4, 2, 0, "abc", 9, false);
        m_instrument->sendPacket(small);
        m_instrument->sendRaw("text outside packets" + large.left(1000));
        m_instrument->sendRaw(large.mid(1000) + unchecked);
        QTRY_COMPARE(m_recorder->packetsOf(id).size(), 3);
        QCOMPARE(m_recorder->packetsOf(id), (QList<QByteArray>{small, large, unchecked}));
    }

    // A sender that lags: the stream arrives in pieces cut anywhere (inside
    // a header, inside a payload, at the data socket's buffer size and
    // around it, far beyond it), each piece sent only once every packet
    // before its start has arrived. So a piece that is not noticed, or bytes
    // left unread in the kernel or in a buffer, stall the stream for good
    // and fail the wait.
    void piecesCutAnywhereArriveAsTheyCome_data()
    {
        QTest::addColumn<QList<int>>("pieces");
        constexpr int SocketBuffer = 16 * 1024;
        constexpr int Read = 64 * 1024;
        QTest::newRow("whole") << QList<int>{};
        QTest::newRow("inside the first header") << QList<int>{1, 29, 29, 1};
        QTest::newRow("at the socket's buffer and around it")
            << QList<int>{SocketBuffer, SocketBuffer - 1, 1, SocketBuffer + 1, SocketBuffer};
        QTest::newRow("a read's worth and one byte") << QList<int>{Read + 1, 1, Read - 1, 3 * Read};
        QTest::newRow("bursts") << QList<int>{70000, 130, 250000, 7, 90000, 400000};
        QList<int> bytes;
        for (int i = 0; i < 40; ++i)
            bytes << 1 + (i * 7919) % 5000;
        QTest::newRow("trickle") << bytes;
    }

    void piecesCutAnywhereArriveAsTheyCome()
    {
        QFETCH(QList<int>, pieces);
        const int id = openSession();
        QVERIFY(id);
        QList<QByteArray> sent;
        QList<int> ends;
        QByteArray stream;
        for (int i = 0; i < 60; ++i) {
            const int payload = i % 10 == 3 ? 200000 : i % 4 == 1 ? 24016 : 60 + 37 * i;
            sent << SimulatorPackets::dataPacket(1 + i, 1, SimulatorPackets::patternPayload(payload, i), i);
            stream += sent.last();
            ends << stream.size();
        }
        pieces << stream.size();
        int at = 0;
        for (int piece : qAsConst(pieces)) {
            const int size = qMin(piece, stream.size() - at);
            if (size <= 0)
                break;
            m_instrument->sendRaw(stream.mid(at, size));
            at += size;
            const int whole = int(std::upper_bound(ends.begin(), ends.end(), at) - ends.begin());
            QTRY_COMPARE_WITH_TIMEOUT(m_recorder->packetsOf(id).size(), whole, 10000);
        }
        QCOMPARE(m_recorder->packetsOf(id), sent);
    }

    // A hostile flood of end-of-frame packets while the receiving thread
    // stalls: the link stops taking bytes instead of queueing them, every
    // packet still arrives, memory stays bounded and events keep flowing.
    void floodIsHeldBackWhileTheReceiverLags()
    {
        constexpr qint64 FloodPackets = 500000;
        constexpr int StallMs = 1500;
        // Kernel buffers of both ends, the data socket's buffer and the batches
        // in flight stay well under this; the flood is several times larger.
        constexpr qint64 MaxTakenDuringStall = 16 * 1024 * 1024;
        constexpr qint64 MaxMemoryGrowth = 64 * 1024 * 1024;
        constexpr qint64 MaxTickGapMs = 1000;

        const int id = openSession();
        QVERIFY(id);
        const QByteArray endOfFrame = SimulatorPackets::dataPacket(4096, 0, SimulatorPackets::patternPayload(8), 7);
        QVERIFY(FloodPackets * endOfFrame.size() > 2 * MaxTakenDuringStall);
        // The recorder would keep every packet: count them instead.
        m_recorder.reset();

        qint64 received = 0;
        bool bytesIntact = true;
        qint64 takenDuringStall = -1;
        QElapsedTimer sinceTick;
        QObject receiver;
        connect(m_plugin, &IODeviceInterface::packetReceived, &receiver, [&](int, const QByteArray &packet) {
            bytesIntact = bytesIntact && packet == endOfFrame;
            if (received++ == 0) {
                // The stimulus, not a wait: the receiving thread is busy for a while.
                QThread::msleep(StallMs);
                takenDuringStall = m_instrument->streamedBytes();
                sinceTick.restart();
            }
        });

        const qint64 baseline = residentBytes();
        qint64 peak = baseline;
        qint64 longestGapMs = 0;
        QTimer ticker;
        ticker.setInterval(10);
        connect(&ticker, &QTimer::timeout, &receiver, [&] {
            // Gaps after the stall: the events the flood left behind.
            if (takenDuringStall >= 0)
                longestGapMs = qMax(longestGapMs, sinceTick.elapsed());
            sinceTick.restart();
            peak = qMax(peak, residentBytes());
        });
        sinceTick.start();
        ticker.start();

        m_instrument->streamRepeated(endOfFrame, FloodPackets);
        QTRY_COMPARE_WITH_TIMEOUT(received, FloodPackets, 60000);
        QVERIFY(bytesIntact);
        QVERIFY2(takenDuringStall < MaxTakenDuringStall, qPrintable(QString::number(takenDuringStall)));
        QVERIFY2(peak - baseline < MaxMemoryGrowth, qPrintable(QString::number(peak - baseline)));
        QVERIFY2(longestGapMs < MaxTickGapMs, qPrintable(QString::number(longestGapMs)));
    }

    void disconnectLeavesRemoteMode()
    {
        const int id = openSession();
        QVERIFY(id);
        disconnectFromInstrument(id);
        QTRY_VERIFY(m_instrument->receivedBytes().endsWith("COMM:REM 0\n"));
        QTRY_COMPARE(m_instrument->commandConnectionCount(), 0);
        QTRY_COMPARE(m_instrument->dataConnectionCount(), 0);
        QCOMPARE(m_plugin->connectState(id), IODeviceInterface::Unconnected);

        // The same parameters make a new device with a new id.
        QVERIFY(connectToInstrument() > id);
    }

    void requestRunsUntilTheHeartbeatTimesOut()
    {
        const int id = openSession();
        QVERIFY(id);
        m_plugin->startRequestData(id, 50, RequestCommand);
        QVERIFY(m_recorder->waitForState(id, IODeviceInterface::HeartbeatTimeout));
        QVERIFY(m_instrument->commands().contains(QLatin1String(":PACKet:PUSH")));

        // The request stopped with the heartbeat: a mark written after it follows
        // every request sent before, and no request follows the mark.
        m_plugin->writeAsync(id, ":MARK\n", false);
        QTRY_VERIFY(m_instrument->commands().contains(QStringLiteral(":MARK")));
        const auto requestAfterMark = [this] {
            const QStringList commands = m_instrument->commands();
            return commands.lastIndexOf(QStringLiteral("SYST:DATA?")) > commands.indexOf(QStringLiteral(":MARK"));
        };
        QVERIFY(!requestAfterMark());
        QVERIFY(!QTest::qWaitFor(requestAfterMark, 300));
        QCOMPARE(m_recorder->statesOf(id).count(IODeviceInterface::HeartbeatTimeout), 1);
    }

    void packetsKeepTheHeartbeatAlive()
    {
        m_instrument->setHandler(QStringLiteral(":PACKet:PUSH"), [](const QString &) {
            return SimulatorReply{{}, {SimulatorPackets::dataPacket(1, 0, "frame")}};
        });
        const int id = openSession();
        QVERIFY(id);
        QElapsedTimer requesting;
        requesting.start();
        m_plugin->startRequestData(id, 50, RequestCommand);
        // Two heartbeat periods with packets flowing: each packet restarts the heartbeat.
        QTRY_VERIFY_WITH_TIMEOUT(requesting.elapsed() > 2 * ShortHeartbeatMs && m_recorder->packetsOf(id).size() > 5,
                                 4 * ShortHeartbeatMs);
        QVERIFY(!m_recorder->statesOf(id).contains(IODeviceInterface::HeartbeatTimeout));
    }

    void emptyRequestCommandOnlyChangesTheInterval()
    {
        const int id = openSession();
        QVERIFY(id);
        m_plugin->startRequestData(id, 20, QString());
        const auto anythingSent = [this] { return m_instrument->commands() != QStringList{"COMM:REM 1"}; };
        QVERIFY(!QTest::qWaitFor(anythingSent, 200));

        m_instrument->setHandler(QStringLiteral(":PACKet:PUSH"), [](const QString &) {
            return SimulatorReply{{}, {SimulatorPackets::dataPacket(1, 0, "frame")}};
        });
        m_plugin->startRequestData(id, 5000, RequestCommand);
        const auto requestSent = [this] { return m_instrument->commands().contains(QStringLiteral("SYST:DATA?")); };
        QVERIFY(!QTest::qWaitFor(requestSent, 200));
        m_plugin->startRequestData(id, 20, QString());
        QTRY_VERIFY(m_instrument->commands().count(QStringLiteral("SYST:DATA?")) >= 5);
    }

    void refusedCommandPortFailsCleanly()
    {
        m_instrument->stop(); // nothing listens on this address any more
        const int id = connectToInstrument();
        QVERIFY(m_recorder->waitForState(id, IODeviceInterface::Unconnected));
        QCOMPARE(m_plugin->connectState(id), IODeviceInterface::Unconnected);
        QCOMPARE(m_recorder->statesOf(id), QList<IODeviceInterface::State>{IODeviceInterface::Unconnected});
    }

    void refusedDataPortGivesUpTheLink()
    {
        startInstrument(false);
        const int id = connectToInstrument();
        QVERIFY(m_recorder->waitForState(id, IODeviceInterface::Connected));
        m_plugin->openDataTransform(id, QStringLiteral("COMM:REM 1\n"));
        QVERIFY(m_recorder->waitForState(id, IODeviceInterface::Unconnected));
        QTRY_COMPARE(m_instrument->commands(), QStringList{"COMM:REM 0"});
    }

    void instrumentClosingTheLinkIsReported()
    {
        const int id = openSession();
        QVERIFY(id);
        m_instrument->dropConnections();
        QVERIFY(m_recorder->waitForState(id, IODeviceInterface::Unconnected));
    }

    void unknownIdsAreIgnored()
    {
        const int unknown = 0x00FFFFFF;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Id error, id =.*"));
        QCOMPARE(m_plugin->write(unknown, "*IDN?\n"), 0);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Id error, id =.*"));
        QCOMPARE(m_plugin->read(unknown, -1), QByteArray());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Id error, id =.*"));
        QCOMPARE(m_plugin->writeAsync(unknown, "x", true), 0);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Id error, id =.*"));
        QCOMPARE(m_plugin->connectState(unknown), IODeviceInterface::Unconnected);
    }

    // The log line format needs file, line and function; plug-ins must keep
    // them in release builds too.
    void pluginWarningsCarryTheirSourceLocation()
    {
        MessageCapture capture;
        QCOMPARE(m_plugin->write(0x00FFFFFF, "*IDN?\n"), 0);
        const QList<CapturedMessage> lines = capture.containing(QStringLiteral("Id error, id = "));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().type, QtWarningMsg);
        QVERIFY2(lines.first().file.endsWith(QLatin1String("BaseDeviceManager.cpp")), qPrintable(lines.first().file));
        QVERIFY(lines.first().line > 0);
        QVERIFY2(lines.first().function.contains(QLatin1String("BaseDeviceManager::")),
                 qPrintable(lines.first().function));
    }

    // A chatty instrument writes text on the command port nobody asked for.
    // It must not pile up in the process, and it must not spoil the session:
    // also not after a display query, whose answer comes on the data port
    // and is never read from the command port.
    void unrequestedCommandTextIsDiscarded_data()
    {
        QTest::addColumn<QByteArray>("queryBefore");
        QTest::newRow("no query sent") << QByteArray();
        QTest::newRow("after a display query") << QByteArray(":BASical:DATA?\n");
    }
    void unrequestedCommandTextIsDiscarded()
    {
        QFETCH(QByteArray, queryBefore);
        m_instrument->setHandler(QStringLiteral(":PACKet:PUSH"), [](const QString &) {
            return SimulatorReply{{}, {SimulatorPackets::dataPacket(1, 0, "frame")}};
        });
        const int id = openSession();
        QVERIFY(id);
        m_plugin->startRequestData(id, 20, RequestCommand);
        QTRY_VERIFY(m_recorder->packetsOf(id).size() > 2);
        if (!queryBefore.isEmpty()) {
            QCOMPARE(m_plugin->writeAsync(id, queryBefore, false), queryBefore.size());
            QTRY_VERIFY(m_instrument->commands().contains(QString::fromLatin1(queryBefore.trimmed())));
        }

        constexpr qint64 TextSize = 50 * 1024 * 1024;
        constexpr qint64 AllowedGrowth = 4 * 1024 * 1024;
        MessageCapture capture;
        const qint64 heapBefore = heapInUse();
        m_instrument->streamTextOnCommandPort(TextSize);
        QTRY_COMPARE_WITH_TIMEOUT(m_instrument->streamLeft(), 0, 60000);
        // The link has taken the whole text once it has reported it.
        QTRY_VERIFY_WITH_TIMEOUT(!capture.containing(QStringLiteral("Discarded unrequested text")).isEmpty(), 60000);
        const qint64 growth = heapInUse() - heapBefore;
        QVERIFY2(growth < AllowedGrowth, qPrintable(QStringLiteral("heap grew by %1 bytes").arg(growth)));

        // One report, by length and prefix ("unre...").
        const QList<CapturedMessage> lines = capture.containing(QStringLiteral("Discarded unrequested text"));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().text.contains(QStringLiteral("[75 6e 72 65")), qPrintable(lines.first().text));
        QVERIFY(lines.first().text.size() < 200);

        // The session goes on: packets keep coming, and a query gets its own answer only.
        const int packets = m_recorder->packetsOf(id).size();
        QTRY_VERIFY(m_recorder->packetsOf(id).size() > packets + 2);
        QCOMPARE(m_plugin->write(id, "*IDN?\n"), 6);
        QCOMPARE(m_plugin->read(id, -1), SimulatorPackets::identityReply({}));
        QCOMPARE(m_plugin->connectState(id), IODeviceInterface::Connected);
    }

    void longCommandIsLoggedByLengthAndPrefix()
    {
        const int id = connectToInstrument();
        QVERIFY(m_recorder->waitForState(id, IODeviceInterface::Connected));
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=true"));
        const auto rulesBack = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });

        QByteArray command;
        for (int item = 1; item <= 5000; ++item)
            command += ":NUMeric:NORMal:ITEM" + QByteArray::number(item) + " URMS,1,TOTal;";
        command += '\n';
        MessageCapture capture;
        QCOMPARE(m_plugin->writeAsync(id, command, false), command.size());
        QTRY_COMPARE(m_instrument->receivedBytes().size(), command.size());
        QCOMPARE(m_instrument->receivedBytes(), command);

        const QList<CapturedMessage> lines = capture.containing(QStringLiteral("Send data = "));
        QCOMPARE(lines.size(), 1);
        const CapturedMessage &line = lines.first();
        QVERIFY2(line.text.size() < 160, qPrintable(line.text.left(160)));
        QVERIFY2(line.text.contains(QStringLiteral("%1 bytes [3a 4e 55 4d").arg(command.size())), qPrintable(line.text));
        QVERIFY(line.file.endsWith(QLatin1String("TcpTransferThread.cpp")));
    }

    // Two runs on one machine keep their instruments apart by range.
    void instrumentTakesItsLoopbackAddressFromTheRange_data()
    {
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<QString>("subnet");
        QTest::newRow("whole loopback network") << QByteArray() << "127.0.0.0/8";
        QTest::newRow("a /16 net") << QByteArray("127.42.0.0/16") << "127.42.0.0/16";
        QTest::newRow("host bits given") << QByteArray("127.9.8.7/24") << "127.9.8.0/24";
        QTest::newRow("outside loopback") << QByteArray("10.0.0.0/8") << QString();
        QTest::newRow("wider than loopback") << QByteArray("127.0.0.0/4") << QString();
        QTest::newRow("no subnet") << QByteArray("loopback") << QString();
    }

    void instrumentTakesItsLoopbackAddressFromTheRange()
    {
        QFETCH(QByteArray, range);
        QFETCH(QString, subnet);
        const QByteArray before = qgetenv(SimulatedInstrument::LoopbackRangeVariable);
        const auto restore = qScopeGuard([&before] {
            if (before.isEmpty())
                qunsetenv(SimulatedInstrument::LoopbackRangeVariable);
            else
                qputenv(SimulatedInstrument::LoopbackRangeVariable, before);
        });
        if (range.isEmpty())
            qunsetenv(SimulatedInstrument::LoopbackRangeVariable);
        else
            qputenv(SimulatedInstrument::LoopbackRangeVariable, range);

        SimulatedInstrument instrument;
        if (subnet.isEmpty()) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ZENTO_TEST_LOOPBACK_RANGE=.* is no subnet"));
            QVERIFY(!instrument.startOnRandomLoopback(0, 0));
            return;
        }
        for (int start = 0; start < 8; ++start) {
            QVERIFY(instrument.startOnRandomLoopback(0, 0));
            const QHostAddress address = instrument.address();
            QVERIFY2(address.isInSubnet(QHostAddress::parseSubnet(subnet)), qPrintable(address.toString()));
            const quint32 lastByte = address.toIPv4Address() & 0xFF;
            QVERIFY(lastByte != 0 && lastByte != 0xFF);
            QVERIFY(address != QHostAddress(QHostAddress::LocalHost));
            instrument.stop();
        }
    }
};

QTEST_GUILESS_MAIN(TestLanlink)
#include "tst_lanlink.moc"
