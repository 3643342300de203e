#pragma once

#include "PacketFormat.h"

#include <QByteArray>
#include <QString>

// Builders of the packets and replies the simulated instrument sends. Each kind
// of packet is one small function here; all of them go through packet(), which
// applies the real header and checksum rules.
namespace SimulatorPackets {

struct Identity
{
    QString maker = QStringLiteral("TESSIVON");
    QString model = QStringLiteral("R9-08");
    QString serial = QStringLiteral("9R0A00001");
    QString version = QStringLiteral("1.02.03");
};

// The "*IDN?" reply: maker, model, serial and version, each after a comma and
// a blank, ended by a line feed.
QByteArray identityReply(const Identity &identity);

// Any packet. `withCrc` false leaves the checksum field 0 (unchecked).
QByteArray packet(qint32 type, qint32 subType, quint32 status, const QByteArray &payload,
                  qint32 id = 0, bool withCrc = true);

QByteArray dataPacket(qint32 subType, quint32 status, const QByteArray &payload, qint32 id = 0);
QByteArray configPacket(qint32 subType, const QByteArray &payload, qint32 id = 0);
// `status` is the header's status word, the code of what the packet reports.
QByteArray statusPacket(qint32 subType, const QByteArray &payload, qint32 id = 0, quint32 status = 0);

// A payload of `size` bytes with a recognisable pattern that differs per `seed`.
QByteArray patternPayload(int size, int seed = 0);

} // namespace SimulatorPackets
