#pragma once

// Stored data files and raw-data files for the replay (ReplayFileWriters.h),
// and a loader run that waits for its result.
#include "LoadFile.h"
#include "ReplayFileWriters.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cstring>

namespace ReplayFiles {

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

// The texts of a frame as a loader of its own reads them from `path`.
inline ReplayTableData framesTexts(const QString &path, int frame)
{
    loadFile loader;
    if (loadAndWait(loader, path, false) != 1 || !loader.readFrame(frame))
        return {};
    return loader.frameTableData();
}

} // namespace ReplayFiles
