#pragma once

#include "PacketFormat.h"

#include <QByteArray>
#include <QLoggingCategory>

class QIODevice;

Q_DECLARE_LOGGING_CATEGORY(lcFraming)

// Cuts the instrument's byte stream into packets. Bytes outside packets are the
// instrument's text replies and are collected as text.
//
// Bytes are consumed through a read offset and the buffer is compacted only
// when the consumed part outweighs the rest, so resynchronising through any
// amount of garbage stays linear. A buffer that holds exactly one packet, and
// little room beyond it, is handed out without a copy.
class PacketFramer
{
public:
    enum class HeaderCheck { Valid, BadMagic, BadLength };

    // Text beyond this size is thrown away: a peer that never sends a packet
    // must not grow memory without bound.
    static constexpr int MaxTextSize = 1000000;
    // Bytes kept back when no magic is found: a magic split across reads.
    static constexpr int MagicTailKeep = PacketFormat::MagicSize - 1;
    // Bytes of a bad buffer shown in a log line.
    static constexpr int LogPrefixSize = 16;
    // Bytes taken from a device into the buffer at once where no packet
    // begins (text, garbage).
    static constexpr qint64 DeviceReadSize = 64 * 1024;

    void append(const QByteArray &bytes);
    void append(const char *bytes, qint64 count);
    // Room for up to `count` more bytes at the end of the buffer, for a
    // reader that reads the link straight into it; commitAppended() then
    // keeps the `count` bytes it read (at most those asked for).
    char *appendSpace(qint64 count);
    void commitAppended(qint64 count);

    // Takes the next complete, valid packet out of the buffer. False when the
    // buffer holds no complete packet (more bytes are needed). The packet is
    // copied into `packet`'s own memory when it has room, so a reused array
    // allocates nothing.
    bool nextPacket(QByteArray *packet);
    // The same in two steps, for a caller that picks the array by the
    // packet's size: findPacket() tells the size of the next complete, valid
    // packet (false as above) and takePacket() then takes that packet.
    bool findPacket(qint64 *packetSize);
    void takePacket(QByteArray *packet, qint64 packetSize);

    // The same for a reader that leaves the received bytes in `device` (a
    // socket's own buffer): findPacketIn() reads from it only what the
    // next packet needs. A packet that waits whole at the front of the
    // device's bytes while nothing is pending here is then read by
    // takePacketFrom() straight into `packet`, with no copy through this
    // buffer; anything else (text, garbage, a packet still arriving) passes
    // through the buffer, which so holds at most one partial packet.
    // takePacketFrom() is false when the packet read straight in fails its
    // checksum: its bytes then enter the buffer and are resynchronised
    // through as any others; look for the next packet again.
    bool findPacketIn(QIODevice *device, qint64 *packetSize);
    bool takePacketFrom(QIODevice *device, QByteArray *packet, qint64 packetSize);

    // How many bytes a reader that reads the link straight into the buffer
    // (appendSpace()) asks for next: a read's worth, or the rest of the
    // packet begun in the buffer when that is more.
    qint64 linkReadSize() const;

    // Text collected since the first non-packet bytes after the last packet.
    const QByteArray &text() const { return m_text; }
    bool textStarted() const { return m_textStarted; }
    QByteArray takeText();

    qint64 pendingSize() const { return m_buffer.size() - m_offset; }
    QByteArray pendingBytes() const { return m_buffer.mid(int(m_offset)); }
    void clear();

    // Drops bytes in front of the first magic of `buffer` (collecting them as
    // text) and tells whether the buffer now starts with a header.
    bool removeInvalidHead(QByteArray &buffer);

    // Checks of a header at the front of `bytes` (at least HeaderSize bytes).
    static HeaderCheck checkHeader(const char *bytes);
    static bool checkPacketIsValid(const QByteArray &buffer);
    // Whether `buffer` holds the whole packet its header announces.
    static bool dataIsFull(const QByteArray &buffer);
    // Whether the checksum field is 0 or matches the payload.
    static bool checksumMatches(const char *packet);

    // Length plus a short hex prefix: never the whole buffer in a log.
    static QByteArray describeBytes(const char *bytes, qint64 count);

private:
    // Where the next magic starts in [bytes, bytes+count), or -1.
    static qint64 findMagic(const char *bytes, qint64 count);
    // Text handling for the bytes in front of a magic (or all but the tail
    // when none). Returns how many bytes the caller must drop from the front.
    qint64 skipToHead(const char *bytes, qint64 count, bool *found);
    void dropBytes(qint64 count);
    void noteRejected(const char *reason, quint32 value);
    // Gives `packet` its own memory of at least `packetSize` bytes, sized
    // to packetArrayCapacity() when it must grow, and that size.
    static void sizeArray(QByteArray *packet, qint64 packetSize);
    // A packet was taken: text begins anew and a resynchronisation ended.
    void notePacketTaken();
    // How many bytes of `available` the buffer takes next: the rest of the
    // header or packet begun there, or a read's worth when nothing is.
    qint64 bufferIntake(qint64 available) const;
    void compact();

    QByteArray m_buffer;
    qint64 m_offset = 0;
    // Where the bytes of the last appendSpace() begin.
    qint64 m_appendFrom = 0;
    QByteArray m_text;
    bool m_textStarted = false;
    qint64 m_rejectedHeaders = 0;
    // findPacketIn() found the packet at the front of the device's bytes.
    bool m_packetInDevice = false;
};
