#pragma once

// Stored data files and raw-data files for the replay, written into a
// folder from blocks the tests fill, and a loader run that waits for its result.
#include "DataBuilders.h"
#include "LoadFile.h"
#include "RawDataBuilders.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>
#include <QVector>

#include <cstring>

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

// Loads `path` and waits for the load's result; -100 when none came. The
// spy records on the loader thread, so the result is read once it has ended.
inline int loadAndWait(loadFile &loader, const QString &path, bool raw)
{
    QSignalSpy state(&loader, &loadFile::sigFileReadState);
    loader.startLoad(path, raw);
    if (!loader.wait(30000) || state.isEmpty())
        return -100;
    return state.first().first().toInt();
}

} // namespace ReplayFiles
