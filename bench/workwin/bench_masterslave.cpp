// Cost of the master/slave window per data update: the record a copy builds
// from its live values (eight elements: nine pages of 64 cells), which every
// copy does on every data update whether its window is shown or not.
#include "BenchSetUp.h"
#include "DataBuilders.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataNumeric.h"
#include "HubFixture.h"
#include "MasterSlave_itemNum.h"
#include "RangeWindow.h"
#include "TestSupport.h"
#include "WinNumeric.h"

#include <QApplication>

#include <memory>

namespace {

using namespace DataBuilders;

// The bench's eight elements through the data hub, as the session feeds
// them, with the numeric model and window that name and format the items.
class LiveSetUp
{
    TestEnvironment m_environment;

public:
    LiveSetUp()
    {
        TestEnvironment::bindLiveAnalyzer();
        HubFixture::sendConfig(fullConfiguration());
        MeasurementBlockBuilder frame;
        frame.fillFrame(0);
        for (int element = 0; element < GlobalData::ElementCount; ++element)
            frame.rangeStatus(element, 10, 3);
        HubFixture::sendFrame(frame);
        numeric.reset(new GcfgDataNumeric);
        numeric->cfgDataInit();
        ranges.reset(new RangeWindow);
        window.reset(new WinNumeric);
        page.reset(new MasterSlave_itemNum(1));
    }

    std::unique_ptr<GcfgDataNumeric> numeric;
    std::unique_ptr<RangeWindow> ranges;
    std::unique_ptr<WinNumeric> window;
    std::unique_ptr<MasterSlave_itemNum> page;
};

LiveSetUp &setUp()
{
    static LiveSetUp instance;
    return instance;
}

void BM_CollectRecord(benchmark::State &state)
{
    LiveSetUp &s = setUp();
    MASTER_SLAVE_DATA_S record;
    s.page->collectData(&record);
    if (record.pageCount != GlobalData::ElementCount + 1) {
        state.SkipWithError("the analyzer does not hold eight elements");
        return;
    }
    const long before = allocationCount();
    for (auto _ : state) {
        s.page->collectData(&record);
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_record", before);
}
BENCHMARK(BM_CollectRecord)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
