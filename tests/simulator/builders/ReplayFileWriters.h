#pragma once

// Stored data files and raw-data files for the replay, written into a folder
// from blocks filled with bytes that differ per frame, area and byte: the
// files the instrument keeps in its "/Save" folder.
#include "DataBuilders.h"
#include "RawDataBuilders.h"

#include <QFile>
#include <QStringList>

#include <cstddef>

namespace ReplayFiles {

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QString configPathOf(const QString &dataPath)
{
    const int slash = dataPath.lastIndexOf(QLatin1Char('/'));
    return dataPath.left(slash + 1) + QStringLiteral("config_") + dataPath.mid(slash + 1);
}

// Fills every stored area of the block with bytes that differ per frame,
// per area and per byte, so a misplaced or missing byte shows.
inline void fillFrame(DataBuilders::MeasurementBlockBuilder &builder, int frame)
{
    auto fill = [frame](void *area, std::size_t size, int salt) {
        auto *bytes = static_cast<quint8 *>(area);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = quint8(frame * 37 + salt * 11 + int(i % 251));
    };
    for (int e = 0; e < GlobalData::ElementCount; ++e) {
        ELEMENT_DATA_TYPE &element = builder.element(e);
        fill(element.voltageSamples, sizeof element.voltageSamples, e * 10 + 1);
        fill(element.currentSamples, sizeof element.currentSamples, e * 10 + 2);
        fill(&element.basic, sizeof element.basic, e * 10 + 3);
        fill(&element.harmonicSummary, sizeof element.harmonicSummary, e * 10 + 4);
        fill(&element.harmonics.records, sizeof element.harmonics.records, e * 10 + 5);
    }
    for (int g = 0; g < GlobalData::WiringGroupCount; ++g) {
        WIRING_GROUP_DATA_TYPE &group = builder.group(g);
        fill(&group.basic, sizeof group.basic, 100 + g * 10);
        fill(&group.harmonicSummary, sizeof group.harmonicSummary, 101 + g * 10);
        fill(&group.harmonics.records, sizeof group.harmonics.records, 102 + g * 10);
        fill(&group.delta, sizeof group.delta, 103 + g * 10);
        fill(&group.sequence, sizeof group.sequence, 104 + g * 10);
    }
    MOTOR_DATA_TYPE &motor = builder.motor();
    fill(motor.firstSamples, sizeof motor.firstSamples, 200);
    fill(motor.secondSamples, sizeof motor.secondSamples, 201);
    fill(motor.motors, sizeof motor.motors, 202);
    builder.block().dataTimeMs = 1700000000000 + frame * 50;
}

// The texts of items 93 to 120 of a frame.
inline QStringList itemTextsOf(int frame)
{
    QStringList texts;
    for (int item = 93; item <= 120; ++item)
        texts << QStringLiteral("%1.%2").arg(item).arg(frame);
    return texts;
}

// A stored file of `frames` records whose configuration names the record's
// size; returns the records as written.
inline QList<QByteArray> writeStore(const QString &dataPath, ELEMENT_CONFIG_TYPE config, int frames,
                                    DataBuilders::RecordLayout layout = DataBuilders::RecordLayout::Current,
                                    DataBuilders::MeasurementBlockBuilder *builder = nullptr)
{
    DataBuilders::MeasurementBlockBuilder own;
    DataBuilders::MeasurementBlockBuilder &block = builder ? *builder : own;
    QList<QByteArray> records;
    QByteArray data;
    for (int frame = 1; frame <= frames; ++frame) {
        fillFrame(block, frame);
        records << DataBuilders::storedRecord(block.block(), config, itemTextsOf(frame), layout);
        data += records.last();
    }
    if (config.m_onePacketSize == 0 && !records.isEmpty())
        config.m_onePacketSize = quint64(records.first().size());
    writeFile(configPathOf(dataPath), DataBuilders::bytesOf(config));
    writeFile(dataPath, data);
    return records;
}

// The instrument's "/Save" folder as a user finds it: a stored run of two
// elements with their basic values and both waves ("run1.ssf" with
// "config_run1.ssf") and a raw-data file numbered 7 ("7.raw" with
// "brevik.cfg").
namespace SaveFolder {

constexpr int StoredFrames = 3;
constexpr int RawRecords = 40;
constexpr int RawPairs = 200;
// The number of "7.raw": the replay shows its curves under this element number.
constexpr int RawFileNumber = 7;
inline const QString RunName = QStringLiteral("run1.ssf");
inline const QString RunConfigName = QStringLiteral("config_run1.ssf");
inline const QString RawName = QStringLiteral("7.raw");
inline const QString RawConfigName = QStringLiteral("brevik.cfg");

inline ELEMENT_CONFIG_TYPE runConfig()
{
    ELEMENT_CONFIG_TYPE config = DataBuilders::storeConfig(0x3, 0, 0, DataBuilders::StoreCounts{1, 16, 0});
    config.elements[0].waveMask = 0x3;
    config.elements[1].waveMask = 0x3;
    return config;
}

// Writes the four files into `folder`, which must exist; false when one could not be written.
inline bool write(const QString &folder)
{
    const QString prefix = folder + QLatin1Char('/');
    writeStore(prefix + RunName, runConfig(), StoredFrames);
    QByteArray raw;
    for (int record = 0; record < RawRecords; ++record)
        raw += RawDataBuilders::rawRecord(record, RawPairs);
    return QFile::exists(prefix + RunName) && QFile::exists(prefix + RunConfigName)
           && writeFile(prefix + RawName, raw)
           && writeFile(prefix + RawConfigName, RawDataBuilders::rawConfig(0x1, RawRecords));
}

} // namespace SaveFolder

} // namespace ReplayFiles
