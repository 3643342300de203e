#pragma once

#include <QByteArray>
#include <QtEndian>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>

// The instrument's binary packet: a 60-byte little-endian header followed by
// `length` payload bytes. Text replies travel on the same byte stream.
namespace PacketFormat {

constexpr quint32 Magic = 0x6A6A6A6Au;
constexpr int MagicSize = 4;
constexpr int HeaderSize = 60;
constexpr int ReservedSize = 32;
constexpr quint32 MaxPayloadLength = 0x500000u;
constexpr qint64 MaxPacketSize = HeaderSize + qint64(MaxPayloadLength);
// The checksum samples at most this many bytes from each end of the payload.
constexpr quint32 CrcSampleLimit = 1024;
// A crc32 field of 0 means "not checked".
constexpr quint32 UncheckedCrc = 0;

constexpr int MagicOffset = 0;
constexpr int IdOffset = 4;
constexpr int TypeOffset = 8;
constexpr int SubTypeOffset = 12;
constexpr int StatusOffset = 16;
constexpr int CrcOffset = 20;
constexpr int ReservedOffset = 24;
constexpr int LengthOffset = 56;

// Packet classes carried in the type field.
enum PacketType : qint32 {
    DataPacket = 1,
    ConfigPacket = 2,
    StatusPacket = 3,
    DataPacketAlt = 4,
};

} // namespace PacketFormat

// The packet header as the instrument lays it out in memory. Read it from wire
// bytes with readPacketHeader(), never by casting an unaligned buffer.
struct PACKET_DATA_S
{
    quint32 magic;
    qint32 id;
    qint32 type;
    qint32 subType;
    quint32 status;
    quint32 crc32;
    quint8 reserved[PacketFormat::ReservedSize];
    quint32 length;
};

static_assert(sizeof(PACKET_DATA_S) == PacketFormat::HeaderSize, "packet header must match the wire");
static_assert(offsetof(PACKET_DATA_S, magic) == PacketFormat::MagicOffset, "magic offset");
static_assert(offsetof(PACKET_DATA_S, id) == PacketFormat::IdOffset, "id offset");
static_assert(offsetof(PACKET_DATA_S, type) == PacketFormat::TypeOffset, "type offset");
static_assert(offsetof(PACKET_DATA_S, subType) == PacketFormat::SubTypeOffset, "subType offset");
static_assert(offsetof(PACKET_DATA_S, status) == PacketFormat::StatusOffset, "status offset");
static_assert(offsetof(PACKET_DATA_S, crc32) == PacketFormat::CrcOffset, "crc32 offset");
static_assert(offsetof(PACKET_DATA_S, reserved) == PacketFormat::ReservedOffset, "reserved offset");
static_assert(offsetof(PACKET_DATA_S, length) == PacketFormat::LengthOffset, "length offset");

namespace PacketFormat {

inline quint32 readU32(const char *bytes)
{
    return qFromLittleEndian<quint32>(bytes);
}

// Decodes a header from at least HeaderSize bytes.
PACKET_DATA_S readPacketHeader(const char *bytes);
// Encodes a header into HeaderSize bytes.
void writePacketHeader(const PACKET_DATA_S &header, char *bytes);

// Standard reflected CRC-32 (polynomial 0xEDB88320), continued from `crc`
// (start with 0). zlib's table-driven routine, already loaded with Qt.
quint32 calcCrc32(quint32 crc, const char *data, qint64 count);

// How many bytes the checksum samples from each end of a payload of `length` bytes.
quint32 crcSampleSize(quint32 length);

// The capacity a packet's array is given when it must grow: its size rounded
// up to one of four steps per power of two (at least 64 bytes apart), never
// beyond the largest packet. Arrays so come in few capacities, and any array
// of a packet's step serves every packet of that step.
inline qint64 packetArrayCapacity(qint64 packetSize)
{
    qint64 power = 64;
    while (power * 2 <= packetSize)
        power *= 2;
    const qint64 step = std::max<qint64>(64, power / 4);
    return std::min((packetSize + step - 1) / step * step, std::max(packetSize, MaxPacketSize));
}

// The checksum of a payload: CRC-32 over its first n bytes followed by its last n bytes.
quint32 payloadChecksum(const char *payload, quint32 length);

// A whole packet with a correct length field and, when `withCrc`, a correct checksum.
QByteArray buildPacket(qint32 id, qint32 type, qint32 subType, quint32 status,
                       const QByteArray &payload, bool withCrc = true);

} // namespace PacketFormat
