// One frame of the shown vector display: the model's snapshot refresh and a
// repaint of both plots (element 1 and ΣA) at 600 x 600 pixels, with and
// without the reading blocks. Besides all allocations per frame it reports
// those left after the toolkit's own for painting two widgets that draw nothing.
#include "BenchSetUp.h"
#include "DataBuilders.h"
#include "GcfgDataVector.h"
#include "GglobalDataTable.h"
#include "HubFixture.h"
#include "Settings.h"
#include "TestSupport.h"
#include "ValueFormat.h"
#include "WinNumeric.h"
#include "WinVector_Plotter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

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

class BareWidget : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override { QPainter painter(this); }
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

// Argument 0: grid, phasors and scale labels; 1: with the reading blocks; 2:
// with the reading blocks while the display resolution alternates at every
// frame, so that the texts it formats are made and laid out again, as when the
// instrument's values move.
void BM_VectorFrame(benchmark::State &state)
{
    const bool textsChange = state.range(0) == 2;
    setUp().vector.setVectorInfoOn(state.range(0) >= 1);
    frame();
    frame();
    int resolution = DefaultDisplayResolution;
    const long before = allocationCount();
    for (auto _ : state) {
        if (textsChange) {
            resolution = resolution == DefaultDisplayResolution ? DefaultDisplayResolution - 1 : DefaultDisplayResolution;
            Settings::instance()->setValue(DisplayResolutionKey, resolution);
        }
        frame();
        benchmark::ClobberMemory();
    }
    const long frameAllocations = allocationCount() - before;

    PlotSetUp &s = setUp();
    BareWidget bare;
    bare.resize(Side, Side);
    bare.render(&s.image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const long beforeBare = allocationCount();
    for (int frame = 0; frame < int(state.iterations()); ++frame) {
        s.vector.slotDataUpdate();
        for (int plot = 0; plot < GcfgDataVector::PlotCount; ++plot)
            bare.render(&s.image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    }
    const long toolkitAllocations = allocationCount() - beforeBare;
    Settings::instance()->setValue(DisplayResolutionKey, DefaultDisplayResolution);
    state.counters["allocs_per_frame"] = double(frameAllocations) / double(state.iterations());
    state.counters["plotter_allocs_per_frame"] =
        double(frameAllocations - toolkitAllocations) / double(state.iterations());
}
BENCHMARK(BM_VectorFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
