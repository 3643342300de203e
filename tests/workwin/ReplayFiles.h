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

#include <algorithm>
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

// Eight elements with `samples` samples of both waves (and `harmonics`
// harmonic orders), the three wiring groups and the motor, every item stored:
// the largest frames playback meets.
inline ELEMENT_CONFIG_TYPE fullConfig(quint32 samples, quint32 harmonics)
{
    ELEMENT_CONFIG_TYPE config = DataBuilders::storeConfig(0xFF, 0x7, 1, DataBuilders::StoreCounts{1, samples, harmonics},
                                                           DataBuilders::StoreCounts{1, 0, harmonics}, 2, 0);
    for (STORE_BLOCK_COUNTS_TYPE &counts : config.elements) {
        counts.basicMask = ~0ULL;
        counts.harmonicMask = ~0ULL;
        counts.waveMask = 0x3;
    }
    for (STORE_BLOCK_COUNTS_TYPE &counts : config.wiringGroups) {
        counts.basicMask = ~0ULL;
        counts.harmonicMask = ~0ULL;
    }
    config.motor.basicMask = ~0ULL;
    config.userFunctionMask = ~0ULL;
    return config;
}

// Readings of every element that differ by `variant`: Urms, Irms and waves
// of `samples` points.
inline void fillReadings(DataBuilders::MeasurementBlockBuilder &builder, int variant, int samples)
{
    for (int e = 0; e < GlobalData::ElementCount; ++e) {
        ELEMENT_DATA_TYPE &element = builder.element(e);
        element.basic.urms = 230.0f + float(e) + float(variant);
        element.basic.irms = 1.0f + float(e) * 0.5f + float(variant);
        for (int i = 0; i < samples; ++i) {
            const float time = float(i) * 0.001f;
            element.voltageSamples[i] = {float((i + variant * 7) % samples) - float(samples) / 2, time};
            element.currentSamples[i] = {float((i + variant * 3) % samples) * 0.01f, time};
        }
    }
}

// A stored file of `count` records that repeats `records` in turn; the
// configuration names the first record's size.
inline bool writeRepeatedStore(const QString &dataPath, ELEMENT_CONFIG_TYPE config, const QList<QByteArray> &records,
                               qint64 count)
{
    if (records.isEmpty())
        return false;
    config.m_onePacketSize = quint64(records.first().size());
    if (!writeFile(configPathOf(dataPath), DataBuilders::bytesOf(config)))
        return false;
    QFile file(dataPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Written a few hundred records at a time: the files run to gigabytes.
    constexpr int Rounds = 100;
    const QByteArray round = records.join().repeated(Rounds);
    const qint64 perRound = qint64(records.size()) * Rounds;
    for (qint64 written = 0; written < count; written += perRound) {
        const qint64 now = std::min(perRound, count - written);
        qint64 bytes = 0;
        for (int i = 0; i < now; ++i)
            bytes += records.at(i % records.size()).size();
        if (file.write(round.constData(), bytes) != bytes) {
            // A full disk keeps none of it: the files run to gigabytes.
            file.remove();
            return false;
        }
    }
    return true;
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
