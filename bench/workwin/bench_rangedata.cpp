// Cost of the range window's data object per data update: eight installed
// elements, voltage and current on auto, so each update reports sixteen
// ranges the instrument has chosen; and of the window that shows them and
// stores their indexes, with the ranges steady and with every range moving.
#include "BenchSetUp.h"
#include "DataBuilders.h"
#include "GPowerAnalyzer.h"
#include "RangeWindow.h"
#include "RangeWindowData.h"
#include "GsysElementNormal.h"

#include <QApplication>

#include <memory>

namespace {

class RangeDataSetUp
{
public:
    RangeDataSetUp()
    {
        GsysElementNormal *elements[GlobalData::ElementCount];
        makeElementObjects(elements);
        bindAnalyzerObjects(elements);
        static DataBuilders::ConfigTableBuilder builder;
        for (int element = 0; element < GlobalData::ElementCount; ++element) {
            builder.element(element, 1);
            builder.board(element).voltageRangeCode = 2;
            builder.board(element).currentRangeCode = 3;
            m_store.settings().setValue(QStringLiteral("Element%1/U/IsAutoRange").arg(element), QStringLiteral("1"));
            m_store.settings().setValue(QStringLiteral("Element%1/I/IsAutoRange").arg(element), QStringLiteral("1"));
        }
        // The hub copies each board's record into its element as a table arrives.
        for (int element = 0; element < GlobalData::ElementCount; ++element)
            elements[element]->boardConfig = builder.table().boards[element];
        for (int element = 0; element < GlobalData::ElementCount; ++element)
            m_elements[element] = elements[element];
        GPowerAnalyzer::instance()->applyConfig(&builder.table());
        GPowerAnalyzer::instance()->updateRangeTexts();
        data.reset(new RangeWindowData);
        QObject::connect(data.get(), &RangeWindowData::autoRangeValueChanged, data.get(),
                         [this](RangeWindowData::AutoRangeType, int, double value) {
                             ++reports;
                             sum += value;
                         });
    }

    // The instrument picks another range (index 2 or 3 of the range word)
    // for every element.
    void moveRanges()
    {
        for (GsysElementNormal *element : m_elements) {
            element->boardConfig.voltageRangeCode ^= 1u;
            element->boardConfig.currentRangeCode ^= 1u;
        }
    }

    std::unique_ptr<RangeWindowData> data;
    long reports = 0;
    double sum = 0.0;

private:
    BenchSettingsStore m_store;
    GsysElementNormal *m_elements[GlobalData::ElementCount] = {};
};

RangeDataSetUp &rangeData()
{
    static RangeDataSetUp fixture;
    return fixture;
}

// The range window over the same elements, refreshed once as the measure
// button does; each update runs its auto-range display sixteen times.
struct RangeWindowSetUp
{
    RangeWindowSetUp()
    {
        rangeData();
        window.reset(new RangeWindow);
        window->refreshWindow();
        QObject::connect(window.get(), &RangeWindow::rangeChanged, window.get(), [this](bool) { ++changes; });
    }

    std::unique_ptr<RangeWindow> window;
    long changes = 0;
};

RangeWindowSetUp &rangeWindow()
{
    static RangeWindowSetUp fixture;
    return fixture;
}

void BM_RangeWindowAutoRanges(benchmark::State &state)
{
    const bool moving = state.range(0) != 0;
    RangeWindowSetUp &fixture = rangeWindow();
    fixture.changes = 0;
    fixture.window->data()->onDataUpdated();
    if (fixture.changes != 2 * GlobalData::ElementCount) {
        state.SkipWithError("the window does not show the elements' auto ranges");
        return;
    }
    const long before = allocationCount();
    for (auto _ : state) {
        if (moving)
            rangeData().moveRanges();
        fixture.window->data()->onDataUpdated();
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_update", before);
}
BENCHMARK(BM_RangeWindowAutoRanges)->ArgName("moving")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RangeDataUpdate(benchmark::State &state)
{
    RangeDataSetUp &fixture = rangeData();
    fixture.reports = 0;
    fixture.sum = 0.0;
    fixture.data->onDataUpdated();
    if (fixture.reports != 2 * GlobalData::ElementCount || fixture.sum <= 0.0) {
        state.SkipWithError("the elements' auto ranges are not reported");
        return;
    }
    const long before = allocationCount();
    for (auto _ : state) {
        fixture.data->onDataUpdated();
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_update", before);
}
BENCHMARK(BM_RangeDataUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
