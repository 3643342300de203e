// Packets from the instrument through the session's acceptance and dispatch:
// configuration packets (the configuration table, the settings text written
// to the store's file and loaded again), status payloads, data placement and
// the end of frame. The input is a run of packets; each header's length is
// cut to the bytes that follow, as the framer guarantees.
#include "FuzzSupport.h"
#include "PacketFormat.h"
#include "T830Object.h"

#include <QByteArray>
#include <QtEndian>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::startProgramObjects(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    T830Object session(nullptr, 1);
    const char *bytes = reinterpret_cast<const char *>(data);
    size_t offset = 0;
    while (size - offset >= size_t(PacketFormat::HeaderSize)) {
        const PACKET_DATA_S header = PacketFormat::readPacketHeader(bytes + offset);
        const size_t available = size - offset - PacketFormat::HeaderSize;
        const size_t payload = header.length > available ? available : header.length;
        QByteArray packet(bytes + offset, int(PacketFormat::HeaderSize + payload));
        // The length field says what is really there, as after the framer.
        qToLittleEndian<quint32>(quint32(payload), packet.data() + PacketFormat::LengthOffset);
        session.onPacketReceived(1, packet);
        offset += PacketFormat::HeaderSize + payload;
    }
    return 0;
}
