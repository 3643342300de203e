// The IEC CSV conversion on its worker, without the pauses between element
// slots: the element sections of a recording of one IEC measurement per
// 200 ms, one element, in plain mode (274 cells a row) and IEC mode (60).
// The recording is 43,200 records (2.4 h); a day's 432,000 take ten times
// as long, as every row costs the same.
#include "BenchSetUp.h"
#include "IECSaveWorker.h"
#include "IecMeasureData.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace {

constexpr int Records = 43200;
constexpr double PlainCells = 20 + 4 * 41 + 2 * 45;
constexpr double IecCells = 20 + 40;

// A worker whose record count is the recording's, written through its own store path.
void record(IECSaveWorker &worker, const QString &binName)
{
    worker.openBinaryFile(binName, short(QIODevice::WriteOnly | QIODevice::Truncate));
    ZENTO_IEC_MEASURE_DATA_TYPE measurement;
    std::memset(&measurement, 0, sizeof measurement);
    for (int n = 0; n < Records; ++n) {
        for (IEC_ELEMENT_DATA &element : measurement.elements) {
            element.freq = 50.0f + n * 1e-4f;
            element.u = 230.0f + n * 1e-3f;
            for (int k = 0; k < IecMeasure::HarmonicEntries; ++k)
                element.iHarm[k] = element.uHarm[k] = element.iInterHarm[k] = element.uInterHarm[k] = 1.0f / (k + 1);
            element.timeMs = 1704164645000LL + 200LL * n;
        }
        worker.onStoreOnePacket(&measurement);
    }
    worker.closeBinaryFile();
}

void BM_IecCsvElementSections(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString binName = dir.filePath(QStringLiteral("iecTempFile.bin"));
    const QString csvName = dir.filePath(QStringLiteral("iec.csv"));
    IECSaveWorker worker;
    worker.setElementPauseMs(0);
    record(worker, binName);
    IecCsvHeader header;
    header.iecMode = int(state.range(0));
    for (auto _ : state) {
        worker.convertToCsv(binName, csvName, 1, header);
        state.PauseTiming();
        QFile::remove(csvName);
        state.ResumeTiming();
    }
    const double rows = double(Records) * double(state.iterations());
    state.counters["rows_per_s"] = benchmark::Counter(rows, benchmark::Counter::kIsRate);
    state.counters["cells_per_s"] =
        benchmark::Counter(rows * (header.iecMode ? IecCells : PlainCells), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IecCsvElementSections)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchSettingsStore store;
    return runRegisteredBenchmarks(argc, argv);
}
