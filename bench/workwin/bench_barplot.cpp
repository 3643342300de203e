// A full repaint of the bar graph's three plotters at 1400 pixels over the
// orders 0-500: grid, bars (negative ones too), cursor marks and readouts,
// and the top-ten table of the first item; and the bars alone.
#include "BenchSetUp.h"
#include "DataBuilders.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataBar.h"
#include "GglobalDataTable.h"
#include "HubFixture.h"
#include "TestSupport.h"
#include "WinBar_Plotter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>

namespace {

using namespace DataBuilders;
using Bar = GcfgDataBar;

constexpr int PlotWidth = 1400;
constexpr int PlotHeight = 300;

// Settings, analyzer objects, a configuration of orders 0-500 and one frame
// of the bench harmonics on every order; three plotters over all orders.
class PlotSetUp
{
public:
    PlotSetUp()
    {
        TestEnvironment::bindLiveAnalyzer();
        ConfigTableBuilder config = fullConfiguration();
        config.harmonicOrders(0, 500);
        HubFixture::sendConfig(config);
        MeasurementBlockBuilder frame;
        frame.fillFrame().harmonics(0, GlobalData::HarmonicRecordCount);
        for (int order = 0; order < GlobalData::HarmonicRecordCount; ++order) {
            for (int function = 0; function < Bar::FunctionCount; ++function)
                Bar::updateBarValue(frame.element(0).harmonics.records[order], quint32(function),
                                    knownBarValue(0, function, order));
        }
        HubFixture::sendFrame(frame);

        Bar *bar = Bar::instance();
        bar->setSplitMode(2);
        const int functions[] = {Bar::FuncU, Bar::FuncI, Bar::FuncP};
        for (unsigned item = 0; item < 3; ++item) {
            bar->setElementNu(item, 0);
            bar->setFunction(item, functions[item]);
            bar->setScaleMode(item, Bar::ScaleFixed);
            bar->setVertial(item, Bar::VerticalLinear);
            bar->setBasePosition(item, Bar::BaseBottom);
        }
        bar->setEndOrder(Bar::LastOrder);
        bar->setStartOrder(0);
        bar->setMarkMode(1);
        bar->setMarkPlusOrder(1);
        bar->setMarkMulOrder(5);
        bar->setSortFunctionOn(0, 1);
        bar->slotDataUpdate();
        for (int item = 0; item < 3; ++item) {
            plotters[item].reset(new WinBar_Plotter(nullptr, item));
            plotters[item]->resize(PlotWidth, PlotHeight);
        }
    }

    std::unique_ptr<WinBar_Plotter> plotters[3];
    QImage image{PlotWidth, PlotHeight, QImage::Format_ARGB32_Premultiplied};

private:
    TestEnvironment m_environment;
};

PlotSetUp &setUp()
{
    static PlotSetUp plots;
    return plots;
}

void repaintAll()
{
    PlotSetUp &s = setUp();
    for (auto &plotter : s.plotters)
        plotter->render(&s.image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
}

// Argument 0: automatic scales; 1: a manual upper scale of 0.001, so that
// nearly every bar is full height, the worst case for filling and outlining;
// 2: as 0 without cursors and top-ten table (grid, bars and frame only).
void BM_BarPlotFullRepaint(benchmark::State &state)
{
    Bar *bar = Bar::instance();
    bar->setMarkMode(state.range(0) == 2 ? 0 : 1);
    bar->setSortFunctionOn(0, state.range(0) == 2 ? 0 : 1);
    for (unsigned item = 0; item < 3; ++item) {
        bar->setScaleMode(item, state.range(0) == 1 ? Bar::ScaleManual : Bar::ScaleFixed);
        bar->setUpperScale(item, 0.001);
    }
    repaintAll();
    repaintAll();
    const long before = allocationCount();
    for (auto _ : state) {
        repaintAll();
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_repaint", before);
    // How much of the last plot the bars cover, as a check that they were drawn.
    const QImage &image = setUp().image;
    int barPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            barPixels += image.pixelColor(x, y) == QColor(QStringLiteral("#00BFFF")) ? 1 : 0;
    }
    state.counters["bar_pixels_item3"] = barPixels;
}
BENCHMARK(BM_BarPlotFullRepaint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
