// The replay's loader and frame values on real files in a temporary folder:
// indexing a stored file of 500,000 small records, reading 10,000 frames in
// random order, reaching raw record 5,000 of 10,000 records of 2,000 pairs,
// and the table texts and curves of one frame of eight elements with 1,080
// samples and 50 harmonic orders each, three wiring groups and the motor.
#include "BenchSetUp.h"
#include "DataBuilders.h"
#include "LoadFile.h"
#include "RawDataBuilders.h"
#include "ReplayFiles.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

using DataBuilders::StoreCounts;

constexpr int IndexRecords = 500000;
// Reads of one iteration, so the time BM_ReplayRandomFrames reports is that of 10,000 frames, not
// of one.
constexpr int RandomReads = 10000;
constexpr int RawRecords = 10000;
constexpr int RawPairs = 2000;

// Made on first use and shared by the benchmarks, so a stored file outlives the one that wrote it;
// the folder and its files go at program exit.
QTemporaryDir &benchDir()
{
    static QTemporaryDir dir;
    return dir;
}

// A stored file of `count` copies of one record of the block under the configuration.
QString storedFile(const QString &name, const ELEMENT_CONFIG_TYPE &config,
                   DataBuilders::MeasurementBlockBuilder &block, int count)
{
    const QString path = benchDir().filePath(name);
    if (!ReplayFiles::writeRepeatedStore(path, config, {DataBuilders::storedRecord(block.block(), config)}, count))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Blocks until the load has ended, so a caller can use the loader's index on the next line.
bool load(loadFile &loader, const QString &path, bool raw)
{
    loader.startLoad(path, raw);
    return loader.wait();
}

// The first benchmark to ask writes the file and later ones reuse it, so each also works when run
// alone through a filter.
const QString &smallStoredFile()
{
    static DataBuilders::MeasurementBlockBuilder block;
    static const QString path = storedFile(QStringLiteral("small.ssf"),
                                           DataBuilders::storeConfig(0x1, 0, 0, StoreCounts{1, 0, 0}), block, IndexRecords);
    return path;
}

void BM_ReplayIndex(benchmark::State &state)
{
    // Taken before the timed loop, which keeps the writing of the 500,000 records out of the
    // measurement.
    const QString path = smallStoredFile();
    loadFile loader;
    // One loader serves all iterations, so a load has to replace the index of the one before: if
    // it appended, the second pass would count 1,000,000 records and be reported as an error.
    for (auto _ : state) {
        load(loader, path, false);
        if (loader.recordList().size() != IndexRecords)
            state.SkipWithError("records missing from the index");
    }
    // Capacity, not size, so that spare room left by growth counts too: two lists of exactly
    // 500,000 entries give 8 + 4 = 12 bytes per record, two grown to 524,288 about 12.6.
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
    // The fixed seed gives every run the same order of frames, which keeps results comparable.
    QRandomGenerator random(7);
    for (auto _ : state) {
        for (int i = 0; i < RandomReads; ++i) {
            // bounded() yields 0 to 499,999; the added 1 makes that frame numbers 1 to 500,000.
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
    if (!ReplayFiles::writeFile(folder + QStringLiteral("/brevik.cfg"), RawDataBuilders::rawConfig(0x1, RawRecords)))
        qFatal("cannot write the raw configuration");
    {
        // The block ends the file's life before the load: closing writes out what is still
        // buffered, without which the loader could find the last records missing.
        QFile file(folder + QStringLiteral("/1.raw"));
        file.open(QIODevice::WriteOnly);
        const QByteArray record = RawDataBuilders::rawRecord(0, RawPairs);
        for (int i = 0; i < RawRecords; ++i)
            file.write(record);
    }
    loadFile loader;
    load(loader, folder + QStringLiteral("/1.raw"), true);
    for (auto _ : state) {
        // Without this, later iterations could be served from the cache instead of reaching the
        // record in the file.
        loader.clearFrameCache();
        if (!loader.readRawRecord(RawRecords / 2))
            state.SkipWithError("raw record not read");
    }
    state.counters["heads_read"] = double(loader.rawHeadsRead());
}
BENCHMARK(BM_ReplayRawRecord5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReplayFrameTextsAndCurves(benchmark::State &state)
{
    const ELEMENT_CONFIG_TYPE config = ReplayFiles::fullConfig(1080, 50);
    DataBuilders::MeasurementBlockBuilder block;
    ReplayFiles::fillReadings(block, 0, 1080);
    // Four copies are enough, as only frame 2 is read.
    const QString path = storedFile(QStringLiteral("full.ssf"), config, block, 4);
    loadFile loader;
    load(loader, path, false);
    loader.setHarmonicOrder(3);
    int items = 0;
    for (auto _ : state) {
        loader.readFrame(2);
        const ReplayTableData table = loader.frameTableData();
        const ReplayWaveList waves = loader.frameWaveData();
        // Inside the loop, so dropping the table's data counts in the time of a frame.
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
    // Declared after the application and so destroyed before it; it lasts until the benchmarks
    // have run.
    BenchSettingsStore store;
    GsysElementNormal *elements[GlobalData::ElementCount];
    makeElementObjects(elements);
    bindAnalyzerObjects(elements);
    return runRegisteredBenchmarks(argc, argv);
}
