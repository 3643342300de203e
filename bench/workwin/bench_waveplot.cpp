// Cost of one paint of a wave screen of the reference size (1082 x 677):
// sixteen element waves and Math1 and Math2, 1500 points each, interpolated.
#include "AllocationCounter.h"
#include "WaveBenchSources.h"
#include "WinWave_Plotter.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>

namespace {

// Sixteen element waves and both math waves on the last screen.
struct PlotSetUp
{
    PlotSetUp()
        : sources(false, "u1*i1", "abs(u2)")
    {
        sources.model->slotDataUpdate();
        plotter.reset(new WinWave_Plotter);
        plotter->resize(1082, 677);
        plotter->setSourceMask(0x3FFFF);
        plotter->setLastScreen(true);
    }

    WaveBenchModel sources;
    std::unique_ptr<WinWave_Plotter> plotter;
};

void BM_WaveScreenPaint(benchmark::State &state)
{
    static PlotSetUp setUp;
    QImage image(setUp.plotter->size(), QImage::Format_RGB32);
    setUp.plotter->render(&image);
    const long before = allocationCount();
    for (auto _ : state) {
        setUp.plotter->render(&image);
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_paint"] = double(allocationCount() - before) / double(state.iterations());
    state.counters["voltage_range_U1"] = double(setUp.sources.model->voltRangeValue(0));
}
BENCHMARK(BM_WaveScreenPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWaveBenchmarks(argc, argv);
}
