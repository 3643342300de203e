// Throughput of the packet framer: on in-memory packets of fixed sizes, and on
// the instrument's real frame mix cut into socket-sized reads, beside the two
// figures it is judged against in the same run: a memcpy of the measurement
// block and a transfer of the same stream over loopback TCP.
#include "PacketFramer.h"
#include "SessionInstrument.h"
#include "SimulatedInstrument.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLoggingCategory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int SocketReadSize = 64 * 1024;
// Enough packets per stream that the smallest sizes are not all overhead.
constexpr qint64 StreamTarget = 8 * 1024 * 1024;
// Frames of the real mix per stream: the values change from frame to frame.
constexpr int RealMixFrames = 8;
// Size of the hub's measurement block, which a full publish would copy.
constexpr size_t MeasurementBlockSize = 4750000;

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

// Full frames as the simulated instrument sends them to a session asked for
// every block: every element, wiring group and the motor, then the
// end-of-frame packet.
struct RealMix
{
    QByteArray stream;
    int packets = 0;
};

const RealMix &realMix()
{
    static const RealMix mix = [] {
        RealMix made;
        SimulatedInstrument instrument;
        // Full frames: every block of every area.
        SessionSetup setup;
        setup.sendEveryBlock = true;
        SessionInstrument session(&instrument, setup);
        for (int frame = 1; frame <= RealMixFrames; ++frame) {
            for (const QByteArray &packet : session.framePackets(frame)) {
                made.stream += packet;
                ++made.packets;
            }
        }
        return made;
    }();
    return mix;
}

QList<QByteArray> cutIntoReads(const QByteArray &stream)
{
    QList<QByteArray> reads;
    for (int at = 0; at < stream.size(); at += SocketReadSize)
        reads.append(stream.mid(at, SocketReadSize));
    return reads;
}

// Frames every read and checks that no packet was lost; the packets framed.
int frameReads(PacketFramer &framer, const QList<QByteArray> &reads, QByteArray &out)
{
    int framed = 0;
    for (const QByteArray &read : reads) {
        framer.append(read);
        while (framer.nextPacket(&out))
            ++framed;
    }
    return framed;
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

// A stream of packets of one size arriving in socket-sized reads that cut
// packets anywhere.
void BM_FrameStreamInReads(benchmark::State &state)
{
    silenceFraming();
    const QByteArray packet = makePacket(int(state.range(0)));
    const int count = int(qMax<qint64>(1, StreamTarget / packet.size()));
    QByteArray stream;
    stream.reserve(count * packet.size());
    for (int i = 0; i < count; ++i)
        stream += packet;
    const QList<QByteArray> reads = cutIntoReads(stream);

    PacketFramer framer;
    QByteArray out;
    for (auto _ : state) {
        if (frameReads(framer, reads, out) != count)
            state.SkipWithError("packets lost");
        benchmark::DoNotOptimize(out.constData());
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}

// The instrument's real frames (about 200 packets of 4 bytes to 100 KiB each)
// in 64 KiB reads.
void BM_FrameRealMixInReads(benchmark::State &state)
{
    silenceFraming();
    const RealMix &mix = realMix();
    const QList<QByteArray> reads = cutIntoReads(mix.stream);
    PacketFramer framer;
    QByteArray out;
    for (auto _ : state) {
        if (frameReads(framer, reads, out) != mix.packets)
            state.SkipWithError("packets lost");
        benchmark::DoNotOptimize(out.constData());
    }
    state.SetBytesProcessed(state.iterations() * mix.stream.size());
    state.counters["packets_per_frame"] = double(mix.packets) / RealMixFrames;
}

// The yardstick in memory: one copy of the measurement block.
void BM_MemcpyMeasurementBlock(benchmark::State &state)
{
    std::vector<char> from(MeasurementBlockSize, 1);
    std::vector<char> to(MeasurementBlockSize);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), MeasurementBlockSize);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * qint64(MeasurementBlockSize));
}

// The yardstick on the link: the real mix sent over a loopback TCP connection
// and received in 64 KiB reads, the way the data socket delivers it.
void BM_LoopbackTcpRealMix(benchmark::State &state)
{
    const QByteArray &stream = realMix().stream;
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        state.SkipWithError("no loopback listener");
        return;
    }
    const int sender = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(sender, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        state.SkipWithError("no loopback connection");
        return;
    }
    const int receiver = ::accept(listener, nullptr, nullptr);
    const qint64 rounds = 1 << 30; // the sender stops when the receiver closes
    std::thread writer([&] {
        for (qint64 round = 0; round < rounds; ++round) {
            for (qint64 at = 0; at < stream.size();) {
                const ssize_t sent = ::send(sender, stream.constData() + at, size_t(stream.size() - at), MSG_NOSIGNAL);
                if (sent <= 0)
                    return;
                at += sent;
            }
        }
    });
    std::vector<char> read(SocketReadSize);
    for (auto _ : state) {
        for (qint64 received = 0; received < stream.size();) {
            const ssize_t got = ::recv(receiver, read.data(), size_t(qMin<qint64>(SocketReadSize, stream.size() - received)), 0);
            if (got <= 0) {
                state.SkipWithError("loopback transfer ended");
                break;
            }
            received += got;
        }
        benchmark::DoNotOptimize(read.data());
    }
    ::shutdown(receiver, SHUT_RDWR);
    ::close(receiver);
    writer.join();
    ::close(sender);
    ::close(listener);
    state.SetBytesProcessed(state.iterations() * stream.size());
}

} // namespace

BENCHMARK(BM_FrameWholePackets)->Arg(64)->Arg(64 * 1024)->Arg(5 * 1024 * 1024);
BENCHMARK(BM_FrameStreamInReads)->Arg(64)->Arg(64 * 1024)->Arg(5 * 1024 * 1024);
BENCHMARK(BM_FrameRealMixInReads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyMeasurementBlock)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoopbackTcpRealMix)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char **argv)
{
    // The simulated instrument that makes the real frames is a QObject with a thread.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
