#pragma once

#include "GlobalDataTypes.h"
#include "GpckDataBasicItem.h"
#include "StoreRecordTypes.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <memory>

// Builders of the instrument's configuration table, measurement block and
// stored records, shared by the simulated instrument and the tests so that
// both lay the records out the same way.
namespace DataBuilders {

template <typename T>
QByteArray bytesOf(const T &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(T)));
}

class ConfigTableBuilder
{
public:
    ConfigTableBuilder();

    // A power board in slot `element` (0-7).
    ConfigTableBuilder &element(int element, quint32 boardType = 1, quint32 ratingWord = 1);
    // The motor board in slot 8.
    ConfigTableBuilder &motorInSlot8(float crestFactor = 0.0f);
    // A motor board beside eight power boards (motor word bit 8).
    ConfigTableBuilder &motorBoard();
    // Wiring group `group` (0-2) of the given elements.
    ConfigTableBuilder &wiringGroup(int group, ZentoWiringGroupType wiring, const QList<int> &elements,
                                    ZentoDeltaCalculateType delta = DeltaDifference);
    ConfigTableBuilder &harmonicOrders(int min, int max);
    ConfigTableBuilder &crestFactor(float crest);
    // Range code and value kept up to date by the hub.
    ConfigTableBuilder &trackRanges(int element);
    ConfigTableBuilder &extSensor(int element, float ratio);

    ELEMENT_BOARD_CONFIG_TYPE &board(int element) { return m_table.boards[element]; }
    const CONFIG_TABLE_TYPE &table() const { return m_table; }
    QByteArray payload() const { return bytesOf(m_table); }

private:
    CONFIG_TABLE_TYPE m_table;
};

// The usual bench set-up: eight power boards in three wiring groups (3P4W of
// elements 1-3, 3P3W(3V3A) of 4-6, 1P3W of 7-8) and a motor board.
ConfigTableBuilder fullConfiguration();

class MeasurementBlockBuilder
{
public:
    MeasurementBlockBuilder();

    G_GLOBAL_DATA_TABLE_TYPE &block() { return *m_block; }
    ELEMENT_DATA_TYPE &element(int element) { return m_block->elements[element]; }
    WIRING_GROUP_DATA_TYPE &group(int group) { return m_block->wiringGroups[group]; }
    MOTOR_DATA_TYPE &motor() { return m_block->motor; }

    // Distinct, recognisable values in every record read by the analyzer:
    // Urms of element e is 100 + e + frame, Irms 1 + e, and so on.
    MeasurementBlockBuilder &fillFrame(int frame = 0);
    MeasurementBlockBuilder &harmonics(int element, quint32 recordCount);
    MeasurementBlockBuilder &groupHarmonics(int group, quint32 recordCount);
    MeasurementBlockBuilder &rangeStatus(int element, quint32 voltage, quint32 current);

private:
    std::unique_ptr<G_GLOBAL_DATA_TABLE_TYPE> m_block;
};

// Expected values of the pattern written by MeasurementBlockBuilder::fillFrame.
float urmsOf(int element, int frame = 0);
float irmsOf(int element);
float powerOf(int element, int powerRecord);
float harmonicVoltageOf(int element, int order);
float groupUrmsOf(int group);
float motorSpeedOf(int motor);

// A store configuration with the given masks and counts.
struct StoreCounts
{
    quint32 basic = 1;
    quint32 samples = 0;
    quint32 harmonics = 0;
};
ELEMENT_CONFIG_TYPE storeConfig(quint32 elementMask, quint32 groupMask, quint32 motorWord, const StoreCounts &element,
                                const StoreCounts &group = StoreCounts(), quint32 motorRecords = 2,
                                quint32 motorSamples = 0);

enum class RecordLayout { Current, First };

// One stored record of the block, laid out as the store writes it.
QByteArray storedRecord(const G_GLOBAL_DATA_TABLE_TYPE &block, const ELEMENT_CONFIG_TYPE &config,
                        const QStringList &itemTexts = QStringList(), RecordLayout layout = RecordLayout::Current);

} // namespace DataBuilders
