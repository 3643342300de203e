// The LVRT files on their workers, without the progress pauses: the CSV
// export of a 60 s capture of one element with its seven items at every
// sample (1,296,000 rows), and the save and load of the full data file.
#include "BenchSetUp.h"
#include "GcfgStoreSetting.h"
#include "LvrtFileExport.h"
#include "LvrtFileSaveLoad.h"
#include "LvrtRecords.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

using Record = LVRT_STATS_DATA_STRUCT;
// 60 s at 20 packets a second, 1200 packets in all; the record's fill, the export and the saved
// header all take their length from here.
constexpr int CapturePackets = 60 * 20;
constexpr double ExportRows = double(CapturePackets) * Record::WaveSamplesPerPacket;

Record *filledRecord()
{
    // The static's initialiser runs on the first call alone, so both benchmarks share one filled
    // record and the fill stays outside their timed loops.
    static Record *record = [] {
        Record *filled = GcfgStoreSetting::instance()->getLvrtStatsData();
        LvrtRecordFiller filler(filled);
        filler.packets(CapturePackets).startTime(1704164645006LL);
        // Each row gets its own amplitude, 100 for row 0, 200 for row 1 and so on, so rows differ
        // in their values.
        for (int row = 0; row < Record::WaveRowCount; ++row)
            filler.sineWave(row, 100.0f * (row + 1), 50.0);
        for (int row = 0; row < Record::MsRowCount; ++row)
            filler.constantMs(row, 230.0f + row);
        return filled;
    }();
    return record;
}

LvrtFileServices benchServices()
{
    LvrtFileServices services;
    services.record = filledRecord();
    // Answers 2^40 bytes for every path, so the real disk's free space does not enter the run.
    services.freeSpace = [](const QString &) { return quint64(1) << 40; };
    services.progressPauseMs = 0;
    return services;
}

void BM_LvrtExport60s(benchmark::State &state)
{
    QTemporaryDir dir;
    LvrtFileExportWorker worker(benchServices());
    LvrtExportSettings settings;
    settings.item = 0;
    // Seven low bits set, one for each of the seven items.
    settings.itemMask = 0x7F;
    for (auto _ : state) {
        const QString path = dir.filePath(QStringLiteral("File.csv"));
        worker.onStartSave(path, Record::WaveSamplesPerPacket, CapturePackets, settings);
        // Deleting the file is not timed, and every export starts with no file at the path.
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
    state.counters["rows_per_s"] = benchmark::Counter(ExportRows * double(state.iterations()), benchmark::Counter::kIsRate);
}
// Wall-clock time, so waiting on the disk counts in the rate too.
BENCHMARK(BM_LvrtExport60s)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_LvrtSaveAndLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    LvrtFileSaveLoadWorker worker(benchServices());
    LVRT_CONFIG_DATA header;
    header.wavePointCnt = Record::WaveSamplesPerPacket;
    header.packetCnt = CapturePackets;
    header.msecPerDiv = 6000;
    header.elementMask = 1;
    const QString path = dir.filePath(QStringLiteral("capture.ssf"));
    const bool save = state.range(0) == 0;
    // Loading needs a file to read: it is written once, before the timed loop.
    if (!save)
        worker.onStartSave(path, header);
    for (auto _ : state) {
        if (save)
            worker.onStartSave(path, header);
        else
            worker.onStartLoad(path);
    }
    state.SetLabel(save ? "save" : "load");
    state.SetBytesProcessed(qint64(state.iterations()) * LvrtFileSaveLoadWorker::FileSize);
}
// Argument 0 times the save, 1 the load.
BENCHMARK(BM_LvrtSaveAndLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Declared before the run so that it outlives every benchmark.
    BenchSettingsStore store;
    return runRegisteredBenchmarks(argc, argv);
}
