// Throughput of the packet framer on in-memory packets.
#include "PacketFramer.h"

#include <benchmark/benchmark.h>

#include <QLoggingCategory>

namespace {

constexpr int SocketReadSize = 64 * 1024;
// Enough packets per stream that the smallest sizes are not all overhead.
constexpr qint64 StreamTarget = 8 * 1024 * 1024;

QByteArray makePacket(int packetSize)
{
    const int payloadSize = packetSize - PacketFormat::HeaderSize;
    QByteArray payload(payloadSize, Qt::Uninitialized);
    for (int i = 0; i < payloadSize; ++i)
        payload[i] = char((i * 31 + (i >> 8)) & 0xFF);
    return PacketFormat::buildPacket(1, PacketFormat::DataPacket, 1, 0, payload);
}

void silenceFraming()
{
    QLoggingCategory::setFilterRules(QStringLiteral("zento.plugins.framing*=false"));
}

// One packet per read, as when the transport hands over whole packets.
void BM_FrameWholePackets(benchmark::State &state)
{
    silenceFraming();
    const QByteArray packet = makePacket(int(state.range(0)));
    PacketFramer framer;
    QByteArray out;
    for (auto _ : state) {
        framer.append(packet);
        if (!framer.nextPacket(&out))
            state.SkipWithError("packet not framed");
        benchmark::DoNotOptimize(out.constData());
    }
    state.SetBytesProcessed(state.iterations() * packet.size());
}

// A stream of packets arriving in socket-sized reads that cut packets anywhere.
void BM_FrameStreamInReads(benchmark::State &state)
{
    silenceFraming();
    const QByteArray packet = makePacket(int(state.range(0)));
    const int count = int(qMax<qint64>(1, StreamTarget / packet.size()));
    QByteArray stream;
    stream.reserve(count * packet.size());
    for (int i = 0; i < count; ++i)
        stream += packet;

    QList<QByteArray> reads;
    for (int at = 0; at < stream.size(); at += SocketReadSize)
        reads.append(stream.mid(at, SocketReadSize));

    PacketFramer framer;
    QByteArray out;
    for (auto _ : state) {
        int framed = 0;
        for (const QByteArray &read : qAsConst(reads)) {
            framer.append(read);
            while (framer.nextPacket(&out))
                ++framed;
        }
        if (framed != count)
            state.SkipWithError("packets lost");
        benchmark::DoNotOptimize(out.constData());
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}

} // namespace

BENCHMARK(BM_FrameWholePackets)->Arg(64)->Arg(64 * 1024)->Arg(5 * 1024 * 1024);
BENCHMARK(BM_FrameStreamInReads)->Arg(64)->Arg(64 * 1024)->Arg(5 * 1024 * 1024);

BENCHMARK_MAIN();
