// A full repaint of the LVRT window's four plot strips, 1131 x 200 each, four
// wave functions apiece over a 60 s capture at full view: every pixel column
// spans several periods, so each column's curve runs over most of the strip.
// The cursors are read out and each strip carries marks, one of them under
// the mouse. Besides all allocations per repaint it reports those left after
// the toolkit's own for rendering four widgets that draw nothing.
#include "BareWidget.h"
#include "BenchSetUp.h"
#include "GcfgDataLVRT.h"
#include "GcfgStoreSetting.h"
#include "LvrtRecords.h"
#include "WinLVRT_Plotter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <memory>

namespace {

constexpr int StripWidth = 1131;
constexpr int StripHeight = 200;
constexpr int CaptureSeconds = 60;
constexpr int PacketsPerSecond = 20;
constexpr int MarksPerStrip = 10;

void sendMouse(QWidget &widget, QEvent::Type type, int x, int y)
{
    QMouseEvent event(type, QPointF(x, y), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Pins a mark on the first curve point found down column x; the mouse stays there.
void markIn(WinLVRT_Plotter &strip, int x)
{
    for (int y = 0; y < StripHeight; ++y) {
        sendMouse(strip, QEvent::MouseMove, x, y);
        if (strip.isHoverActive()) {
            sendMouse(strip, QEvent::MouseButtonDblClick, x, y);
            return;
        }
    }
}

class StripSetUp
{
public:
    StripSetUp()
    {
        lvrt.status = GcfgDataLVRT::LoadedFromFile;
        LvrtRecordFiller filler(GcfgStoreSetting::instance()->getLvrtStatsData());
        filler.packets(CaptureSeconds * PacketsPerSecond);
        for (int row = 0; row < LVRT_STATS_DATA_STRUCT::WaveRowCount; ++row)
            filler.sineWave(row, 100.0f * (row + 1), 50.0);
        for (int index = 0; index < WinLVRT_Plotter::PlotCount; ++index) {
            strips[index].reset(new WinLVRT_Plotter);
            WinLVRT_Plotter &strip = *strips[index];
            strip.resize(StripWidth, StripHeight);
            strip.setPlotIndex(index);
            strip.setTotalSeconds(CaptureSeconds);
            strip.setPacketCount(CaptureSeconds * PacketsPerSecond);
            QList<int> functions;
            QStringList names;
            for (int slot = 0; slot < WinLVRT_Plotter::SlotCount; ++slot) {
                const int function = WinLVRT_Plotter::FirstWaveFunction + (index + slot) % 6;
                functions << function;
                names << QStringLiteral("F%1").arg(function);
            }
            strip.setDisplayFunctions(functions);
            strip.setDisplayNames(names);
            strip.setLvrtCalcState(true);
            strip.setCursorsOn(true);
            for (int mark = 0; mark < MarksPerStrip; ++mark)
                markIn(strip, 50 + mark * (StripWidth - 100) / MarksPerStrip);
        }
    }

    BenchSettingsStore store;
    GcfgDataLVRT lvrt;
    std::unique_ptr<WinLVRT_Plotter> strips[WinLVRT_Plotter::PlotCount];
    QImage image{StripWidth, StripHeight, QImage::Format_ARGB32_Premultiplied};
};

StripSetUp &setUp()
{
    static StripSetUp strips;
    return strips;
}

void repaint()
{
    StripSetUp &s = setUp();
    for (auto &strip : s.strips)
        strip->render(&s.image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
}

void BM_LvrtStripsRepaint(benchmark::State &state)
{
    repaint();
    repaint();
    const long before = allocationCount();
    for (auto _ : state) {
        repaint();
        benchmark::ClobberMemory();
    }
    const long repaintAllocations = allocationCount() - before;

    const long toolkitAllocations =
        bareRenderAllocations(setUp().image, long(state.iterations()) * WinLVRT_Plotter::PlotCount);
    state.counters["allocs_per_repaint"] = double(repaintAllocations) / double(state.iterations());
    state.counters["strip_allocs_per_repaint"] =
        double(repaintAllocations - toolkitAllocations) / double(state.iterations());
}
BENCHMARK(BM_LvrtStripsRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
