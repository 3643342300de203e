#include "WinFlickerIFS.h"

#include "GPowerAnalyzer.h"
#include "FlickerTablePictures.h"
#include "GcfgDataFlicker.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

using Flicker = GcfgDataFlicker;

constexpr const char *FontFamily = "Arial";
constexpr int LeftMargin = 19;
constexpr double WidthMargin = 39.0;
constexpr double HeightMargin = 40.0;
constexpr int TimeDivisions = 10;
constexpr int LevelDivisions = 8;
constexpr double LevelDivisionShare = 1.0 / LevelDivisions;
// Label boxes are a 24th of the frame high, less ten pixels (plus five in whole pixels).
constexpr float LabelHeightDivisor = 24.0f;
constexpr float LabelHeightLess = 10.0f;
constexpr float LabelHeightPad = 5.0f;
constexpr int MaximumLabelLift = 5;
constexpr int TimeLabelX = 39;
constexpr int LevelLabelX = 24;
constexpr int LegendX = 72;
constexpr int LegendFirstBaseline = 50;
constexpr int LegendLineStep = 19;
// The time axis holds 750 samples per division.
constexpr float SamplesPerTwoDivisions = 1500.0f;
constexpr float StepFactor = 2.0f;
constexpr double PixelCentre = 0.5;
// Column strokes at least this tall are filled as whole pixels.
constexpr double TallStroke = 3.0;

// The line through the samples, one segment from each sample to the next,
// for as long as a segment starts left of `right`.
template <class SampleY>
int strokeBySample(double x, double step, double right, int count, const SampleY &sampleY, QLineF *segments)
{
    int drawn = 0;
    double y = sampleY(0);
    for (int k = 0; k + 1 < count && x < right; ++k) {
        const double nextY = sampleY(k + 1);
        segments[drawn++] = QLineF(x, y, x + step, nextY);
        y = nextY;
        x += step;
    }
    return drawn;
}

// The same line where several samples share a pixel column (a division holds
// 750 samples): what the segments cover in each column is one vertical
// stroke from their lowest to their highest point, cut where a segment
// crosses into the next column. That paints the same pixels with a few
// hundred short strokes in place of thousands of steep overlapping ones.
template <class SampleY>
int strokeByColumn(double x, double step, double right, int count, const SampleY &sampleY, QLineF *strokes)
{
    int drawn = 0;
    double y = sampleY(0);
    double column = std::floor(x);
    double low = y;
    double high = y;
    auto flush = [&] {
        const double centre = column + PixelCentre;
        strokes[drawn++] = QLineF(centre, low, centre, high);
    };
    for (int k = 0; k + 1 < count && x < right; ++k) {
        const double nextX = x + step;
        const double nextY = sampleY(k + 1);
        const double nextColumn = std::floor(nextX);
        if (nextColumn != column) {
            const double edgeY = y + (nextY - y) * (nextColumn - x) / step;
            low = std::min(low, edgeY);
            high = std::max(high, edgeY);
            flush();
            column = nextColumn;
            low = high = edgeY;
        }
        low = std::min(low, nextY);
        high = std::max(high, nextY);
        y = nextY;
        x = nextX;
    }
    flush();
    return drawn;
}

// Fills the column strokes taller than a few pixels as whole pixels, where
// antialiasing changes nothing but the cost, and keeps the short ones, which
// carry a smooth curve's shading, at the front for the antialiased pen.
// Returns how many are kept.
int fillTallStrokes(QPainter &painter, const QColor &colour, QLineF *strokes, int count)
{
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const QLineF &stroke = strokes[i];
        if (stroke.y2() - stroke.y1() < TallStroke) {
            strokes[kept++] = stroke;
            continue;
        }
        const int top = int(std::floor(stroke.y1()));
        painter.fillRect(QRect(int(std::floor(stroke.x1())), top, 1, int(std::ceil(stroke.y2())) - top), colour);
    }
    return kept;
}

} // namespace

WinFlickerIFS::WinFlickerIFS(QWidget *parent)
    : QWidget(parent, Qt::WindowFlags())
    , m_graphText(QStringLiteral("IFS_"))
    , m_labelPen(Qt::white, 1)
    , m_font(QString::fromLatin1(FontFamily))
    , m_segments(std::size_t(Flicker::IfsSampleCapacity) + 1)
{
    setFont(m_font);
    Flicker *model = Flicker::instance();
    m_ifsMax = model->getIFSMax();
    const auto &colours = FlickerGraphColours::colours();
    for (int graph = 0; graph < GraphCount; ++graph)
        m_pens[std::size_t(graph)] = QPen(colours[std::size_t(graph)], 1);
    for (auto signal : {&Flicker::sigIFSDisplayed, &Flicker::sigDivTimeChanged, &Flicker::sigUserReset})
        connect(model, signal, this, QOverload<>::of(&QWidget::update));
    connect(model, &Flicker::sigIFSMaxChanged, this, &WinFlickerIFS::slotChangeIFSMax);
}

void WinFlickerIFS::slotChangeIFSMax()
{
    m_ifsMax = Flicker::instance()->getIFSMax();
    update();
}

void WinFlickerIFS::paintEvent(QPaintEvent *)
{
    const Flicker &model = *Flicker::instance();
    m_plotWidth = width() - WidthMargin;
    m_plotHeight = height() - HeightMargin;
    QPainter painter(this);
    // The widget carries the plot font (Arial at the default size) unless a
    // style sheet chose another family; only then does the painter need it.
    if (painter.font().family() != m_font.family())
        painter.setFont(m_font);
    QPaintDevice *device = painter.device();
    if (device->logicalDpiY() != m_textsDpi) {
        // Texts are placed in the font as the device draws it: all again.
        m_textsDpi = device->logicalDpiY();
        m_labelsSize = QSize();
        for (LegendLine &line : m_legend)
            line.baseline = -1;
    }
    placeLabels(model.getDivTime(), m_ifsMax, device);
    FlickerTablePictures::paintCachedLayer(m_grid, *this, painter, [this](QPainter &layer) { drawGrid(layer); });
    painter.setPen(m_labelPen);
    for (const FlickerPlotText &label : m_labels)
        label.draw(painter);
    drawLegend(painter, model);

    // A maximum of 0 or less scales nothing: grid, labels and legend only.
    if (m_ifsMax <= 0)
        return;
    const quint32 shown = model.getIFSDisMask();
    for (int element = 0; element < GraphCount; ++element) {
        const int state = model.runState(element);
        if ((shown & (1u << element)) && (state == Flicker::StateReady || state == Flicker::StateRunning))
            drawCurve(painter, model, element);
    }
}

void WinFlickerIFS::drawGrid(QPainter &painter) const
{
    painter.fillRect(rect(), Qt::black);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    const double top = m_topMargin;
    // The frame's last column and row are the plot's last pixels inside it.
    const int right = int(m_plotWidth + LeftMargin);
    painter.drawRect(QRect(QPoint(LeftMargin, int(top)), QPoint(right - 1, int(m_plotHeight + top) - 1)));
    for (int i = 1; i < LevelDivisions; ++i) {
        const int y = int(i * m_plotHeight * LevelDivisionShare + top);
        painter.drawLine(LeftMargin, y, right, y);
    }
    for (int i = 1; i < TimeDivisions; ++i) {
        const int x = int(i * m_plotWidth / TimeDivisions + LeftMargin);
        painter.drawLine(x, int(top), x, int(m_plotHeight + top));
    }
}

void WinFlickerIFS::placeLabels(int divTime, int ifsMax, QPaintDevice *device)
{
    if (divTime == m_labelsDivTime && ifsMax == m_labelsIfsMax && size() == m_labelsSize)
        return;
    m_labelsDivTime = divTime;
    m_labelsIfsMax = ifsMax;
    m_labelsSize = size();

    const double top = m_topMargin;
    const float columnWidth = float(m_plotWidth / TimeDivisions);
    const float labelHeight = float(m_plotHeight / double(LabelHeightDivisor)) - LabelHeightLess;
    const int columnWidthPixels = int(columnWidth);
    const int labelHeightPixels = int(labelHeight + LabelHeightPad);
    const int bottomLabelTop = int(m_plotHeight + top - labelHeight);
    auto box = [&](double x, double y) { return QRect(int(x), int(y), columnWidthPixels, labelHeightPixels); };
    m_labels[0].placeInBox(QStringLiteral("   0ms"), box(TimeLabelX, bottomLabelTop), Qt::AlignLeft, m_font, device);
    m_labels[1].placeInBox(QString::number(divTime * TimeDivisions) + QStringLiteral(" ms "),
                           box(m_plotWidth + LeftMargin - columnWidth, bottomLabelTop), Qt::AlignRight, m_font, device);
    m_labels[2].placeInBox(QStringLiteral("0.0"), box(LevelLabelX, bottomLabelTop), Qt::AlignLeft, m_font, device);
    m_labels[3].placeInBox(QString::number(double(ifsMax), 'f', 1),
                           box(LevelLabelX, labelHeight + top - MaximumLabelLift), Qt::AlignLeft, m_font, device);
    m_labels[4].placeInBox(QString::number(ifsMax / 2.0, 'f', 1),
                           box(LevelLabelX, m_plotHeight * 0.5 + top - labelHeight), Qt::AlignLeft, m_font, device);
}

void WinFlickerIFS::drawLegend(QPainter &painter, const GcfgDataFlicker &model)
{
    m_ifsMax = model.getIFSMax();
    const quint32 shown = model.getIFSDisMask();
    int baseline = LegendFirstBaseline;
    for (int graph = 0; graph < GraphCount; ++graph) {
        if (!(shown & (1u << graph)))
            continue;
        LegendLine &line = m_legend[std::size_t(graph)];
        if (line.baseline != baseline) {
            line.baseline = baseline;
            line.text.placeAtBaseline(m_graphText + QString::number(graph + 1), QPoint(LegendX, baseline), m_font,
                                      painter.device());
        }
        painter.setPen(m_pens[std::size_t(graph)]);
        line.text.draw(painter);
        baseline += LegendLineStep;
    }
}

void WinFlickerIFS::drawCurve(QPainter &painter, const GcfgDataFlicker &model, int element)
{
    if (!(GPowerAnalyzer::instance()->elementMask() & (1u << element)))
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(m_pens[std::size_t(element)]);

    const std::vector<float> &samples = model.ifsData(element);
    const int count = int(std::min(samples.size(), std::size_t(Flicker::IfsSampleCapacity)));
    const float step = float(int(float(m_plotWidth / TimeDivisions))) / SamplesPerTwoDivisions * StepFactor;
    const double right = m_plotWidth + LeftMargin;
    const double bottom = m_topMargin + m_plotHeight;
    const double maximum = m_ifsMax;
    // Clamped to 0 ... maximum; a NaN sample lies on the bottom edge.
    auto yOf = [&](float sample) {
        const double value = sample > maximum ? maximum : (sample > 0.0f ? double(sample) : 0.0);
        return bottom - value / maximum * m_plotHeight;
    };

    const std::size_t first = samples.size() - std::size_t(count);
    const double x0 = right - double(count) * double(step);
    int segments = 0;
    if (x0 < right && count >= 2) {
        auto sampleY = [&](int k) { return yOf(samples[first + std::size_t(k)]); };
        segments = step < 1.0f ? strokeByColumn(x0, step, right, count, sampleY, m_segments.data())
                               : strokeBySample(x0, step, right, count, sampleY, m_segments.data());
    }
    if (step < 1.0f)
        segments = fillTallStrokes(painter, m_pens[std::size_t(element)].color(), m_segments.data(), segments);
    painter.drawLines(m_segments.data(), segments);
}
