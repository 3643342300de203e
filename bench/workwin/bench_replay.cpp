// The replay's loader and frame values on real files in a temporary folder:
// indexing a stored file of 500,000 small records, reading 10,000 frames in
// random order, reaching raw record 5,000 of 10,000 records of 2,000 pairs,
// and the table texts and curves of one frame of eight elements with 1,080
// samples and 50 harmonic orders each, three wiring groups and the motor.
#include "BenchSetUp.h"
#include "DataBuilders.h"
#include "LoadFile.h"
#include "RawDataBuilders.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

using DataBuilders::StoreCounts;

constexpr int IndexRecords = 500000;
constexpr int RandomReads = 10000;
constexpr int RawRecords = 10000;
constexpr int RawPairs = 2000;

QTemporaryDir &benchDir()
{
    static QTemporaryDir dir;
    return dir;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A stored file of `count` copies of one record of the block under the configuration.
QString storedFile(const QString &name, ELEMENT_CONFIG_TYPE config, const DataBuilders::MeasurementBlockBuilder &block,
                   int count)
{
    const QString path = benchDir().filePath(name);
    const QByteArray record =
        DataBuilders::storedRecord(const_cast<DataBuilders::MeasurementBlockBuilder &>(block).block(), config);
    config.m_onePacketSize = quint64(record.size());
    writeFile(benchDir().filePath(QStringLiteral("config_") + name), DataBuilders::bytesOf(config));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    const QByteArray chunk = record.repeated(1000);
    for (int written = 0; written < count; written += 1000)
        file.write(chunk.constData(), qint64(record.size()) * qMin(1000, count - written));
    return path;
}

bool load(loadFile &loader, const QString &path, bool raw)
{
    loader.startLoad(path, raw);
    return loader.wait();
}

const QString &smallStoredFile()
{
    static const QString path = storedFile(QStringLiteral("small.ssf"), DataBuilders::storeConfig(0x1, 0, 0, StoreCounts{1, 0, 0}),
                                           DataBuilders::MeasurementBlockBuilder(), IndexRecords);
    return path;
}

void BM_ReplayIndex(benchmark::State &state)
{
    const QString path = smallStoredFile();
    loadFile loader;
    for (auto _ : state) {
        load(loader, path, false);
        if (loader.recordList().size() != IndexRecords)
            state.SkipWithError("records missing from the index");
    }
    const double bytes = double(loader.recordOffsets().capacity()) * sizeof(qint64)
                         + double(loader.recordList().capacity()) * sizeof(int);
    state.counters["records_per_s"] = benchmark::Counter(double(IndexRecords) * double(state.iterations()),
                                                         benchmark::Counter::kIsRate);
    state.counters["index_bytes_per_record"] = bytes / IndexRecords;
}
BENCHMARK(BM_ReplayIndex)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ReplayRandomFrames(benchmark::State &state)
{
    loadFile loader;
    load(loader, smallStoredFile(), false);
    QRandomGenerator random(7);
    for (auto _ : state) {
        for (int i = 0; i < RandomReads; ++i) {
            if (!loader.readFrame(int(random.bounded(IndexRecords)) + 1))
                state.SkipWithError("frame not read");
        }
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(double(RandomReads) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayRandomFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReplayRawRecord5000(benchmark::State &state)
{
    const QString folder = benchDir().filePath(QStringLiteral("raw"));
    QDir().mkpath(folder);
    writeFile(folder + QStringLiteral("/brevik.cfg"), RawDataBuilders::rawConfig(0x1, RawRecords));
    {
        QFile file(folder + QStringLiteral("/1.raw"));
        file.open(QIODevice::WriteOnly);
        const QByteArray record = RawDataBuilders::rawRecord(0, RawPairs);
        for (int i = 0; i < RawRecords; ++i)
            file.write(record);
    }
    loadFile loader;
    load(loader, folder + QStringLiteral("/1.raw"), true);
    for (auto _ : state) {
        loader.clearFrameCache();
        if (!loader.readRawRecord(RawRecords / 2))
            state.SkipWithError("raw record not read");
    }
    state.counters["heads_read"] = double(loader.rawHeadsRead());
}
BENCHMARK(BM_ReplayRawRecord5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReplayFrameTextsAndCurves(benchmark::State &state)
{
    ELEMENT_CONFIG_TYPE config = DataBuilders::storeConfig(0xFF, 0x7, 1, StoreCounts{1, 1080, 50}, StoreCounts{1, 0, 50}, 2, 0);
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
    DataBuilders::MeasurementBlockBuilder block;
    for (int e = 0; e < GlobalData::ElementCount; ++e) {
        block.element(e).basic.urms = 230.0f + e;
        for (int i = 0; i < 1080; ++i)
            block.element(e).voltageSamples[i] = {float(i), float(i) * 0.001f};
    }
    const QString path = storedFile(QStringLiteral("full.ssf"), config, block, 4);
    loadFile loader;
    load(loader, path, false);
    loader.setHarmonicOrder(3);
    int items = 0;
    for (auto _ : state) {
        loader.readFrame(2);
        const ReplayTableData table = loader.frameTableData();
        const ReplayWaveList waves = loader.frameWaveData();
        loader.clearTableData();
        items = table.size() + waves.size();
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_ReplayFrameTextsAndCurves)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchSettingsStore store;
    GsysElementNormal *elements[GlobalData::ElementCount];
    makeElementObjects(elements);
    bindAnalyzerObjects(elements);
    return runRegisteredBenchmarks(argc, argv);
}
