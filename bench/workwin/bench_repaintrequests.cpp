// What a plot's per-frame repaint request costs when it asks the toolkit
// with the changed rectangles as they come (update(rect), or update(region)
// joined from them), as the bar, FFT, trend, wave and vector plots ask it:
// about a microsecond, well below what a kept region of its own would save a
// frame. And what a glyph text costs for the first frames of new values,
// while it learns the pairs of characters they bring. Each iteration is one frame's
// request on a shown widget, the toolkit's marking of the dirty region
// included; the repaint itself is the same either way and left out.
#include "GlyphText.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <array>

namespace {

constexpr int PlotWidth = 900;
constexpr int PlotHeight = 500;
// The vector plot asks for its changed phasors and readouts: up to this many parts.
constexpr int VectorParts = 8;
constexpr int FramesOfValues = 60;

QWidget &shownPlot()
{
    static QWidget *plot = [] {
        auto *widget = new QWidget;
        widget->resize(PlotWidth, PlotHeight);
        widget->setAttribute(Qt::WA_OpaquePaintEvent);
        widget->show();
        return widget;
    }();
    return *plot;
}

// A band of the plot, moving by a few rows from frame to frame, as a bar plot asks it.
void BM_BandRequest(benchmark::State &state)
{
    QWidget &plot = shownPlot();
    int frame = 0;
    for (auto _ : state) {
        const int top = 100 + (frame++ % 7) * 3;
        plot.update(QRect(0, top, PlotWidth, PlotHeight - top) & plot.rect());
        QCoreApplication::removePostedEvents(&plot, QEvent::UpdateRequest);
    }
}
BENCHMARK(BM_BandRequest);

// The rectangles of a vector plot's changed parts, joined into one region.
void BM_PartsRequest(benchmark::State &state)
{
    QWidget &plot = shownPlot();
    int frame = 0;
    for (auto _ : state) {
        QRegion parts;
        const int shift = (frame++ % 5) * 2;
        for (int part = 0; part < VectorParts; ++part)
            parts += QRect(40 * part + shift, 30 * part, 60, 40);
        plot.update(parts & plot.rect());
        QCoreApplication::removePostedEvents(&plot, QEvent::UpdateRequest);
    }
}
BENCHMARK(BM_PartsRequest);


// A fresh glyph text drawing the values of the first frames a display shows:
// what its learning of the values' character pairs costs, spread over them.
void BM_GlyphTextFirstFrames(benchmark::State &state)
{
    QImage image(PlotWidth, PlotHeight, QImage::Format_RGB32);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(18);
    std::array<QString, FramesOfValues> values;
    for (int frame = 0; frame < FramesOfValues; ++frame)
        values[std::size_t(frame)] = QString::number(229.5 + 0.137 * frame, 'f', 3) + QStringLiteral(" V");
    for (auto _ : state) {
        GlyphText glyphs;
        QPainter painter(&image);
        painter.setFont(font);
        for (const QString &value : values)
            glyphs.draw(&painter, QRect(10, 10, 200, 30), Qt::AlignRight | Qt::AlignVCenter, value);
    }
    state.SetItemsProcessed(state.iterations() * FramesOfValues);
}
BENCHMARK(BM_GlyphTextFirstFrames)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
