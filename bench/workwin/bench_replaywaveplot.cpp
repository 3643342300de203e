// One replayed frame on the wave plot at 1280 × 500: sixteen channels (eight
// elements' voltage and current) of 1,500 points each, ten frames kept per
// channel. A frame is the replay window's hand-over: addCurves, then
// updateWave, which redraws every channel (one replot per channel). The
// curve maps are made before the loop, as the loader makes them beforehand.
// Besides the time per frame it reports the allocations per frame, those of
// the whole redraw and those of the plot's own code alone.
#include "AllocationCounter.h"
#include "WaveGraph.h"
#include "WaveMainPlot.h"
#include "WavePlot.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <memory>

namespace {

constexpr int Elements = 8;
constexpr int PointsPerCurve = 1500;
constexpr double FrameMs = 20.0;
constexpr int KeptFrames = 10;
constexpr int PreparedFrames = 4;
constexpr QSize PlotSize(1280, 500);

WaveCurveMap frameCurves(int frame)
{
    WaveCurveMap map;
    for (int element = 0; element < Elements; ++element) {
        for (int curve = 0; curve < 2; ++curve) {
            QVector<QCPGraphData> points(PointsPerCurve);
            const double peak = curve == 0 ? 230.0 : 5.0;
            for (int i = 0; i < PointsPerCurve; ++i)
                points[i].value =
                    peak * std::sin(2 * M_PI * (3.0 * i / PointsPerCurve + 0.1 * frame + element / 8.0 + curve / 4.0));
            map[element + 1][curve] = points;
        }
    }
    return map;
}

struct PlotSetUp
{
    PlotSetUp()
    {
        plot.resize(PlotSize);
        plot.show();
        QApplication::processEvents();
        for (int element = 0; element < Elements; ++element) {
            plot.setChannelRange(WavePlot::channelId(element, 0), QCPRange(-690, 690));
            plot.setChannelRange(WavePlot::channelId(element, 1), QCPRange(-15, 15));
        }
        plot.setTimeRange(0, FrameMs, true, QStringLiteral("ms"));
        plot.setTimeRange(0, KeptFrames * FrameMs, false, QStringLiteral("ms"));
        for (int frame = 0; frame < PreparedFrames; ++frame)
            frames[frame] = frameCurves(frame);
        // Fill the history so that every further frame drops the oldest one.
        for (int frame = 0; frame < 2 * KeptFrames; ++frame)
            showFrame(frame);
    }

    void showFrame(int frame)
    {
        plot.addCurves(frames[frame % PreparedFrames], -1);
        plot.updateWave(false);
    }

    WavePlot plot;
    WaveCurveMap frames[PreparedFrames];
};

void BM_ReplayFrameSixteenChannels(benchmark::State &state)
{
    std::unique_ptr<PlotSetUp> setUp(new PlotSetUp);
    int frame = 0;
    const long before = allocationCount();
    for (auto _ : state) {
        setUp->showFrame(frame++);
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] = double(allocationCount() - before) / double(state.iterations());
    state.counters["points_drawn"] = double(setUp->plot.plot->getGraph(1001)->data()->size());
}
BENCHMARK(BM_ReplayFrameSixteenChannels)->Unit(benchmark::kMillisecond);

// The same frames with the redraw held back: what the plot's own code costs
// per frame (the history, the keys and the points written into the graphs),
// apart from the plotting library's drawing.
void BM_ReplayFrameWithoutRedraw(benchmark::State &state)
{
    std::unique_ptr<PlotSetUp> setUp(new PlotSetUp);
    const WaveMainPlot::ReplotBatch heldBack(setUp->plot.plot);
    int frame = 0;
    setUp->showFrame(frame++);
    const long before = allocationCount();
    for (auto _ : state) {
        setUp->showFrame(frame++);
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] = double(allocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_ReplayFrameWithoutRedraw)->Unit(benchmark::kMicrosecond);

// One redraw of the sixteen channels, smooth (1) and straight (3).
void BM_ReplotOnce(benchmark::State &state)
{
    std::unique_ptr<PlotSetUp> setUp(new PlotSetUp);
    setUp->plot.plot->setInterpolation(uchar(state.range(0)));
    for (auto _ : state) {
        setUp->plot.plot->replot(QCustomPlot::rpRefreshHint);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReplotOnce)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
