/*
 * Builds the simulated instrument's identity text, packets and test payloads; the typed packet
 * builders only fill in the type and delegate to packet().
 */
#include "SimulatorPackets.h"

namespace SimulatorPackets {

QByteArray identityReply(const Identity &identity)
{
    // The four-argument arg() substitutes in one pass, so a "%1" inside a field stays as it is.
    return QStringLiteral("%1, %2, %3, %4\n")
        .arg(identity.maker, identity.model, identity.serial, identity.version)
        .toLatin1();
}

QByteArray packet(qint32 type, qint32 subType, quint32 status, const QByteArray &payload, qint32 id, bool withCrc)
{
    return PacketFormat::buildPacket(id, type, subType, status, payload, withCrc);
}

QByteArray dataPacket(qint32 subType, quint32 status, const QByteArray &payload, qint32 id)
{
    return packet(PacketFormat::DataPacket, subType, status, payload, id);
}

QByteArray configPacket(qint32 subType, const QByteArray &payload, qint32 id)
{
    return packet(PacketFormat::ConfigPacket, subType, 0, payload, id);
}

QByteArray statusPacket(qint32 subType, const QByteArray &payload, qint32 id, quint32 status)
{
    return packet(PacketFormat::StatusPacket, subType, status, payload, id);
}

QByteArray patternPayload(int size, int seed)
{
    QByteArray payload(size, Qt::Uninitialized);
    // The `i >> 8` term keeps the pattern from repeating every 256 bytes: with seed 0, byte 0 is 0
    // but byte 256 is 1.
    for (int i = 0; i < size; ++i)
        payload[i] = char((i * 31 + seed * 7 + (i >> 8)) & 0xFF);
    return payload;
}

} // namespace SimulatorPackets
