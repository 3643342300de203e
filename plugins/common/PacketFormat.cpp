#include "PacketFormat.h"

#include <zlib.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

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

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZENTO_CRC32_FOLDING 1

namespace {

#define ZENTO_CRC32_TARGET __attribute__((target("pclmul,sse4.1")))

ZENTO_CRC32_TARGET inline __m128i load(const char *at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
}

// One lane moved forward by the distance `constants` stand for, plus the
// bytes found there.
ZENTO_CRC32_TARGET inline __m128i foldInto(__m128i lane, __m128i constants, __m128i next)
{
    const __m128i low = _mm_clmulepi64_si128(lane, constants, 0x00);
    const __m128i high = _mm_clmulepi64_si128(lane, constants, 0x11);
    return _mm_xor_si128(_mm_xor_si128(high, low), next);
}

// The reflected CRC-32 by carry-less multiplication: four 128-bit lanes are
// folded forward 64 bytes at a time, then into one lane, then reduced to 32
// bits (Barrett). The constants are x^k mod P(x), bit-reflected, for the
// fold distances used below, and P(x) and its Barrett quotient.
// `crc` is the running remainder without the final inversion; `count` is a
// multiple of 16 of at least 64.
ZENTO_CRC32_TARGET quint32 foldCrc32(quint32 crc, const char *data, qint64 count)
{
    alignas(16) static const quint64 fold64[2] = {0x0154442bd4u, 0x01c6e41596u};
    alignas(16) static const quint64 fold16[2] = {0x01751997d0u, 0x00ccaa009eu};
    alignas(16) static const quint64 fold8[2] = {0x0163cd6124u, 0};
    alignas(16) static const quint64 barrett[2] = {0x01db710641u, 0x01f7011641u};

    __m128i x1 = _mm_xor_si128(load(data), _mm_cvtsi32_si128(int(crc)));
    __m128i x2 = load(data + 16);
    __m128i x3 = load(data + 32);
    __m128i x4 = load(data + 48);
    data += 64;
    count -= 64;

    __m128i constants = _mm_load_si128(reinterpret_cast<const __m128i *>(fold64));
    while (count >= 64) {
        x1 = foldInto(x1, constants, load(data));
        x2 = foldInto(x2, constants, load(data + 16));
        x3 = foldInto(x3, constants, load(data + 32));
        x4 = foldInto(x4, constants, load(data + 48));
        data += 64;
        count -= 64;
    }

    constants = _mm_load_si128(reinterpret_cast<const __m128i *>(fold16));
    x1 = foldInto(x1, constants, x2);
    x1 = foldInto(x1, constants, x3);
    x1 = foldInto(x1, constants, x4);
    while (count >= 16) {
        x1 = foldInto(x1, constants, load(data));
        data += 16;
        count -= 16;
    }

    // 128 bits to 64, then to the 32 bits Barrett reduces.
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
    x2 = _mm_clmulepi64_si128(x1, constants, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2);
    constants = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(fold8));
    x2 = _mm_srli_si128(x1, 4);
    x1 = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), constants, 0x00);
    x1 = _mm_xor_si128(x1, x2);

    constants = _mm_load_si128(reinterpret_cast<const __m128i *>(barrett));
    x2 = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), constants, 0x10);
    x2 = _mm_clmulepi64_si128(_mm_and_si128(x2, low32), constants, 0x00);
    x1 = _mm_xor_si128(x1, x2);
    return quint32(_mm_extract_epi32(x1, 1));
}

bool canFoldCrc32()
{
    static const bool supported = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return supported;
}

// Below this many bytes the table-driven sum is as fast as setting up the fold.
constexpr qint64 FoldCrcMinimum = 64;

} // namespace
#endif

quint32 calcCrc32(quint32 crc, const char *data, qint64 count)
{
    if (count <= 0)
        return crc;
#ifdef ZENTO_CRC32_FOLDING
    if (count >= FoldCrcMinimum && canFoldCrc32()) {
        // The checksum is a packet's largest cost on the worker after the copy.
        const qint64 folded = count & ~qint64(15);
        crc = ~foldCrc32(~crc, data, folded);
        data += folded;
        count -= folded;
        if (count == 0)
            return crc;
    }
#endif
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
