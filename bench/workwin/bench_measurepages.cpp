// Cost of filling the measure, accurate and system-information pages from the
// store (when the settings panel opens and after a configuration report) and
// of locking them (at every measurement state change): eight elements with
// wiring groups, every named control present in the real settings container.
#include "BenchSetUp.h"
#include "ConfigModelFixture.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataSystem.h"
#include "GcfgStoreSetting.h"
#include "HubFixture.h"
#include "MeasureView.h"
#include "MeasurePagesFixture.h"
#include "TestSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace {

struct PagesSetUp
{
    PagesSetUp()
    {
        TestEnvironment::bindLiveAnalyzer();
        HubFixture::sendConfig(boardsOf(0xFF));
        Settings *settings = environment.settings();
        // 3P4W on elements 1 to 3, 1P3W on 5 and 6.
        for (int element : {0, 1, 2}) {
            settings->setValue(QStringLiteral("ELEMENT%1/WiringID").arg(element), 1);
            settings->setValue(QStringLiteral("ELEMENT%1/WiringType").arg(element), Wiring3P4W);
        }
        for (int element : {4, 5}) {
            settings->setValue(QStringLiteral("ELEMENT%1/WiringID").arg(element), 2);
            settings->setValue(QStringLiteral("ELEMENT%1/WiringType").arg(element), Wiring1P3W);
        }
        settings->setValue(QStringLiteral("SYS/AVEG/Type"), true);
        ConfigModelHost::setCurrent(&host);
        pages = std::make_unique<MeasurePages>(host.getSettingView());
    }

    TestEnvironment environment;
    GcfgDataMeasure model;
    GcfgDataSystem system;
    TestHost host;
    std::unique_ptr<MeasurePages> pages;
};

PagesSetUp &setUp()
{
    static PagesSetUp pages;
    return pages;
}

void BM_GuiInit(benchmark::State &state)
{
    GcfgDataMeasure &model = setUp().model;
    model.guiInit();
    const long before = allocationCount();
    for (auto _ : state)
        model.guiInit();
    reportAllocationsPerIteration(state, "allocs_per_run", before);
}
BENCHMARK(BM_GuiInit)->Unit(benchmark::kMillisecond);

void BM_UpdateWidgetsStatus(benchmark::State &state)
{
    GcfgDataMeasure &model = setUp().model;
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    bool locked = false;
    const long before = allocationCount();
    for (auto _ : state) {
        // Alternately locked and free, as a store run starts and ends.
        locked = !locked;
        store->setState(locked ? GcfgStoreSetting::Started : GcfgStoreSetting::Reset);
        model.slotUpdateWidgetsStatus();
    }
    store->setState(GcfgStoreSetting::Reset);
    reportAllocationsPerIteration(state, "allocs_per_run", before);
}
BENCHMARK(BM_UpdateWidgetsStatus)->Unit(benchmark::kMillisecond);

// Building the Measure tab of the settings panel, with all its pages, as
// every main window does at start.
void BM_BuildMeasureView(benchmark::State &state)
{
    setUp();
    for (auto _ : state) {
        MeasureView view;
        // The form has no parent here; the main window's panel owns it.
        delete view.form();
    }
}
BENCHMARK(BM_BuildMeasureView)->Unit(benchmark::kMillisecond);

// The pages log every write to a missing page or control; here every control
// exists, and the remaining debug lines (calibration times) are dropped.
void dropDebugMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatformUnlessSet();
    qInstallMessageHandler(dropDebugMessages);
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
