// One page of the IEC harmonic report drawn into the BMP page image, without
// the pauses between element slots: the average and the maximum page of one
// element, title to graph, as the report thread draws them.
#include "BenchSetUp.h"
#include "ConfigModelHost.h"
#include "ExportIECReport.h"
#include "GcfgDataIecHarmonic.h"
#include "MeasureWindow.h"
#include "ResourceFile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

// The main window's part: the IEC window is the one shown.
class IecShown : public ConfigModelHost
{
public:
    View *getSettingView() override { return nullptr; }
    void showMessage(const QString &, const QString &) override {}
    int shownWindowIndex() const override { return MW_IEC_HARMONIC; }
};

void BM_IecReportPage(benchmark::State &state)
{
    IecShown host;
    ConfigModelHost::setCurrent(&host);
    GcfgDataIecHarmonic iec;
    QTemporaryDir dir;
    ExportIECReport report;
    report.setProgressPauseMs(0);
    const QString name = dir.filePath(QStringLiteral("r.bmp"));
    for (auto _ : state) {
        report.takeSnapshot();
        report.exportReport(IBasePrintReport::Bmp, name);
    }
    // Two pages an export.
    state.counters["pages_per_s"] = benchmark::Counter(2.0 * double(state.iterations()), benchmark::Counter::kIsRate);
    ConfigModelHost::setCurrent(nullptr);
}
BENCHMARK(BM_IecReportPage)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSettingsStore store;
    // The graph's background picture, as the program has it.
    ResourceFile::registerFile(QCoreApplication::applicationDirPath() + QStringLiteral("/qrc/remote.rcc"));
    return runRegisteredBenchmarks(argc, argv);
}
