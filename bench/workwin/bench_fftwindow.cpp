// Cost of one repaint of the shown FFT window: four screens, each with a trace
// of 1501 lines, drawn as lines or as bars, with the cursor readout.
#include "BenchSetUp.h"
#include "GcfgDataFFT.h"
#include "HubFixture.h"
#include "MeasureWindow.h"
#include "TestSupport.h"
#include "WinFFT.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <memory>

namespace {

// A single fixture sends a configuration and one frame through the hub, sets up the model, then
// creates the window. The benchmark switches the display type on that same model and renders the
// whole window, so both arguments are measured on the same data, cursors and size.
constexpr int WindowWidth = 1400;
constexpr int WindowHeight = 800;

// A spectrum with a value on every line, so every segment or bar is drawn.
DataBuilders::FftSpectrum fullSpectrum()
{
    DataBuilders::FftSpectrum spectrum = DataBuilders::knownElementSpectrum();
    for (int line = 0; line < spectrum.lines.size(); ++line) {
        for (float &value : spectrum.lines[line].values)
            value = 1.0f + float(line % 97);
    }
    return spectrum;
}

class FftWindowSetUp
{
    // First, so the settings outlive the model and the window.
    TestEnvironment m_env;
    DataBuilders::MeasurementBlockBuilder m_frame;

public:
    FftWindowSetUp()
    {
        TestEnvironment::bindLiveAnalyzer();

        DataBuilders::ConfigTableBuilder config;
        for (int element = 0; element < 2; ++element)
            config.element(element, 1).trackRanges(element);
        config.crestFactor(3.0f);
        HubFixture::sendConfig(config);
        m_frame.fillFrame();
        m_frame.elementSpectrum(0, fullSpectrum()).elementSpectrum(1, fullSpectrum());
        m_frame.rangeStatus(0, 11u, 4u).rangeStatus(1, 11u, 4u);
        HubFixture::sendFrame(m_frame);

        model.reset(new GcfgDataFFT);
        model->cfgDataInit();
        model->setYStyle(GcfgDataFFT::YLinear);
        model->setScreenDivision(GcfgDataFFT::WindowCount);
        // Entry n is the object shown on screen n, so the list must keep one entry per window; a
        // missing one would silently become 0.
        const int sources[GcfgDataFFT::WindowCount] = {0, 1, 4, 5};
        for (int window = 0; window < GcfgDataFFT::WindowCount; ++window) {
            // Reads the setting, changes three fields and writes it back, so the other fields keep
            // what cfgDataInit left.
            GcfgDataFFT::FFTWindowSetting setting = model->getFFTSetting(window);
            setting.isVisible = true;
            // Gives each window a screen of its own, rather than several traces on one.
            setting.graphicsNum = window;
            setting.objectIndex = sources[window];
            model->setFFTSetting(setting, window);
        }
        model->setScope(0, 750);
        model->setCursorOnoff(true);
        model->setC1Pos(100);
        model->setC2Pos(300);
        GglobalDataTable::instance()->setShownWindows(MW_FFT);
        // Comes after the frame, the settings and the shown windows, so this one refresh works
        // with all of them.
        model->slotDataUpdate();

        window.reset(new WinFFT);
        window->resize(WindowWidth, WindowHeight);
    }

    // Declared ahead of the window, so the window is destroyed first and the model is still there
    // while it goes.
    std::unique_ptr<GcfgDataFFT> model;
    std::unique_ptr<WinFFT> window;
};

FftWindowSetUp &setUp()
{
    static FftWindowSetUp instance;
    return instance;
}

// Arg: 0 lines, 1 bars.
void BM_FftWindowRepaint(benchmark::State &state)
{
    FftWindowSetUp &fixture = setUp();
    // The fixture outlives each run, so the type is set every time; otherwise the bars chosen by
    // one run would carry over to the next.
    GcfgDataFFT::FFTDisplaySetting display = fixture.model->getDisplaySetting();
    display.showType = int(state.range(0));
    fixture.model->setDisplaySetting(display);
    QImage image(WindowWidth, WindowHeight, QImage::Format_ARGB32_Premultiplied);
    // The first paintings fill the caches.
    fixture.window->render(&image);
    fixture.window->render(&image);
    // Read after the warm-up renders, so only the loop's allocations are divided by the
    // iterations.
    const long before = allocationCount();
    for (auto _ : state) {
        fixture.window->render(&image);
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_frame", before);
}
BENCHMARK(BM_FftWindowRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The platform has to be settled before QApplication is constructed, as it loads the plugin
    // there.
    useOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
