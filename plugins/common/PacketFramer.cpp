/*
 * Turns received bytes into whole packets and collects what lies between them as text. Bytes enter
 * one buffer by append(), by appendSpace() followed by commitAppended(), or from a device through
 * findPacketIn(). findPacket() then moves m_offset past text and rejected headers until it stands
 * on a complete packet, which takePacket() or takePacketFrom() hands out. Finding must come before
 * taking, because the find step leaves the offset, and for a device m_packetInDevice, where the
 * take step expects them.
 */
#include "PacketFramer.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

// The category starts at info level, so the qCDebug lines, and the describeBytes() calls in them,
// cost nothing until debug output is enabled.
Q_LOGGING_CATEGORY(lcFraming, "zento.plugins.framing", QtInfoMsg)

using namespace PacketFormat;

namespace {

// All four bytes of Magic are equal, so one byte value serves both to search for a magic and to
// recognise the beginning of one.
constexpr char MagicByte = char(Magic & 0xFFu);

// The longest tail of [bytes, bytes+count) that could be the start of a magic
// split across two reads.
qint64 magicPrefixTail(const char *bytes, qint64 count)
{
    // For "OK\n" followed by two magic bytes the tail is 2. It stops at 3, since four in a row
    // would be a whole magic.
    qint64 tail = 0;
    while (tail < PacketFramer::MagicTailKeep && tail < count && bytes[count - 1 - tail] == MagicByte)
        ++tail;
    return tail;
}

} // namespace

void PacketFramer::append(const QByteArray &bytes)
{
    if (pendingSize() == 0) {
        // Nothing pending: take the chunk as the buffer, implicitly shared.
        m_buffer = bytes;
        m_offset = 0;
        return;
    }
    compact();
    m_buffer.append(bytes);
}

// `bytes` must not point into m_buffer, which appendSpace() may replace before the copy.
void PacketFramer::append(const char *bytes, qint64 count)
{
    std::memcpy(appendSpace(count), bytes, size_t(count));
    commitAppended(count);
}

char *PacketFramer::appendSpace(qint64 count)
{
    compact();
    // A buffer still shared with a packet cannot be written in place, so it is replaced just like
    // one that is too small. At least doubling the capacity keeps repeated small reads from
    // reallocating each time.
    if (!m_buffer.isDetached() || m_buffer.capacity() < m_buffer.size() + count) {
        // Reserved capacity survives emptying the buffer, so steady reads
        // reuse it; the consumed front is left behind in the move.
        const qint64 pending = pendingSize();
        QByteArray grown;
        grown.reserve(int(std::max<qint64>(pending + count, 2 * qint64(m_buffer.capacity()))));
        grown.append(m_buffer.constData() + m_offset, int(pending));
        m_buffer.swap(grown);
        m_offset = 0;
    }
    // Within the capacity: the array keeps its memory and only its size grows.
    m_appendFrom = m_buffer.size();
    // The size covers the requested space before it is filled, so commitAppended() has to follow
    // before anything parses the buffer. The returned pointer holds until the buffer next changes.
    m_buffer.resize(int(m_appendFrom + count));
    return m_buffer.data() + m_appendFrom;
}

void PacketFramer::commitAppended(qint64 count)
{
    // A failed read reports a negative count; it counts as 0 and the buffer returns to its former
    // size.
    m_buffer.resize(int(m_appendFrom + std::max<qint64>(0, count)));
}

bool PacketFramer::nextPacket(QByteArray *packet)
{
    qint64 packetSize = 0;
    if (!findPacket(&packetSize))
        return false;
    takePacket(packet, packetSize);
    return true;
}

// Each pass of the loop either returns or drops at least one byte, so the search ends. On success
// nothing is consumed from the packet itself: m_offset rests on its header, and a repeated call
// finds the same packet.
bool PacketFramer::findPacket(qint64 *packetSize)
{
    for (;;) {
        if (pendingSize() == 0) {
            compact();
            return false;
        }

        bool found = false;
        m_offset += skipToHead(m_buffer.constData() + m_offset, pendingSize(), &found);
        if (!found) {
            compact();
            return false;
        }

        const char *head = m_buffer.constData() + m_offset;
        const qint64 available = pendingSize();
        if (available < HeaderSize) {
            compact();
            return false;
        }

        const HeaderCheck check = checkHeader(head);
        if (check != HeaderCheck::Valid) {
            if (check == HeaderCheck::BadMagic)
                noteRejected("ERROR MAGIC:", readU32(head + MagicOffset));
            else
                noteRejected("Packeg length err, length = ", readU32(head + LengthOffset));
            // Drops a single byte, not the header, because the real one may overlap it: with five
            // magic bytes in a row, the header may begin at the second.
            dropBytes(1);
            continue;
        }

        const quint32 length = readU32(head + LengthOffset);
        *packetSize = HeaderSize + qint64(length);
        if (available < *packetSize) {
            qCDebug(lcFraming) << "Packet len error, len = " << length << "data.size = " << available;
            compact();
            return false;
        }

        // The sum needs the whole payload, so it comes after the size check. On a mismatch the
        // length is not relied on either, and the search resumes one byte on, so a packet inside
        // the rejected range is still found.
        if (!checksumMatches(head)) {
            noteRejected("CRC error!", readU32(head + CrcOffset));
            dropBytes(1);
            continue;
        }
        return true;
    }
}

void PacketFramer::takePacket(QByteArray *packet, qint64 packetSize)
{
    // The whole buffer is handed out only when the packet fills most of it: a
    // small packet must not hold a read's worth of memory in a batch.
    if (m_offset == 0 && packetSize == m_buffer.size() && qint64(m_buffer.capacity()) <= 2 * packetSize
        && (!packet->isDetached() || packet->capacity() < packetSize)) {
        *packet = m_buffer;
    } else {
        sizeArray(packet, packetSize);
        std::memcpy(packet->data(), m_buffer.constData() + m_offset, size_t(packetSize));
    }
    m_offset += packetSize;
    notePacketTaken();
    // When the buffer itself was handed out, compact() drops this reference to it, leaving the
    // packet's memory to its receiver.
    if (pendingSize() == 0)
        compact();
}

bool PacketFramer::findPacketIn(QIODevice *device, qint64 *packetSize)
{
    m_packetInDevice = false;
    for (;;) {
        // Buffered bytes are older than the device's, so they are searched first to keep the
        // stream in order.
        if (findPacket(packetSize))
            return true;
        const qint64 available = device->bytesAvailable();
        if (available <= 0)
            return false;
        if (pendingSize() == 0 && available >= HeaderSize) {
            char head[HeaderSize];
            // Peeking leaves the bytes in the device, so a header that is invalid or whose packet
            // is incomplete can still take the path through the buffer.
            if (device->peek(head, HeaderSize) == HeaderSize && checkHeader(head) == HeaderCheck::Valid) {
                const qint64 whole = HeaderSize + qint64(readU32(head + LengthOffset));
                if (available >= whole) {
                    m_packetInDevice = true;
                    *packetSize = whole;
                    return true;
                }
            }
        }
        const qint64 intake = bufferIntake(available);
        const qint64 count = device->read(appendSpace(intake), intake);
        commitAppended(count);
        if (count <= 0)
            return false;
    }
}

// The device must not be read between findPacketIn() and this call, as the packet is expected at
// its front.
bool PacketFramer::takePacketFrom(QIODevice *device, QByteArray *packet, qint64 packetSize)
{
    if (!m_packetInDevice) {
        takePacket(packet, packetSize);
        return true;
    }
    m_packetInDevice = false;
    sizeArray(packet, packetSize);
    const qint64 count = device->read(packet->data(), packetSize);
    if (count == packetSize && checksumMatches(packet->constData())) {
        notePacketTaken();
        return true;
    }
    // The bytes have already left the device, so they are copied into the buffer before the array
    // is emptied. After a short read they are simply the start of a packet still arriving.
    append(packet->constData(), std::max<qint64>(0, count));
    packet->resize(0);
    return false;
}

qint64 PacketFramer::linkReadSize() const
{
    const qint64 pending = pendingSize();
    if (pending < HeaderSize || checkHeader(m_buffer.constData() + m_offset) != HeaderCheck::Valid)
        return DeviceReadSize;
    // With 1060 bytes pending of a packet with 200000 payload bytes, the rest is 200060 - 1060 =
    // 199000, more than the usual 65536.
    const qint64 rest = HeaderSize + qint64(readU32(m_buffer.constData() + m_offset + LengthOffset)) - pending;
    return std::max(DeviceReadSize, rest);
}

qint64 PacketFramer::bufferIntake(qint64 available) const
{
    const qint64 pending = pendingSize();
    qint64 wanted = DeviceReadSize;
    if (pending > 0 && pending < HeaderSize) {
        // The length is unknown until the header is complete, so no more than the header is
        // fetched. Stopping there, and later at the packet's end, lets the next packet be read
        // straight from the device.
        wanted = HeaderSize - pending;
    } else if (pending >= HeaderSize) {
        // findPacket() stops only at a valid header whose packet is incomplete.
        wanted = HeaderSize + qint64(readU32(m_buffer.constData() + m_offset + LengthOffset)) - pending;
    }
    return std::min(available, wanted);
}

void PacketFramer::sizeArray(QByteArray *packet, qint64 packetSize)
{
    // Resizing a shared or too small array would copy its old contents; swapping in a fresh one
    // avoids that, as the caller overwrites them anyway.
    if (!packet->isDetached() || packet->capacity() < packetSize) {
        QByteArray grown;
        grown.reserve(int(packetArrayCapacity(packetSize)));
        packet->swap(grown);
    }
    packet->resize(int(packetSize));
}

void PacketFramer::notePacketTaken()
{
    // The text itself stays readable; it is cleared when the next non-packet bytes arrive.
    m_textStarted = false;
    if (m_rejectedHeaders > 1)
        qCWarning(lcFraming) << "Resynchronised after" << m_rejectedHeaders << "rejected headers";
    m_rejectedHeaders = 0;
}

// m_textStarted stays as it is, so further bytes of the same reply are collected into the now
// empty text.
QByteArray PacketFramer::takeText()
{
    QByteArray text;
    text.swap(m_text);
    return text;
}

void PacketFramer::clear()
{
    m_buffer = QByteArray();
    m_offset = 0;
    m_text = QByteArray();
    m_textStarted = false;
    m_rejectedHeaders = 0;
}

// Works on the caller's buffer but shares m_text with the packet search. Without a magic, up to
// three trailing bytes that may begin one stay in `buffer`.
bool PacketFramer::removeInvalidHead(QByteArray &buffer)
{
    if (buffer.isEmpty())
        return false;
    bool found = false;
    const qint64 drop = skipToHead(buffer.constData(), buffer.size(), &found);
    buffer.remove(0, int(drop));
    return found;
}

PacketFramer::HeaderCheck PacketFramer::checkHeader(const char *bytes)
{
    if (readU32(bytes + MagicOffset) != Magic)
        return HeaderCheck::BadMagic;
    // A length of exactly MaxPayloadLength passes. The limit also bounds how many bytes a false
    // header can make the search wait for.
    if (readU32(bytes + LengthOffset) > MaxPayloadLength)
        return HeaderCheck::BadLength;
    return HeaderCheck::Valid;
}

bool PacketFramer::checkPacketIsValid(const QByteArray &buffer)
{
    if (buffer.size() < HeaderSize)
        return false;
    switch (checkHeader(buffer.constData())) {
    case HeaderCheck::BadMagic:
        qCWarning(lcFraming) << "ERROR MAGIC:" << qint32(readU32(buffer.constData() + MagicOffset));
        return false;
    case HeaderCheck::BadLength:
        qCWarning(lcFraming) << "Packeg length err, length = " << readU32(buffer.constData() + LengthOffset);
        return false;
    case HeaderCheck::Valid:
        break;
    }
    return true;
}

bool PacketFramer::dataIsFull(const QByteArray &buffer)
{
    if (buffer.size() < HeaderSize)
        return false;
    const quint32 length = readU32(buffer.constData() + LengthOffset);
    // Widened to 64 bits because the length is unchecked here: in 32 bits, 0xFFFFFFFF + 60 would
    // wrap to 59 and pass as complete.
    if (buffer.size() >= HeaderSize + qint64(length))
        return true;
    qCDebug(lcFraming) << "Packet len error, len = " << length << "data.size = " << buffer.size();
    return false;
}

// The caller must have checked the length and hold the whole payload, since both ends of it are
// read.
bool PacketFramer::checksumMatches(const char *packet)
{
    const quint32 expected = readU32(packet + CrcOffset);
    if (expected == UncheckedCrc)
        return true;
    return payloadChecksum(packet + HeaderSize, readU32(packet + LengthOffset)) == expected;
}

QByteArray PacketFramer::describeBytes(const char *bytes, qint64 count)
{
    const int shown = int(std::min<qint64>(count, LogPrefixSize));
    QByteArray text = QByteArray::number(count) + " bytes [" + QByteArray(bytes, shown).toHex(' ');
    if (count > shown)
        text += " ...";
    return text + ']';
}

qint64 PacketFramer::findMagic(const char *bytes, qint64 count)
{
    const char *end = bytes + count;
    const char *at = bytes;
    while (end - at >= MagicSize) {
        // The last three bytes are left out of the search so that readU32() stays in range: of 10
        // bytes the first 7 are searched, and a hit at index 6 reads 6 to 9.
        at = static_cast<const char *>(std::memchr(at, MagicByte, size_t(end - at - (MagicSize - 1))));
        if (!at)
            return -1;
        if (readU32(at) == Magic)
            return at - bytes;
        ++at;
    }
    return -1;
}

qint64 PacketFramer::skipToHead(const char *bytes, qint64 count, bool *found)
{
    const qint64 index = findMagic(bytes, count);
    if (!m_textStarted && index != 0) {
        // The first non-packet bytes after a packet begin a new text reply.
        qCDebug(lcFraming) << "m_SCPIData.clear()" << describeBytes(bytes, count);
        m_text.clear();
        m_textStarted = true;
    }
    if (m_text.size() > MaxTextSize) {
        qCWarning(lcFraming) << "m_SCPIData.size() > 1000000";
        m_text.clear();
    }

    if (index < 0) {
        qCDebug(lcFraming) << "Can not find head, data = " << describeBytes(bytes, count);
        // A possible split magic is neither text nor dropped; it stays in front of the bytes that
        // arrive next.
        const qint64 textSize = count - magicPrefixTail(bytes, count);
        m_text.append(bytes, int(textSize));
        *found = false;
        return textSize;
    }
    if (index > 0) {
        m_text.append(bytes, int(index));
        qCDebug(lcFraming) << "Head index = " << index;
    }
    *found = true;
    return index;
}

void PacketFramer::dropBytes(qint64 count)
{
    m_offset += count;
}

// Must run before dropBytes(), as the log shows the bytes at m_offset. The count it keeps is reset
// when a packet is taken.
void PacketFramer::noteRejected(const char *reason, quint32 value)
{
    // One warning per resynchronisation; a run of garbage would otherwise
    // write one line per byte.
    if (m_rejectedHeaders++ == 0)
        qCWarning(lcFraming) << "Packet is invalid!" << reason << value
                             << describeBytes(m_buffer.constData() + m_offset, pendingSize());
    else
        qCDebug(lcFraming) << "Packet is invalid!" << reason << value;
}

void PacketFramer::compact()
{
    if (m_offset == 0)
        return;
    if (m_offset >= m_buffer.size()) {
        // A buffer of our own keeps its memory for the next reads; one shared
        // with a packet handed out is let go.
        if (m_buffer.isDetached())
            m_buffer.resize(0);
        else
            m_buffer = QByteArray();
        m_offset = 0;
        return;
    }
    // Move the rest down only once the consumed part outweighs it: each byte
    // is then moved a bounded number of times on average.
    if (m_offset >= pendingSize()) {
        // With 100 bytes, an offset of 40 leaves 60 pending and nothing moves; at 50 the remaining
        // 50 are moved to the front.
        m_buffer.remove(0, int(m_offset));
        m_offset = 0;
    }
}
