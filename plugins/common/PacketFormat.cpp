#include "PacketFormat.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace PacketFormat {

PACKET_DATA_S readPacketHeader(const char *bytes)
{
    PACKET_DATA_S header;
    header.magic = qFromLittleEndian<quint32>(bytes + MagicOffset);
    header.id = qFromLittleEndian<qint32>(bytes + IdOffset);
    header.type = qFromLittleEndian<qint32>(bytes + TypeOffset);
    header.subType = qFromLittleEndian<qint32>(bytes + SubTypeOffset);
    header.status = qFromLittleEndian<quint32>(bytes + StatusOffset);
    header.crc32 = qFromLittleEndian<quint32>(bytes + CrcOffset);
    std::memcpy(header.reserved, bytes + ReservedOffset, ReservedSize);
    header.length = qFromLittleEndian<quint32>(bytes + LengthOffset);
    return header;
}

void writePacketHeader(const PACKET_DATA_S &header, char *bytes)
{
    qToLittleEndian<quint32>(header.magic, bytes + MagicOffset);
    qToLittleEndian<qint32>(header.id, bytes + IdOffset);
    qToLittleEndian<qint32>(header.type, bytes + TypeOffset);
    qToLittleEndian<qint32>(header.subType, bytes + SubTypeOffset);
    qToLittleEndian<quint32>(header.status, bytes + StatusOffset);
    qToLittleEndian<quint32>(header.crc32, bytes + CrcOffset);
    std::memcpy(bytes + ReservedOffset, header.reserved, ReservedSize);
    qToLittleEndian<quint32>(header.length, bytes + LengthOffset);
}

quint32 calcCrc32(quint32 crc, const char *data, qint64 count)
{
    if (count <= 0)
        return crc;
    return quint32(crc32_z(crc, reinterpret_cast<const Bytef *>(data), z_size_t(count)));
}

quint32 crcSampleSize(quint32 length)
{
    if (length <= 1)
        return length;
    return std::min(length / 2, CrcSampleLimit);
}

quint32 payloadChecksum(const char *payload, quint32 length)
{
    const quint32 sample = crcSampleSize(length);
    const quint32 head = calcCrc32(0, payload, sample);
    return calcCrc32(head, payload + (length - sample), sample);
}

QByteArray buildPacket(qint32 id, qint32 type, qint32 subType, quint32 status,
                       const QByteArray &payload, bool withCrc)
{
    PACKET_DATA_S header{};
    header.magic = Magic;
    header.id = id;
    header.type = type;
    header.subType = subType;
    header.status = status;
    header.length = quint32(payload.size());
    header.crc32 = withCrc ? payloadChecksum(payload.constData(), header.length) : UncheckedCrc;

    QByteArray packet(HeaderSize + payload.size(), Qt::Uninitialized);
    writePacketHeader(header, packet.data());
    std::memcpy(packet.data() + HeaderSize, payload.constData(), size_t(payload.size()));
    return packet;
}

} // namespace PacketFormat
