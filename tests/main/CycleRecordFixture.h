#pragma once

#include "CycleMeasure.h"
#include "GPowerAnalyzer.h"
#include "PacketFormat.h"
#include "SimulatedCycle.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QMetaType>
#include <QString>

// Cycle packets as the instrument lays them out, from the simulated
// instrument's own builders, and the module's record count and status before
// and after one of them.
namespace CycleRecordFixture {

struct Record
{
    qint32 key;
    qint32 rangeFlag;
    double value;
};

inline QByteArray dataPacket(const QList<Record> &records, int trailingBytes = 0)
{
    QByteArray payload;
    for (const Record &record : records)
        payload += SimulatedCycle::record(record.key, record.rangeFlag, record.value);
    // The start of one more record, whole enough to be taken if read.
    payload += SimulatedCycle::record(CycleMeasureDataCache::keyOf(7, 0), 0, 1.0).left(trailingBytes);
    return PacketFormat::buildPacket(0, PacketFormat::DataPacket, SimulatedCycle::DataSubType, 0, payload);
}

inline void feed(QByteArray packet)
{
    CycleMeasure::instance()->onCycleUpdated(reinterpret_cast<PACKET_DATA_S *>(packet.data()));
}

inline void applyConfigHeader(quint32 elementMask, quint32 motorWord)
{
    static CONFIG_TABLE_TYPE table;
    table = {};
    table.header.elementMask = elementMask;
    table.header.motorWord = motorWord;
    GPowerAnalyzer::instance()->applyConfig(&table);
}

} // namespace CycleRecordFixture

Q_DECLARE_METATYPE(CycleRecordFixture::Record)
