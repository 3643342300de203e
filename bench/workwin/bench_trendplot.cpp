// Cost of repainting the trend screens: four screens of 1400 × 200 with
// sixteen trends of 1092 samples in steps, and one screen with a single trend
// of 655,360 samples, the most one packet carries.
#include "AllocationCounter.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataTrend.h"
#include "PacketFormat.h"
#include "Settings.h"
#include "WinTrend_Plotter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Trend samples go to the model as packets built in memory, and the plotters then paint them into
// an image, so a run needs neither an instrument nor a visible window. Both benchmarks work on the
// one PlotSetUp that setUp() hands out, and what one leaves in the model or the screens is what
// the other starts from. Each delivers values, durations and spans before its timed loop, which
// holds only the rendering.
constexpr int MaxTrendSamples = 655360;

// The status field carries the trend number for values and durations, and 0 for the spans. The
// packet is a local buffer that lives until the model's call returns.
void deliver(GcfgDataTrend &model, qint32 subType, quint32 status, const QByteArray &payload)
{
    QByteArray packet = PacketFormat::buildPacket(0, PacketFormat::DataPacket, subType, status, payload);
    model.onUpdateTrend(reinterpret_cast<PACKET_DATA_S *>(packet.data()));
}

// A slow sine per trend, durations that fill the screen, spans of one screen.
void fillTrend(GcfgDataTrend &model, int trend, int samples)
{
    QByteArray values(samples * 8, Qt::Uninitialized);
    QByteArray durations(samples * 4, Qt::Uninitialized);
    const double screenMs = model.timePerDiv() * 10000.0;
    for (int j = 0; j < samples; ++j) {
        // The trend number shifts the phase by one radian, so the curves do not lie on top of each
        // other.
        const double value = std::sin(0.01 * j + trend);
        quint64 bits;
        // The double's bits are copied into an integer of the same size, so that the byte order
        // can be set without reading the double through another type.
        std::memcpy(&bits, &value, sizeof bits);
        qToLittleEndian(bits, values.data() + 8 * j);
        // The cast drops the fraction: with timePerDiv() at 100 and 1,092 samples, 1,000,000 /
        // 1,092 is stored as 915.
        qToLittleEndian(quint32(screenMs / samples), durations.data() + 4 * j);
    }
    deliver(model, GcfgDataTrend::ValuesSubType, quint32(trend), values);
    deliver(model, GcfgDataTrend::TimesSubType, quint32(trend), durations);
}

void setSpans(GcfgDataTrend &model)
{
    QByteArray spans(GcfgDataTrend::TrendCount * 8, Qt::Uninitialized);
    const double span = model.timePerDiv() * 10000.0;
    for (int i = 0; i < GcfgDataTrend::TrendCount; ++i) {
        quint64 bits;
        std::memcpy(&bits, &span, sizeof bits);
        qToLittleEndian(bits, spans.data() + 8 * i);
    }
    deliver(model, GcfgDataTrend::SpansSubType, 0, spans);
}

class PlotSetUp
{
public:
    PlotSetUp()
    {
        // The path must be set before Settings is made, so that user INI files go to the temporary
        // folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        Settings::prepareInstance(1);
        m_settings.reset(new Settings);
        model.reset(new GcfgDataTrend);
        model->cfgDataInit();
        model->changeScreenNums(4);
        model->changeTimePerDiv(100);
        for (int k = 0; k < 4; ++k) {
            screens[k].setIndex(k);
            screens[k].resize(1400, 200);
            // Four trends per screen without overlap: screen 0 gets 0x000F, screen 3 gets 0xF000.
            screens[k].setTrendMask(0xF << (4 * k));
        }
        image = QImage(1400, 200, QImage::Format_ARGB32_Premultiplied);
    }

    std::unique_ptr<GcfgDataTrend> model;
    WinTrend_Plotter screens[4];
    QImage image;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Settings> m_settings;
};

PlotSetUp &setUp()
{
    // Left to the end of the process: its widgets must not outlive the application's teardown.
    static PlotSetUp *instance = new PlotSetUp;
    return *instance;
}

void BM_RepaintFourScreens(benchmark::State &state)
{
    PlotSetUp &plot = setUp();
    for (int trend = 0; trend < GcfgDataTrend::TrendCount; ++trend)
        fillTrend(*plot.model, trend, GcfgDataTrend::ScreenPoints);
    setSpans(*plot.model);
    for (WinTrend_Plotter &screen : plot.screens)
        screen.render(&plot.image);
    // Counting starts after one paint of each screen, which keeps first-paint allocations out of
    // the figure.
    const long before = allocationCount();
    for (auto _ : state) {
        for (WinTrend_Plotter &screen : plot.screens)
            screen.render(&plot.image);
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_repaint"] = double(allocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_RepaintFourScreens)->Unit(benchmark::kMillisecond);

void BM_RepaintLongestTrend(benchmark::State &state)
{
    PlotSetUp &plot = setUp();
    fillTrend(*plot.model, 0, MaxTrendSamples);
    setSpans(*plot.model);
    WinTrend_Plotter &screen = plot.screens[0];
    // Bit 0 alone leaves trend 0, the only one refilled here, on this screen.
    screen.setTrendMask(1);
    for (auto _ : state) {
        screen.render(&plot.image);
        benchmark::ClobberMemory();
    }
    state.counters["samples"] = double(plot.model->trendValues(0).size());
}
BENCHMARK(BM_RepaintLongestTrend)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
