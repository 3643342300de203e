// Cost of the range window's data object per data update: eight installed
// elements, voltage and current on auto, so each update reports sixteen
// ranges the instrument has chosen.
#include "BenchSetUp.h"
#include "DataBuilders.h"
#include "GPowerAnalyzer.h"
#include "RangeWindowData.h"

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
        GPowerAnalyzer::instance()->applyConfig(&builder.table());
        GPowerAnalyzer::instance()->updateRangeTexts();
        data.reset(new RangeWindowData);
        QObject::connect(data.get(), &RangeWindowData::autoRangeValueChanged, data.get(),
                         [this](RangeWindowData::AutoRangeType, int, double value) {
                             ++reports;
                             sum += value;
                         });
    }

    std::unique_ptr<RangeWindowData> data;
    long reports = 0;
    double sum = 0.0;

private:
    BenchSettingsStore m_store;
};

void BM_RangeDataUpdate(benchmark::State &state)
{
    static RangeDataSetUp fixture;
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
