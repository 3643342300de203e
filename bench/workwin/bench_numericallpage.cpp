// Cost of one repaint of the numeric window's all-items page: sub-page 1 of the
// bench set-up (eight elements, three wiring groups) at 1280 × 800 offscreen,
// fed through the data hub as the session feeds it.
#include "AllocationCounter.h"
#include "DataBuilders.h"
#include "GcfgDataNumeric.h"
#include "HubFixture.h"
#include "RangeWindow.h"
#include "ResourceFile.h"
#include "TestSupport.h"
#include "WinNumeric.h"
#include "WinNumeric_itemAll.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <memory>

namespace {

using namespace DataBuilders;

// 300 V and 5 A ranges at the boards' crest factor 3.
constexpr quint32 Volts300 = 10;
constexpr quint32 Amps5 = 3;

class AllItemsSetUp
{
    // First in, last out: the page reads settings until it is gone.
    TestEnvironment m_environment;

public:
    AllItemsSetUp()
    {
        TestEnvironment::bindLiveAnalyzer();
        ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc"));
        HubFixture::sendConfig(fullConfiguration());
        MeasurementBlockBuilder frame;
        frame.fillFrame(0);
        for (int element = 0; element < GlobalData::ElementCount; ++element)
            frame.harmonics(element, 51).rangeStatus(element, Volts300, Amps5);
        HubFixture::sendFrame(frame);

        numeric.reset(new GcfgDataNumeric);
        numeric->cfgDataInit();
        numeric->slotGetElementCount();
        numeric->slotGetavailableElement();
        ranges.reset(new RangeWindow);
        // The numeric window carries the range-driven formatter the tables use.
        window.reset(new WinNumeric);
        window->slotNoteFirstDataRecieved();
        page.reset(new WinNumeric_itemAll);
        page->resize(1280, 800);
        page->show();
    }

    std::unique_ptr<GcfgDataNumeric> numeric;
    std::unique_ptr<RangeWindow> ranges;
    std::unique_ptr<WinNumeric> window;
    std::unique_ptr<WinNumeric_itemAll> page;
};

AllItemsSetUp &setUp()
{
    static AllItemsSetUp instance;
    return instance;
}

void BM_AllItemsSubPage1Repaint(benchmark::State &state)
{
    WinNumeric_itemAll *page = setUp().page.get();
    page->slotPageChanged(1);
    QImage target(page->size(), QImage::Format_ARGB32_Premultiplied);
    // The first paint lays the tables out.
    page->render(&target);
    page->render(&target);
    const long before = allocationCount();
    for (auto _ : state) {
        page->render(&target);
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_repaint"] = double(allocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_AllItemsSubPage1Repaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
