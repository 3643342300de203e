// Cost of the wave model's per-frame refresh: seven elements and the motor
// card in the eighth slot, 1500 points per wave, Math1 and Math2 shown.
#include "AllocationCounter.h"
#include "GcfgDataWave.h"
#include "WaveBenchSources.h"

#include <benchmark/benchmark.h>

namespace {

// Seven elements and the motor card, every element auto-ranging.
struct WaveSetUp
{
    WaveSetUp()
        : sources(true, "u1*i1", "abs(u2)-i3")
    {
        for (int e = 0; e < GlobalData::ElementCount; ++e)
            GPowerAnalyzer::instance()->setAutoRange(e, true, true);
        model = sources.model.get();
    }

    WaveBenchModel sources;
    GcfgDataWave *model = nullptr;
};

void BM_WaveFrameRefresh(benchmark::State &state)
{
    static WaveSetUp setUp;
    GcfgDataWave *model = setUp.model;
    // The first refresh builds the formula's expressions; later ones reuse them.
    model->slotDataUpdate();
    model->slotDataUpdate();
    const long before = allocationCount();
    for (auto _ : state) {
        model->slotDataUpdate();
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] = double(allocationCount() - before) / double(state.iterations());
    state.counters["math1_point_100"] = double(model->mathWave(0)[100].first);
}
BENCHMARK(BM_WaveFrameRefresh)->Unit(benchmark::kMicrosecond);

// The copies and ranges alone: Math1 and Math2 hidden.
void BM_WaveFrameRefreshWithoutMath(benchmark::State &state)
{
    static WaveSetUp setUp;
    GcfgDataWave *model = setUp.model;
    setUp.sources.settings->setValue("Gui/WaveOpe/bShowMath0", false);
    setUp.sources.settings->setValue("Gui/WaveOpe/bShowMath1", false);
    model->slotDataUpdate();
    const long before = allocationCount();
    for (auto _ : state) {
        model->slotDataUpdate();
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] = double(allocationCount() - before) / double(state.iterations());
    state.counters["voltage_range_U1"] = double(model->voltRangeValue(0));
}
BENCHMARK(BM_WaveFrameRefreshWithoutMath)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runWaveBenchmarks(argc, argv);
}
