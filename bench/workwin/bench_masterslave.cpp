// Cost of the master/slave window per data update: the record a copy builds
// from its live values (eight elements: nine pages of 64 cells), which every
// copy does on every data update whether its window is shown or not, from one
// frame again and again and from a new frame each time; and the
// whole update of the window with four devices and eight formulas, shown
// (publishing, reading four segments, four pages, the formulas) and hidden
// (publishing only). The segments live in a private temporary folder.
#include "BenchSetUp.h"
#include "DataBuilders.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataNumeric.h"
#include "HubFixture.h"
#include "Buttons.h"
#include "LineEdits.h"
#include "MasterSlave.h"
#include "MasterSlaveCalcWin.h"
#include "MasterSlaveSetting.h"
#include "MasterSlave_itemNum.h"
#include "RangeWindow.h"
#include "TestSupport.h"
#include "WinNumeric.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using namespace DataBuilders;

// The bench's eight elements through the data hub, as the session feeds
// them, with the numeric model and window that name and format the items.
class LiveSetUp
{
    TestEnvironment m_environment;
    QTemporaryDir m_tmp;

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
        window->slotNoteFirstDataRecieved();
        page.reset(new MasterSlave_itemNum(1));
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        for (int instance = 1; instance <= MasterSlave::DeviceCount; ++instance) {
            copies[instance - 1].reset(new MasterSlave(instance));
            copies[instance - 1]->onDataUpdated();
        }
        MasterSlave *own = copies[0].get();
        own->resize(1280, 800);
        own->show();
        own->updateTab();
        own->onDataUpdated();
        own->openSettings();
        MasterSlaveSetting *form = own->settingsForm();
        form->hide();
        for (int k = 0; k < MasterSlave::ResultCount; ++k) {
            form->switchOf(k)->setChecked(true);
            form->unitEdit(k)->setText(QStringLiteral("V"));
            own->onExpressionChange(k, QStringLiteral("urms1D%1+irms1D%2*2").arg(k % 4 + 1).arg((k + 1) % 4 + 1));
        }
    }

    // The shown window with its result Y1 valid, else null.
    MasterSlave *masterSlave()
    {
        MasterSlave *own = copies[0].get();
        own->onDataUpdated();
        return own->deviceTabCount() == MasterSlave::DeviceCount
                && own->calcWin()->valueBox(0)->text() != QLatin1String("------")
            ? own
            : nullptr;
    }

    std::unique_ptr<GcfgDataNumeric> numeric;
    std::unique_ptr<RangeWindow> ranges;
    std::unique_ptr<WinNumeric> window;
    std::unique_ptr<MasterSlave_itemNum> page;
    std::unique_ptr<MasterSlave> copies[MasterSlave::DeviceCount];
};

// Made at the first benchmark, and let go before the application ends: its
// windows cannot outlive it.
std::unique_ptr<LiveSetUp> &liveSetUp()
{
    static std::unique_ptr<LiveSetUp> instance;
    return instance;
}

LiveSetUp &setUp()
{
    std::unique_ptr<LiveSetUp> &instance = liveSetUp();
    if (!instance)
        instance = std::make_unique<LiveSetUp>();
    return *instance;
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

// The known frame's readings of every element a little off, by a new amount
// each frame and within their ranges, as an instrument's move.
void moveReadings(MeasurementBlockBuilder &frame, int frameNumber)
{
    constexpr int Steps = 64;
    constexpr float Step = 0.0007f;
    const float factor = 1.0f + Step * float(frameNumber % Steps);
    frame.fillFrame(0);
    for (int element = 0; element < GlobalData::ElementCount; ++element) {
        frame.rangeStatus(element, 10, 3);
        BASIC_RECORD_TYPE &basic = frame.element(element).basic;
        for (float *reading : {&basic.urms, &basic.urmn, &basic.umn, &basic.udc, &basic.uac, &basic.irms, &basic.irmn,
                               &basic.imn, &basic.idc, &basic.iac, &basic.freqU, &basic.freqI, &basic.wp, &basic.ws})
            *reading *= factor;
        for (POWER_RECORD_TYPE &power : basic.power) {
            for (float *reading : {&power.p, &power.q, &power.s, &power.pc})
                *reading *= factor;
        }
    }
}

// The same with readings that move from frame to frame: before each record a
// new frame goes through the data hub (not timed), so no reading is the one
// the record before it was built from.
void BM_CollectRecordMovingValues(benchmark::State &state)
{
    LiveSetUp &s = setUp();
    MeasurementBlockBuilder frame;
    MASTER_SLAVE_DATA_S record;
    MASTER_SLAVE_DATA_S previous;
    s.page->collectData(&previous);
    long allocations = 0;
    int frameNumber = 0;
    int unchangedRecords = 0;
    for (auto _ : state) {
        state.PauseTiming();
        moveReadings(frame, ++frameNumber);
        HubFixture::sendFrame(frame);
        state.ResumeTiming();
        const long before = allocationCount();
        s.page->collectData(&record);
        benchmark::ClobberMemory();
        allocations += allocationCount() - before;
        state.PauseTiming();
        unchangedRecords += std::memcmp(record.valueTexts, previous.valueTexts, sizeof record.valueTexts) == 0;
        previous = record;
        state.ResumeTiming();
    }
    // The hub keeps the last frame: the benchmarks after this one start from the known frame again.
    frame.fillFrame(0);
    for (int element = 0; element < GlobalData::ElementCount; ++element)
        frame.rangeStatus(element, 10, 3);
    HubFixture::sendFrame(frame);
    if (unchangedRecords > 0)
        state.SkipWithError("a new frame left every value text as it was");
    state.counters["allocs_per_record"] = double(allocations) / double(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_CollectRecordMovingValues)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Argument 1: shown, everything; 0: hidden, publishing only.
void BM_DataUpdate(benchmark::State &state)
{
    MasterSlave *window = setUp().masterSlave();
    if (!window) {
        state.SkipWithError("the window does not show four devices and a valid Y1");
        return;
    }
    const bool shown = state.range(0) != 0;
    window->setVisible(shown);
    window->onDataUpdated();
    const long before = allocationCount();
    for (auto _ : state) {
        window->onDataUpdated();
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_update", before);
    window->show();
}
BENCHMARK(BM_DataUpdate)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    const int result = runRegisteredBenchmarks(argc, argv);
    liveSetUp().reset();
    return result;
}
