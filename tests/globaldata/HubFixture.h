/*
 * Builds the packets and frames that tests hand to the hub, and calls its slots directly in place
 * of a session. A configuration travels as a header with the payload appended, passed as one
 * buffer. A frame takes another path: the block is copied into the hub's own table, marked as
 * placed, and only then synchronised.
 */
#pragma once

#include "DataBuilders.h"
#include "GglobalDataTable.h"
#include "PacketFormat.h"

#include <QByteArray>

#include <cstring>

// Feeds configuration packets and frames to the hub as the session does.
namespace HubFixture {

inline QByteArray configPacket(const QByteArray &payload, qint32 subType = GglobalDataTable::ConfigTableSubType,
                               quint32 declaredLength = 0)
{
    PACKET_DATA_S header = {};
    header.magic = PacketFormat::Magic;
    header.type = PacketFormat::ConfigPacket;
    header.subType = subType;
    // Zero stands for the real payload size; another value lets the header disagree with its
    // payload.
    header.length = declaredLength ? declaredLength : quint32(payload.size());
    QByteArray packet(reinterpret_cast<const char *>(&header), int(sizeof header));
    packet.append(payload);
    return packet;
}

inline void sendConfig(const QByteArray &payload, qint32 subType = GglobalDataTable::ConfigTableSubType)
{
    QByteArray packet = configPacket(payload, subType);
    GglobalDataTable::instance()->slotConfigTableSync(reinterpret_cast<PACKET_DATA_S *>(packet.data()));
}

inline void sendConfig(const DataBuilders::ConfigTableBuilder &builder)
{
    sendConfig(builder.payload());
}

inline void sendFrame(DataBuilders::MeasurementBlockBuilder &frame, int packetId = 1, bool storeMode = false)
{
    std::memcpy(GglobalDataTable::instance()->table(), &frame.block(), sizeof(G_GLOBAL_DATA_TABLE_TYPE));
    GglobalDataTable::instance()->notePlacedAll();
    GglobalDataTable::instance()->slotDataTableSync(packetId, storeMode);
}

} // namespace HubFixture
