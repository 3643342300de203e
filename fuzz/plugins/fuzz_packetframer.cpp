// libFuzzer target for the packet framer. The input is cut into reads whose
// sizes come from the input itself; every packet the framer hands out must be
// well formed, and the packets must not depend on how the stream was cut,
// nor on whether it is read from a device, read past a device's buffer or
// handed in.
#include "ArrivingBytes.h"
#include "PacketFramer.h"

#include <QList>
#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using namespace PacketFormat;

void checkPacket(const QByteArray &packet)
{
    if (packet.size() < HeaderSize || readU32(packet.constData()) != Magic)
        std::abort();
    const quint32 length = readU32(packet.constData() + LengthOffset);
    if (length > MaxPayloadLength || packet.size() != HeaderSize + qint64(length))
        std::abort();
    if (!PacketFramer::checksumMatches(packet.constData()))
        std::abort();
}

// Calls `read` with each piece of the stream as the cuts divide it (the
// whole stream at once without cuts).
template<typename Read>
void forEachRead(int size, const uint8_t *cuts, int cutCount, Read read)
{
    int offset = 0;
    int cut = 0;
    while (offset < size) {
        const int step = cutCount == 0 ? size : 1 + cuts[cut++ % cutCount];
        const int take = qMin(step, size - offset);
        read(offset, take);
        offset += take;
    }
}

QList<QByteArray> frameAll(const char *bytes, int size, const uint8_t *cuts, int cutCount)
{
    PacketFramer framer;
    QList<QByteArray> packets;
    QByteArray packet;
    forEachRead(size, cuts, cutCount, [&](int offset, int take) {
        framer.append(QByteArray(bytes + offset, take));
        while (framer.nextPacket(&packet)) {
            checkPacket(packet);
            packets.append(packet);
        }
        if (framer.text().size() > 2 * PacketFramer::MaxTextSize + size)
            std::abort();
    });
    return packets;
}

// The same cuts arriving in a device, as the link's worker reads its socket:
// whole packets straight from the device, the rest through the buffer. A
// kept array takes the packets whose size it has room for.
QList<QByteArray> frameFromDevice(const char *bytes, int size, const uint8_t *cuts, int cutCount)
{
    PacketFramer framer;
    ArrivingBytes device;
    QList<QByteArray> packets;
    QByteArray kept;
    forEachRead(size, cuts, cutCount, [&](int offset, int take) {
        device.arrive(bytes + offset, take);
        qint64 packetSize = 0;
        while (framer.findPacketIn(&device, &packetSize)) {
            if (!framer.takePacketFrom(&device, &kept, packetSize))
                continue;
            checkPacket(kept);
            packets.append(QByteArray(kept.constData(), kept.size()));
        }
        // The framer takes in everything the device holds.
        if (device.bytesAvailable() != 0)
            std::abort();
    });
    return packets;
}

// The same cuts arriving at a socket whose own buffer takes the first bytes
// of each piece, the rest waiting in the kernel: the worker drains the
// socket's buffer as above, then reads what the kernel holds straight into
// the framer's buffer, as much as it asks for at a time.
QList<QByteArray> frameFromSocket(const char *bytes, int size, const uint8_t *cuts, int cutCount)
{
    constexpr int SocketBufferSize = 97;
    PacketFramer framer;
    ArrivingBytes device;
    QList<QByteArray> packets;
    QByteArray kept;
    const auto take = [&] {
        checkPacket(kept);
        packets.append(QByteArray(kept.constData(), kept.size()));
    };
    forEachRead(size, cuts, cutCount, [&](int offset, int piece) {
        const int buffered = qMin(piece, SocketBufferSize);
        device.arrive(bytes + offset, buffered);
        qint64 packetSize = 0;
        while (framer.findPacketIn(&device, &packetSize)) {
            if (framer.takePacketFrom(&device, &kept, packetSize))
                take();
        }
        const char *kernel = bytes + offset + buffered;
        qint64 waiting = piece - buffered;
        for (;;) {
            while (framer.findPacket(&packetSize)) {
                framer.takePacket(&kept, packetSize);
                take();
            }
            if (waiting == 0)
                break;
            const qint64 wanted = framer.linkReadSize();
            const qint64 count = qMin(wanted, waiting);
            std::memcpy(framer.appendSpace(wanted), kernel, size_t(count));
            framer.commitAppended(count);
            kernel += count;
            waiting -= count;
        }
    });
    return packets;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("zento.plugins.framing*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first bytes choose the read sizes; the rest is the stream.
    constexpr size_t MaxCuts = 8;
    const int cutCount = int(qMin<size_t>(size > 0 ? data[0] % (MaxCuts + 1) : 0, size > 0 ? size - 1 : 0));
    const uint8_t *cuts = data + 1;
    const size_t prefix = size > 0 ? 1 + size_t(cutCount) : 0;
    const char *stream = reinterpret_cast<const char *>(data + prefix);
    const int streamSize = int(size - prefix);

    const QList<QByteArray> whole = frameAll(stream, streamSize, cuts, 0);
    const QList<QByteArray> pieces = frameAll(stream, streamSize, cuts, cutCount);
    if (whole != pieces)
        std::abort();
    if (frameFromDevice(stream, streamSize, cuts, cutCount) != whole)
        std::abort();
    if (frameFromSocket(stream, streamSize, cuts, cutCount) != whole)
        std::abort();
    return 0;
}
