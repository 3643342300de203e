#include "ArrivingBytes.h"
#include "BatchSpy.h"
#include "DataTransferThread.h"
#include "MessageCapture.h"
#include "PacketFramer.h"
#include "SimulatorPackets.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <cstring>

#include <algorithm>
#include <array>
#include <set>

#ifdef ZENTO_COUNTS_ALLOCATIONS
#include "AllocationCounter.h"
#endif

using namespace PacketFormat;
using Chunks = QList<QByteArray>;

Q_DECLARE_METATYPE(Chunks)

namespace {

constexpr int ShortHeartbeatMs = 600;
const QString QuietFramingRules = QStringLiteral("zento.plugins.framing.warning=false");

// A worker without a link: bytes are fed in by hand, requests are counted.
class FedWorker : public DataTransferThread
{
public:
    using DataTransferThread::appendReceived;
    using DataTransferThread::canReceive;
    // As the TCP worker reads: a read's worth of room asked for, fewer bytes read into it.
    void readInto(const char *bytes, qint64 count, qint64 room)
    {
        std::memcpy(m_framer.appendSpace(room), bytes, size_t(count));
        m_framer.commitAppended(count);
    }
    bool requestRunning() const { return m_requestTimer && m_requestTimer->isActive(); }
    bool heartbeatRunning() const { return m_heartbeatTimer && m_heartbeatTimer->isActive(); }
    int requestInterval() const { return m_requestTimer ? m_requestTimer->interval() : -1; }
    void onSendData(const QByteArray &byteArray, bool isRequest) override
    {
        if (isRequest)
            requests.append(byteArray);
    }
    QList<QByteArray> requests;
};

} // namespace

namespace {

QByteArray packetWithLength(quint32 length, quint32 crc = UncheckedCrc)
{
    QByteArray header(HeaderSize, '\0');
    PACKET_DATA_S fields{};
    fields.magic = Magic;
    fields.type = DataPacket;
    fields.crc32 = crc;
    fields.length = length;
    writePacketHeader(fields, header.data());
    return header;
}

QByteArray withCrcField(QByteArray packet, quint32 crc)
{
    qToLittleEndian<quint32>(crc, packet.data() + CrcOffset);
    return packet;
}

struct Framed
{
    QList<QByteArray> packets;
    QByteArray text;
};

Framed frame(const Chunks &chunks)
{
    PacketFramer framer;
    Framed result;
    QByteArray packet;
    for (const QByteArray &chunk : chunks) {
        framer.append(chunk);
        while (framer.nextPacket(&packet))
            result.packets.append(packet);
    }
    result.text = framer.text();
    return result;
}

// The same chunks arriving in a device the framer reads itself, as the TCP
// worker reads its socket.
Framed frameFromDevice(const Chunks &chunks)
{
    PacketFramer framer;
    ArrivingBytes device;
    Framed result;
    QByteArray packet;
    for (const QByteArray &chunk : chunks) {
        device.arrive(chunk);
        qint64 packetSize = 0;
        while (framer.findPacketIn(&device, &packetSize)) {
            if (framer.takePacketFrom(&device, &packet, packetSize))
                result.packets.append(packet);
        }
    }
    result.text = framer.text();
    return result;
}

#ifdef ZENTO_COUNTS_ALLOCATIONS
// The allocations `counted` steps make once `warm` steps brought the code
// under test to its steady state.
template<typename Step>
long allocationsOnceWarm(int warm, int counted, const Step &step)
{
    for (int i = 0; i < warm; ++i)
        step(i);
    const long before = allocationCount();
    for (int i = 0; i < counted; ++i)
        step(i);
    return allocationCount() - before;
}
#endif

} // namespace

class TestPacketFramer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv(DataTransferThread::HeartbeatOverrideEnv, QByteArray::number(ShortHeartbeatMs));
        // Rejections are expected here by the thousand; keep the output readable.
        QLoggingCategory::setFilterRules(QuietFramingRules);
    }

    void checksumFollowsTheStandardCrc32()
    {
        QCOMPARE(calcCrc32(0, "123456789", 9), 0xCBF43926u);
        // Continuing a CRC over a second piece equals the CRC of the concatenation.
        QCOMPARE(calcCrc32(calcCrc32(0, "1234", 4), "56789", 5), 0xCBF43926u);
        QCOMPARE(calcCrc32(0, "", 0), 0u);
    }

    // Every length, start address and running value against the sum bit by
    // bit: long pieces take a faster route than short ones and their tails.
    void checksumOfAnyPieceMatchesTheBitwiseSum()
    {
        auto bitwise = [](quint32 crc, const char *data, qint64 count) {
            crc = ~crc;
            for (qint64 i = 0; i < count; ++i) {
                crc ^= quint8(data[i]);
                for (int bit = 0; bit < 8; ++bit)
                    crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
            }
            return ~crc;
        };
        const QByteArray bytes = SimulatorPackets::patternPayload(5000, 11);
        QVector<qint64> lengths;
        for (qint64 length = 0; length <= 300; ++length)
            lengths << length;
        lengths << 1023 << 1024 << 1025 << 4096 << 4931;
        for (const qint64 length : lengths) {
            for (const int start : {0, 1, 7, 15, 16, 33}) {
                for (const quint32 running : {0u, 0xFFFFFFFFu, 0x12345678u}) {
                    const char *data = bytes.constData() + start;
                    const quint32 expected = bitwise(running, data, length);
                    if (calcCrc32(running, data, length) != expected)
                        QFAIL(qPrintable(QStringLiteral("length %1 from %2 after %3").arg(length).arg(start).arg(running)));
                }
            }
        }
    }

    void checksumSamplesBothEndsOfThePayload_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("sample");

        const QByteArray big = SimulatorPackets::patternPayload(5000, 3);
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("one byte enters twice") << QByteArray("x") << QByteArray("xx");
        QTest::newRow("three bytes: first and last") << QByteArray("abc") << QByteArray("ac");
        QTest::newRow("odd length skips the middle") << QByteArray("abcde") << QByteArray("abde");
        QTest::newRow("long: first and last 1024") << big << big.left(1024) + big.right(1024);
    }

    void checksumSamplesBothEndsOfThePayload()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, sample);
        QCOMPARE(payloadChecksum(payload.constData(), quint32(payload.size())),
                 calcCrc32(0, sample.constData(), sample.size()));
    }

    // Checksums the instrument's packets carry, recorded once: a change of the
    // routine must not change a single one of them.
    void payloadChecksumMatchesKnownPackets_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("seed");
        QTest::addColumn<quint32>("checksum");

        QTest::newRow("empty") << 0 << 0 << 0x00000000u;
        QTest::newRow("one byte") << 1 << 5 << 0x5D1714ECu;
        QTest::newRow("two bytes") << 2 << 1 << 0xDC9501C5u;
        QTest::newRow("three bytes") << 3 << 2 << 0xA03032CAu;
        QTest::newRow("five bytes") << 5 << 4 << 0x139CE483u;
        QTest::newRow("readings block") << 64 << 1 << 0x84C86088u;
        QTest::newRow("just under two samples") << 2047 << 3 << 0xAD1B62F4u;
        QTest::newRow("exactly two samples") << 2048 << 6 << 0x1EA8419Bu;
        QTest::newRow("one past two samples") << 2049 << 7 << 0x426C17BDu;
        QTest::newRow("waveform block") << 12000 << 2 << 0x61AA3A5Du;
        QTest::newRow("harmonics block") << 66264 << 9 << 0xC142106Au;
    }

    void payloadChecksumMatchesKnownPackets()
    {
        QFETCH(int, size);
        QFETCH(int, seed);
        QFETCH(quint32, checksum);
        const QByteArray payload = SimulatorPackets::patternPayload(size, seed);
        QCOMPARE(payloadChecksum(payload.constData(), quint32(payload.size())), checksum);

        // The framer accepts the packet carrying it and refuses it with one bit off.
        const QByteArray packet = SimulatorPackets::dataPacket(1, 1, payload);
        QCOMPARE(readU32(packet.constData() + CrcOffset), checksum);
        QVERIFY(PacketFramer::checksumMatches(packet.constData()));
        if (checksum != UncheckedCrc)
            QVERIFY(!PacketFramer::checksumMatches(withCrcField(packet, checksum ^ 1u).constData()));
    }

    void framesTheStream_data()
    {
        QTest::addColumn<Chunks>("chunks");
        QTest::addColumn<Chunks>("packets");
        QTest::addColumn<QByteArray>("text");

        const QByteArray first = SimulatorPackets::dataPacket(7, 1, SimulatorPackets::patternPayload(300, 1), 11);
        const QByteArray second = SimulatorPackets::statusPacket(5, SimulatorPackets::patternPayload(17, 2), 12);
        const QByteArray unchecked = SimulatorPackets::packet(DataPacket, 3, 0, "payload", 13, false);
        const QByteArray empty = SimulatorPackets::packet(StatusPacket, 1, 0, QByteArray(), 14, true);
        const QByteArray oversized = packetWithLength(MaxPayloadLength + 1) + QByteArray(64, '\0');
        const QByteArray hugeLength = packetWithLength(0xFFFFFFFFu) + QByteArray(64, '\0');

        QTest::newRow("valid packet") << Chunks{first} << Chunks{first} << QByteArray();
        QTest::newRow("back to back in one read") << Chunks{first + second} << Chunks{first, second} << QByteArray();
        QTest::newRow("split in two reads") << Chunks{first.left(100), first.mid(100)} << Chunks{first} << QByteArray();
        QTest::newRow("magic split 2 + 2") << Chunks{first.left(2), first.mid(2)} << Chunks{first} << QByteArray();
        QTest::newRow("text before a packet") << Chunks{"OK\n" + first} << Chunks{first} << QByteArray("OK\n");
        QTest::newRow("text alone is complete")
            << Chunks{"TESSIVON, R9-08\n"} << Chunks{} << QByteArray("TESSIVON, R9-08\n");
        QTest::newRow("text ending in magic bytes keeps them back")
            << Chunks{"abcjj"} << Chunks{} << QByteArray("abc");
        QTest::newRow("new text starts after a packet")
            << Chunks{"old" + first + "new"} << Chunks{first} << QByteArray("new");
        // A rejected header loses its first byte; the search for the next magic
        // then starts inside it, and what lies before that magic is text.
        const QByteArray badChecksum = withCrcField(first, 0x12345678u);
        const QByteArray emptyWithChecksum = withCrcField(empty, 1);
        const QByteArray fakeHeader = withCrcField(packetWithLength(quint32(second.size())), 1);
        QTest::newRow("bad magic is text") << Chunks{"jjjk" + first.mid(4) + second} << Chunks{second}
                                           << QByteArray("jjjk" + first.mid(4));
        QTest::newRow("bad checksum is dropped")
            << Chunks{badChecksum + second} << Chunks{second} << badChecksum.mid(1);
        QTest::newRow("checksum 0 is accepted") << Chunks{unchecked} << Chunks{unchecked} << QByteArray();
        QTest::newRow("zero-length payload") << Chunks{empty} << Chunks{empty} << QByteArray();
        QTest::newRow("zero-length payload with a checksum fails")
            << Chunks{emptyWithChecksum + second} << Chunks{second} << emptyWithChecksum.mid(1);
        QTest::newRow("length over the limit") << Chunks{oversized + second} << Chunks{second} << oversized.mid(1);
        QTest::newRow("length 0xFFFFFFFF") << Chunks{hugeLength + second} << Chunks{second} << hugeLength.mid(1);
        QTest::newRow("packet inside a rejected packet is found")
            << Chunks{fakeHeader + second} << Chunks{second} << fakeHeader.mid(1);
    }

    void framesTheStream()
    {
        QFETCH(Chunks, chunks);
        QFETCH(Chunks, packets);
        QFETCH(QByteArray, text);

        const Framed framed = frame(chunks);
        QCOMPARE(framed.packets, packets);
        QCOMPARE(framed.text, text);
        const Framed read = frameFromDevice(chunks);
        QCOMPARE(read.packets, packets);
        QCOMPARE(read.text, text);
    }

    void framesAPacketSplitAtEveryByteBoundary()
    {
        const QByteArray packet = SimulatorPackets::dataPacket(9, 0, SimulatorPackets::patternPayload(2100, 5), 21);
        const QByteArray stream = "ID\n" + packet;
        for (int split = 0; split <= stream.size(); ++split) {
            for (const Framed &framed : {frame({stream.left(split), stream.mid(split)}),
                                         frameFromDevice({stream.left(split), stream.mid(split)})}) {
                QVERIFY2(framed.packets == Chunks{packet}, qPrintable(QStringLiteral("split at %1").arg(split)));
                QCOMPARE(framed.text, QByteArray("ID\n"));
            }
        }

        Chunks bytes;
        for (char c : stream)
            bytes.append(QByteArray(1, c));
        QCOMPARE(frame(bytes).packets, Chunks{packet});
        QCOMPARE(frameFromDevice(bytes).packets, Chunks{packet});
    }

    void acceptsTheLargestPayload()
    {
        const QByteArray packet = SimulatorPackets::dataPacket(1, 0, SimulatorPackets::patternPayload(int(MaxPayloadLength)));
        QCOMPARE(frame({packet.left(65536), packet.mid(65536)}).packets, Chunks{packet});
    }

    void boundsTheTextBuffer()
    {
        PacketFramer framer;
        QByteArray packet;
        const QByteArray line(4096, 'a');
        for (int i = 0; i < 300; ++i) {
            framer.append(line);
            QVERIFY(!framer.nextPacket(&packet));
        }
        QVERIFY(framer.text().size() <= PacketFramer::MaxTextSize + line.size());
    }

    // Removing one byte at a time from the front of the buffer would take hours
    // here; consuming through an offset takes well under a second.
    void resynchronisesThroughLargeGarbageInLinearTime_data()
    {
        QTest::addColumn<char>("fill");
        QTest::newRow("no magic at all") << 'x';
        QTest::newRow("a rejected header at every byte") << 'j';
    }

    void resynchronisesThroughLargeGarbageInLinearTime()
    {
        QFETCH(char, fill);
        // Garbage that runs straight into a header can form a plausible fake
        // header with it (the format cannot tell); a blank gap avoids that.
        constexpr int GarbageSize = 16 * 1024 * 1024;
        constexpr int ChunkSize = 64 * 1024;
        const QByteArray chunk(ChunkSize, fill);
        const QByteArray packet = SimulatorPackets::dataPacket(2, 0, SimulatorPackets::patternPayload(64, 9));

        PacketFramer framer;
        QByteArray found;
        QElapsedTimer clock;
        clock.start();
        for (int sent = 0; sent < GarbageSize; sent += ChunkSize) {
            framer.append(chunk);
            QVERIFY(!framer.nextPacket(&found));
        }
        framer.append(QByteArray(HeaderSize, ' ') + packet);
        QVERIFY(framer.nextPacket(&found));
        QCOMPARE(found, packet);
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
        QVERIFY(framer.pendingSize() == 0);
    }

    void workerEmitsPacketsAndKeepsTheLastOne()
    {
        // The worker's operations keep their single-buffer form for callers.
        DataTransferThread worker;
        QByteArray buffer = "xy" + SimulatorPackets::statusPacket(1, "abc");
        QVERIFY(worker.removeInvalidHead(buffer));
        QVERIFY(buffer.startsWith("jjjj"));
        QVERIFY(worker.checkPacketIsValid(buffer));
        QVERIFY(worker.dataIsFull(buffer));
        QVERIFY(!worker.dataIsFull(buffer.left(buffer.size() - 1)));
        QVERIFY(!worker.checkPacketIsValid(packetWithLength(MaxPayloadLength + 1)));
        QVERIFY(worker.checkPacketIsValid(packetWithLength(MaxPayloadLength)));
        QByteArray noMagic = "abcdefjj";
        QVERIFY(!worker.removeInvalidHead(noMagic));
        QCOMPARE(noMagic, QByteArray("jj"));
    }

    void heartbeatStopsTheRequestAndValidPacketsRestartOnlyTheHeartbeat()
    {
        FedWorker worker;
        QSignalSpy states(&worker, &DataTransferThread::stateChanged);

        // An empty command before any request only creates the timers.
        worker.onStartRequestData(20, QString());
        QVERIFY(!worker.requestRunning() && !worker.heartbeatRunning());

        worker.onStartRequestData(20, QStringLiteral(":PACKet:PUSH\n"));
        QTRY_VERIFY_WITH_TIMEOUT(worker.requests.size() >= 3, ShortHeartbeatMs / 2);
        QCOMPARE(worker.requests.first(), QByteArray(":PACKet:PUSH\n"));
        worker.onStartRequestData(35, QString());
        QCOMPARE(worker.requestInterval(), 35);
        QVERIFY(worker.requestRunning());

        QTRY_COMPARE(states.size(), 1);
        QCOMPARE(states.at(0).at(0).value<IODeviceInterface::State>(), IODeviceInterface::HeartbeatTimeout);
        QVERIFY(!worker.requestRunning());

        worker.appendReceived(SimulatorPackets::statusPacket(1, "alive"));
        worker.receivePacket();
        QVERIFY(worker.heartbeatRunning());
        QVERIFY(!worker.requestRunning());
        QTRY_COMPARE(states.size(), 2);
    }

    // One read's packets travel in one batch, in order and byte for byte; a
    // packet the read cut waits for the rest.
    void workerHandsOverEachReadInOneBatch()
    {
        FedWorker worker;
        BatchSpy spy(&worker);
        const QList<QByteArray> sent{
            SimulatorPackets::statusPacket(2, "numeric"),
            SimulatorPackets::dataPacket(6, 1, SimulatorPackets::patternPayload(66264, 1)),
            SimulatorPackets::dataPacket(1, 9, SimulatorPackets::patternPayload(64, 2)),
            SimulatorPackets::dataPacket(4096, 0, SimulatorPackets::patternPayload(8, 3), 41),
        };
        const QByteArray cut = SimulatorPackets::dataPacket(2, 1, SimulatorPackets::patternPayload(500, 4));
        QByteArray read;
        for (const QByteArray &packet : sent)
            read += packet;
        worker.appendReceived(read + cut.left(100));
        worker.receivePacket();
        QCOMPARE(spy.batches, 1);
        QCOMPARE(spy.packets, sent);

        const QByteArray rest = cut.mid(100);
        worker.appendReceived(rest.constData(), rest.size());
        worker.receivePacket();
        QCOMPARE(spy.batches, 2);
        QCOMPARE(spy.packets, sent + QList<QByteArray>{cut});
    }

    // Read from a device, a batch takes packets up to its budget (a larger
    // one alone), in order; a packet still arriving waits in the framer for
    // its rest. While every batch is out the device's bytes stay unread, and
    // they follow, in order, once one comes back.
    void workerReadsBatchesFromTheDevice()
    {
        FedWorker worker;
        QList<PacketBatch *> out;
        connect(&worker, &DataTransferThread::packetsReady, this, [&out](PacketBatch *batch) { out.append(batch); });
        constexpr qint64 Budget = 4096;
        QList<QByteArray> sent;
        QByteArray stream;
        for (int i = 0; i < 6 * PacketHandOver::BatchCount; ++i) {
            const int payload = i % 5 == 4 ? 9000 : 700 + 13 * i;
            sent.append(SimulatorPackets::dataPacket(1 + i, 1, SimulatorPackets::patternPayload(payload, i), i));
            stream += sent.last();
        }
        ArrivingBytes device;
        const int firstPart = sent.at(0).size() + sent.at(1).size() + 100;
        device.arrive(stream.left(firstPart));
        QVERIFY(worker.receiveFrom(&device, Budget));
        QCOMPARE(out.size(), 1);
        QCOMPARE(out.at(0)->size(), 2);
        QCOMPARE(device.bytesAvailable(), 0);
        // The cut packet is not handed out before its rest arrived.
        QVERIFY(!worker.receiveFrom(&device, Budget));
        QCOMPARE(out.size(), 1);

        device.arrive(stream.mid(firstPart));
        while (worker.canReceive() && device.bytesAvailable() > 0)
            QVERIFY(worker.receiveFrom(&device, Budget));
        QCOMPARE(out.size(), PacketHandOver::BatchCount);
        const qint64 unread = device.bytesAvailable();
        QVERIFY(unread > 0);
        QVERIFY(!worker.receiveFrom(&device, Budget));
        QCOMPARE(device.bytesAvailable(), unread);

        QList<QByteArray> received;
        bool withinBudget = true;
        const auto takeOut = [&] {
            for (PacketBatch *batch : qAsConst(out)) {
                qint64 bytes = 0;
                for (int i = 0; i < batch->size(); ++i) {
                    received.append(batch->at(i));
                    bytes += batch->at(i).size();
                }
                withinBudget = withinBudget && bytes - batch->at(batch->size() - 1).size() < Budget;
                worker.handOver()->release(batch);
            }
            out.clear();
        };
        takeOut();
        while (device.bytesAvailable() > 0) {
            QVERIFY(worker.receiveFrom(&device, Budget));
            takeOut();
        }
        QCOMPARE(received, sent);
        QVERIFY(withinBudget);
    }

    // While every batch is out the worker reads nothing more; what it framed
    // waits and leaves, in order, with the first batch that comes back.
    void workerWaitsWhileEveryBatchIsOut()
    {
        FedWorker worker;
        QList<PacketBatch *> out;
        connect(&worker, &DataTransferThread::packetsReady, this, [&out](PacketBatch *batch) { out.append(batch); });
        QList<QByteArray> sent;
        for (int i = 0; i < PacketHandOver::BatchCount + 2; ++i) {
            sent.append(SimulatorPackets::dataPacket(4096, 0, SimulatorPackets::patternPayload(8, i), i));
            worker.appendReceived(sent.last());
            worker.receivePacket();
        }
        QCOMPARE(out.size(), PacketHandOver::BatchCount);
        QVERIFY(!worker.canReceive());

        QList<QByteArray> received;
        PacketBatch *first = out.takeFirst();
        received.append(first->at(0));
        // Handing a batch back tells that the worker waits for it.
        QVERIFY(worker.handOver()->release(first));
        worker.resumeReceiving();
        QCOMPARE(out.size(), PacketHandOver::BatchCount);
        for (PacketBatch *batch : qAsConst(out))
            for (int i = 0; i < batch->size(); ++i)
                received.append(batch->at(i));
        QCOMPARE(received, sent);
        QVERIFY(!worker.handOver()->release(out.takeFirst()));
    }

#ifdef ZENTO_COUNTS_ALLOCATIONS
    // Frames of the instrument's packet mix, over a megabyte with its wave
    // data, in socket-sized reads that cut each frame at other places while
    // the receiver still holds a few batches: once the batches have grown to
    // the mix, framing and handing over allocate nothing.
    void steadyFramingAllocatesNothing()
    {
        if (!allocationCounterSeesMalloc())
            QSKIP("the address sanitizer owns malloc in this build");
        constexpr int ReadSize = 64 * 1024;
        const int payloadSizes[] = {64,  12000, 12000,  272,    88,     66264,  88, 6000, 192,
                                    36,  164,   24016,  256,    480000, 480000, 8,  240000};
        QByteArray frame;
        int packetsPerFrame = 0;
        for (int size : payloadSizes) {
            frame += SimulatorPackets::dataPacket(1 + packetsPerFrame, 1, SimulatorPackets::patternPayload(size, size));
            ++packetsPerFrame;
        }

        FedWorker worker;
        int packets = 0;
        constexpr int HeldBatches = 3;
        std::array<PacketBatch *, HeldBatches> held{};
        int heldCount = 0;
        connect(&worker, &DataTransferThread::packetsReady, this, [&](PacketBatch *batch) {
            packets += batch->size();
            if (heldCount == HeldBatches) {
                worker.handOver()->release(held[0]);
                std::rotate(held.begin(), held.begin() + 1, held.end());
                --heldCount;
            }
            held[std::size_t(heldCount++)] = batch;
        });
        const auto feedFrame = [&](int frameIndex) {
            const int firstRead = ReadSize - 4099 * (frameIndex % 7);
            for (int at = 0; at < frame.size();) {
                const int count = qMin(at == 0 ? firstRead : ReadSize, frame.size() - at);
                // Half the frames are read straight into the framer's buffer.
                if (frameIndex % 2)
                    worker.readInto(frame.constData() + at, count, ReadSize);
                else
                    worker.appendReceived(frame.constData() + at, count);
                worker.receivePacket();
                at += count;
            }
        };
        constexpr int WarmFrames = 40;
        constexpr int CountedFrames = 20;
        QCOMPARE(allocationsOnceWarm(WarmFrames, CountedFrames, feedFrame), 0L);
        QCOMPARE(packets, (WarmFrames + CountedFrames) * packetsPerFrame);
        for (int i = 0; i < heldCount; ++i)
            worker.handOver()->release(held[std::size_t(i)]);
    }

    // One batch filled again and again with a different run of the frame's
    // packets each time, as the link's reads cut the frames at other places
    // and the batches take turns: once it has seen the runs, filling it
    // allocates nothing, whichever run comes.
    void batchArraysServeEveryRunOfTheFrame()
    {
        if (!allocationCounterSeesMalloc())
            QSKIP("the address sanitizer owns malloc in this build");
        const QVector<int> frame{64, 24076, 220, 12060, 12060, 332, 96, 24076, 6792, 148, 224, 224, 6060,
                                 24076, 12060, 64, 316, 252, 24076, 6792, 124, 12060, 224, 220, 64};
        PacketBatch batch;
        const auto fill = [&](int round) {
            const int first = (round * 7) % frame.size();
            const int count = 3 + (round * 5) % 11;
            for (int i = 0; i < count; ++i) {
                const int size = frame.at((first + i) % frame.size());
                QByteArray *slot = batch.slotFor(size);
                slot->resize(size);
                slot->data()[size - 1] = char(i);
                batch.commit();
            }
            batch.reset();
        };
        constexpr int WarmRounds = 400;
        constexpr int CountedRounds = 200;
        QCOMPARE(allocationsOnceWarm(WarmRounds, CountedRounds, fill), 0L);
    }

    // Frames of many small packets a few bytes apart in size, as a hidden
    // copy asks for, framed into batches that take turns, each frame cut in
    // two at another place each time (where the socket's buffer ended): once
    // warm, the batches' arrays serve every packet. A batch that let a
    // packet take the array a slightly larger one needs grew another array
    // on and on.
    void batchArraysSettleForPacketsOfCloseSizes()
    {
        if (!allocationCounterSeesMalloc())
            QSKIP("the address sanitizer owns malloc in this build");
        QVector<int> sizes;
        for (int element = 0; element < 8; ++element)
            sizes << 6060 << 64 << (element % 3 == 0 ? 108 : element % 3 == 1 ? 68 : 64) << 332;
        sizes << 156 << 332 << 220 << 68 << 64 << 108 << 220 << 156 << 64 << 68;
        QByteArray frame;
        for (int size : qAsConst(sizes))
            frame += SimulatorPackets::dataPacket(1, 1, SimulatorPackets::patternPayload(size - HeaderSize, size));
        PacketFramer framer;
        std::array<PacketBatch, 4> batches;
        const auto fill = [&](int round) {
            const int cut = (round * 7) % sizes.size();
            int packet = 0;
            int offset = 0;
            for (int part = 0; part < 2; ++part) {
                PacketBatch &batch = batches[std::size_t(round + part) % batches.size()];
                const int end = part == 0 ? cut : sizes.size();
                int bytes = 0;
                for (; packet < end; ++packet)
                    bytes += sizes.at(packet);
                framer.append(frame.constData() + offset, bytes);
                offset += bytes;
                qint64 packetSize = 0;
                while (framer.findPacket(&packetSize)) {
                    framer.takePacket(batch.slotFor(packetSize), packetSize);
                    batch.commit();
                }
                batch.reset();
            }
        };
        constexpr int WarmRounds = 200;
        constexpr int CountedRounds = 200;
        QCOMPARE(allocationsOnceWarm(WarmRounds, CountedRounds, fill), 0L);
    }

    // A batch on its way to the receiver's thread is posted as an event,
    // which the event loop deletes once delivered: every batch in flight
    // posted and delivered allocates nothing. More events than the store
    // holds come from the heap, each its own, and all are given back.
    void postingBatchesAllocatesNothing()
    {
        if (!allocationCounterSeesMalloc())
            QSKIP("the address sanitizer owns malloc in this build");
        QObject receiver;
        const auto postEveryBatch = [&] {
            for (int i = 0; i < PacketHandOver::BatchCount; ++i)
                QCoreApplication::postEvent(&receiver, new PacketBatchEvent(nullptr));
            QCoreApplication::sendPostedEvents();
        };
        postEveryBatch();
        const long before = allocationCount();
        postEveryBatch();
        QCOMPARE(allocationCount() - before, 0L);
    }
#endif

    void batchEventsBeyondTheStoreComeFromTheHeap()
    {
        constexpr int Events = 200;
        std::vector<PacketBatchEvent *> events;
        for (int i = 0; i < Events; ++i)
            events.push_back(new PacketBatchEvent(nullptr));
        QCOMPARE(int(std::set<PacketBatchEvent *>(events.begin(), events.end()).size()), Events);
        for (PacketBatchEvent *event : events)
            delete event;
    }

    void describesBadBuffersByLengthAndPrefixOnly()
    {
        const QByteArray secret(1000, 'S');
        const QByteArray line = PacketFramer::describeBytes(secret.constData(), secret.size());
        QVERIFY(line.startsWith("1000 bytes ["));
        QVERIFY(line.size() < 80);
    }

    // The framer's own lines (debug ones included) for megabytes of text,
    // a run of rejected headers and a large packet with a bad checksum.
    void logLinesOfLargeGarbageStayShort()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("zento.plugins.framing.debug=true"));
        const auto quietAgain = qScopeGuard([] { QLoggingCategory::setFilterRules(QuietFramingRules); });
        constexpr int MaxLineLength = 160;
        constexpr int ChunkSize = 64 * 1024;

        QByteArray text = SimulatorPackets::patternPayload(2 * 1024 * 1024, 1);
        text.replace('j', 'x'); // no magic byte: all of it is text
        const QByteArray good = SimulatorPackets::dataPacket(1, 0, SimulatorPackets::patternPayload(64, 2));
        const QByteArray badChecksum = withCrcField(
            SimulatorPackets::dataPacket(2, 0, SimulatorPackets::patternPayload(1024 * 1024, 3)), 0x12345678u);
        // Blanks after the run of magic bytes make every header there too long.
        const QByteArray stream = text + QByteArray(64, 'j') + QByteArray(ChunkSize, ' ') + good + badChecksum
            + QByteArray(HeaderSize, ' ') + good;

        QList<QByteArray> packets;
        {
            MessageCapture capture;
            PacketFramer framer;
            QByteArray packet;
            for (int at = 0; at < stream.size(); at += ChunkSize) {
                framer.append(stream.mid(at, ChunkSize));
                while (framer.nextPacket(&packet))
                    packets.append(packet);
            }

            for (const CapturedMessage &message : capture.messages())
                QVERIFY2(message.text.size() <= MaxLineLength, qPrintable(message.text.left(MaxLineLength) + "..."));
            const QString firstBytes = QString::fromLatin1(text.left(PacketFramer::LogPrefixSize).toHex(' '));
            const QList<CapturedMessage> noHead = capture.containing(QStringLiteral("Can not find head"));
            QVERIFY(!noHead.isEmpty());
            QVERIFY(noHead.first().text.contains(QStringLiteral("%1 bytes [%2 ...]").arg(ChunkSize).arg(firstBytes)));
            QVERIFY(!capture.containing(QStringLiteral("m_SCPIData.clear()")).isEmpty());
            QVERIFY(!capture.containing(QStringLiteral("Packeg length err")).isEmpty());
            const QList<CapturedMessage> crc = capture.containing(QStringLiteral("CRC error!"));
            QVERIFY(!crc.isEmpty());
            QCOMPARE(crc.first().type, QtWarningMsg);
            QVERIFY(crc.first().text.contains(QStringLiteral(" bytes [6a 6a 6a 6a ")));
        }
        QCOMPARE(packets, (QList<QByteArray>{good, good}));
    }
};

QTEST_GUILESS_MAIN(TestPacketFramer)
#include "tst_packetframer.moc"
