// A full repaint of the X-Y plotter at 1400 x 800 with X, Y1 and Y2 on: grid,
// axes, labels and 2 x 10,000 visible points, one pen change per point. The
// same repaint with one sample per series shows what the points cost in
// allocations: nothing, once the series kept their kinds.
#include "BenchSetUp.h"
#include "GXYViewDataManager.h"
#include "PacketFormat.h"
#include "WinXYViewPlotter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QtEndian>

#include <cstring>
#include <memory>

namespace {

using Xy = GXYViewDataManager;

constexpr int PlotWidth = 1400;
constexpr int PlotHeight = 800;
constexpr float Span = 100.0f;

QByteArray packet(qint32 subType, quint32 index, const QByteArray &payload)
{
    return PacketFormat::buildPacket(0, PacketFormat::DataPacket, subType, index, payload);
}

QByteArray floatsPayload(const QVector<float> &values)
{
    QByteArray bytes(values.size() * int(sizeof(float)), Qt::Uninitialized);
    for (int j = 0; j < values.size(); ++j) {
        quint32 bits;
        std::memcpy(&bits, &values[j], sizeof bits);
        qToLittleEndian(bits, bytes.data() + j * int(sizeof bits));
    }
    return bytes;
}

// Samples spread over the whole plot: X rising, Y1 and Y2 on two different curves.
QVector<float> samples(int index, int count)
{
    QVector<float> values(count);
    for (int j = 0; j < count; ++j) {
        const float t = float(j) / float(count);
        values[j] = index == 0 ? Span * t : index == 1 ? Span * t * t : Span * (1.0f - t);
    }
    return values;
}

class PlotSetUp
{
public:
    PlotSetUp()
    {
        makeElementObjects(elements);
        bindAnalyzerObjects(elements);
        applyEightElementConfig();
        model.reset(new Xy);
        model->cfgDataInit();
        model->setY2ItemState(true);
        plotter.resize(PlotWidth, PlotHeight);
    }

    void deliverSet(int count)
    {
        QList<QByteArray> packets;
        for (int index = 0; index < Xy::ItemCount; ++index)
            packets << packet(Xy::FloatScaleSubType, quint32(index), floatsPayload({Span, 0.0f, Span, 1.0f}));
        for (int index = 0; index < Xy::ItemCount; ++index)
            packets << packet(Xy::SampleArraySubType, quint32(index), floatsPayload(samples(index, count)));
        for (QByteArray &bytes : packets)
            model->onUpdateXY(reinterpret_cast<PACKET_DATA_S *>(bytes.data()));
    }

    void repaint() { plotter.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground); }

private:
    // Made before the model, which reads its settings when it is built.
    BenchSettingsStore m_store;

public:
    GsysElementNormal *elements[GlobalData::ElementCount];
    std::unique_ptr<Xy> model;
    WinXYViewPlotter plotter;
    QImage image{PlotWidth, PlotHeight, QImage::Format_ARGB32_Premultiplied};
};

PlotSetUp &setUp()
{
    static PlotSetUp plot;
    return plot;
}

// Argument: samples per series (10,000: the full load; 1: the labels and grid alone).
void BM_XyPlotFullRepaint(benchmark::State &state)
{
    PlotSetUp &s = setUp();
    s.deliverSet(int(state.range(0)));
    s.repaint();
    s.repaint();
    const long before = allocationCount();
    for (auto _ : state) {
        s.repaint();
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_repaint", before);
    // Yellow pixels of the last plot, as a check that the points were drawn.
    int yellowPixels = 0;
    for (int y = 0; y < s.image.height(); ++y) {
        for (int x = 0; x < s.image.width(); ++x)
            yellowPixels += s.image.pixel(x, y) == QColor(Qt::yellow).rgb() ? 1 : 0;
    }
    state.counters["yellow_pixels"] = yellowPixels;
}
BENCHMARK(BM_XyPlotFullRepaint)->Arg(Xy::MaxSamples)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
