// Cost of the flicker model's per-frame update: eight running elements, each
// frame bringing a new IFS block for every one of them.
#include "BenchSetUp.h"
#include "GcfgDataFlicker.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>

namespace {

// Settings store, analyzer objects of eight elements with a running flicker
// record and an IFS block each, and a loaded model with every element running.
class FlickerSetUp
{
public:
    FlickerSetUp()
    {
        GsysElementNormal *elements[GlobalData::ElementCount];
        for (int e = 0; e < GlobalData::ElementCount; ++e) {
            elements[e] = new GsysElementNormal;
            FLICKER_RECORD_TYPE &record = elements[e]->data.flicker;
            record.runState = GcfgDataFlicker::StateRunning;
            record.periodNumber = 2;
            record.ifsFlag = 1;
            record.un = 230.0f;
            float *block = elements[e]->data.ifsBlock;
            std::iota(block, block + GlobalData::FlickerIfsBlockSamples, float(e));
        }
        bindAnalyzerObjects(elements);
        applyEightElementConfig();

        model.reset(new GcfgDataFlicker);
        model->cfgDataInit();
        model->setOperate(GcfgDataFlicker::OperateStart);
    }

    std::unique_ptr<GcfgDataFlicker> model;

private:
    BenchSettingsStore m_store;
};

void BM_FlickerFrameUpdate(benchmark::State &state)
{
    static FlickerSetUp setUp;
    GcfgDataFlicker *model = setUp.model.get();
    // The IFS stores fill up over the first five blocks; the steady state slides.
    for (int frame = 0; frame < 6; ++frame)
        model->slotDataUpdate();
    const long before = allocationCount();
    for (auto _ : state) {
        model->slotDataUpdate();
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_frame", before);
    state.counters["ifs_samples"] = double(model->ifsData(7).size());
}
BENCHMARK(BM_FlickerFrameUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
