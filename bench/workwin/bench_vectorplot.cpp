// One frame of the shown vector display: the model's snapshot refresh and a
// repaint of both plots (element 1 and ΣA) at 600 x 600 pixels, with and
// without the reading blocks.
#include "AllocationCounter.h"
#include "DataBuilders.h"
#include "GcfgDataVector.h"
#include "GglobalDataTable.h"
#include "HubFixture.h"
#include "TestSupport.h"
#include "WinNumeric.h"
#include "WinVector_Plotter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <memory>

namespace {

using namespace DataBuilders;

constexpr int Side = 600;

// Settings, analyzer objects, the bench configuration and one frame of the
// known phasors; two plotters over the vector model.
class PlotSetUp
{
public:
    PlotSetUp()
    {
        TestEnvironment::bindLiveAnalyzer();
        HubFixture::sendConfig(fullConfiguration());
        MeasurementBlockBuilder frame;
        frame.fillFrame();
        for (int element = 0; element < GlobalData::ElementCount; ++element)
            frame.fundamental(element, KnownFundamentalU, KnownFundamentalI, KnownFundamentalPhi);
        frame.groupPhaseAngles(0, KnownGroupAngles, KnownUnbalanceNegative, KnownUnbalanceZero);
        HubFixture::sendFrame(frame);
        numeric.slotNoteFirstDataRecieved();
        vector.cfgDataInit();
        vector.setScreenCount(2);
        vector.setItemGroupIndex(0, 0);
        vector.setItemGroupIndex(1, GcfgDataVector::FirstGroupItem);
        vector.slotDataUpdate();
        for (int index = 0; index < GcfgDataVector::PlotCount; ++index) {
            plotters[index].reset(new WinVector_Plotter);
            plotters[index]->setIndex(index);
            plotters[index]->resize(Side, Side);
        }
    }

    TestEnvironment environment;
    WinNumeric numeric;
    GcfgDataVector vector;
    std::unique_ptr<WinVector_Plotter> plotters[GcfgDataVector::PlotCount];
    QImage image{Side, Side, QImage::Format_ARGB32_Premultiplied};
};

PlotSetUp &setUp()
{
    static PlotSetUp plots;
    return plots;
}

void frame()
{
    PlotSetUp &s = setUp();
    s.vector.slotDataUpdate();
    for (auto &plotter : s.plotters)
        plotter->render(&s.image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
}

// Argument 1: with the reading blocks; 0: grid, phasors and scale labels.
void BM_VectorFrame(benchmark::State &state)
{
    setUp().vector.setVectorInfoOn(state.range(0) == 1);
    frame();
    frame();
    const long before = allocationCount();
    for (auto _ : state) {
        frame();
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] = double(allocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_VectorFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
