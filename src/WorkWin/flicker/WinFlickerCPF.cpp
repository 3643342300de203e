/*
 * Paints the cumulative probability curves over a cached grid, with axis labels and a
 * colour-matched legend. The constructor prepares pens, label texts and the segment buffer, and
 * ties model signals to repaints. Each paint first derives the plot size from the widget, which
 * the grid, label and curve code then read from members, so that step has to stay first. Displayed
 * element, completion and progress are read once per paint and handed to both the legend and the
 * curves, so the two agree on the period shown.
 */
#include "WinFlickerCPF.h"

#include "FlickerTablePictures.h"
#include "GcfgDataFlicker.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using Flicker = GcfgDataFlicker;

constexpr const char *FontFamily = "Arial";
// The frame starts this far from the left edge and leaves as much on the right
// as the two margins together.
constexpr int LeftMargin = 19;
constexpr int WidthMargin = 39;
// Shared between top and bottom: with the top margin of 20, another 20 pixels stay free below the
// frame.
constexpr int HeightMargin = 40;
// The percent texts fall by 10 per row, which fits the axis only while there are ten rows.
constexpr int RowCount = 10;
constexpr int ColumnCount = 7;
// A label is this share of a column wide and a thirtieth of the frame high.
constexpr double LabelWidthShare = 0.8;
constexpr int LabelHeightDivisor = 30;
constexpr int LegendX = 72;
constexpr int LegendFirstBaseline = 50;
constexpr int LegendLineStep = 19;
// Graphs 1 to 9 get two more spaces after the colon than graphs 10 to 16.
constexpr int PaddedGraphs = 9;
// Added to every horizontal step, so a long curve can reach the right edge before its points run
// out; the loop in drawCurve therefore tests x as well as the point index.
constexpr double StepSlack = 0.01;
// A point is two floats: the cumulative probability as a fraction, then the level.
constexpr int PointBytes = 2 * int(sizeof(float));
// Also the size of the segment buffer. A curve of n points needs at most n - 1 segments, so a
// count clamped to this always fits.
constexpr int MaximumPointCount = Flicker::CpfBlockBytes / PointBytes;

// Reads only the first float of a point; the level is not used, as a point's horizontal place
// follows from its index. The copy avoids reading a float through a byte pointer that may not be
// aligned for one. The caller keeps the point inside the block.
float probabilityAt(const quint8 *block, int point)
{
    float value;
    std::memcpy(&value, block + std::size_t(point) * PointBytes, sizeof value);
    return value;
}

// Periods count from 1, elements from 0; the period becomes an index only in drawCurve.
bool isPeriodNumber(int period)
{
    return period >= 1 && period <= Flicker::PeriodCount;
}

bool isElement(int element)
{
    return element >= 0 && element < Flicker::ElementCount;
}

} // namespace

WinFlickerCPF::WinFlickerCPF(QWidget *parent)
    : QWidget(parent, Qt::WindowFlags())
    , m_labelPen(Qt::white, 1)
    , m_font(QString::fromLatin1(FontFamily))
    , m_segments(std::size_t(MaximumPointCount))
{
    const auto &colours = FlickerGraphColours::colours();
    for (int graph = 0; graph < GraphCount; ++graph)
        m_pens[std::size_t(graph)] = QPen(colours[std::size_t(graph)], 1);
    m_elementText = tr("Element ");
    m_graphText = tr("CPF_");
    m_periodText = tr("   Pst");

    // Gives 100 at row 0 down to 10 at row 9; the zero label takes the extra slot after them.
    for (int row = 0; row < RowCount; ++row)
        m_percentTexts[std::size_t(row)] = QStringLiteral(" %1").arg(100 - 10 * row);
    m_percentTexts[RowCount] = QStringLiteral(" (0)");
    const QString space = QStringLiteral(" ");
    m_levelTexts[0] = QString::number(0.01, 'f', 2) + space;
    m_levelTexts[1] = QString::number(0.1, 'f', 1) + space;
    // Slots 2 to 6 become 1, 10, 100, 1000 and 10000. Six significant digits keep them all out of
    // exponent notation.
    double level = 1.0;
    for (std::size_t i = 2; i < m_levelTexts.size(); ++i, level *= 10.0)
        m_levelTexts[i] = QString::number(level, 'g', 6) + space;

    setFont(m_font);
    Flicker *model = Flicker::instance();
    // The list needs signals of one common type, and QOverload picks the update() without
    // arguments.
    for (auto signal : {&Flicker::sigCPFDisplayed, &Flicker::sigCPFElmChanged, &Flicker::sigCPFPeriodChanged,
                        &Flicker::sigUserReset})
        connect(model, signal, this, QOverload<>::of(&QWidget::update));
}

void WinFlickerCPF::paintEvent(QPaintEvent *)
{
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
        // An invalid size never equals the widget's, and a baseline of -1 never equals a real one,
        // which start at 50. Both therefore force a new layout below.
        m_labelsSize = QSize();
        for (LegendLine &line : m_legend)
            line.baseline = -1;
    }
    if (m_labelsSize != size())
        placeLabels(device);

    // The layer covers the whole widget in black, so it has to go down before labels, legend and
    // curves.
    FlickerTablePictures::paintCachedLayer(m_grid, *this, painter, [this](QPainter &layer) { drawGrid(layer); });
    painter.setPen(m_labelPen);
    for (const FlickerPlotText &label : m_labels)
        label.draw(painter);

    Flicker &model = *Flicker::instance();
    const int displayed = model.checkDisplayElement();
    // The plot asks the completed flag of the element it takes as displayed.
    const bool completed = model.isCompleted(displayed);
    const int progress = model.getDmaxCount(displayed);
    drawLegend(painter, model, completed, progress);
    drawCurves(painter, model, completed, displayed, progress);
}

void WinFlickerCPF::drawGrid(QPainter &painter) const
{
    painter.fillRect(rect(), Qt::black);
    QPen pen(Qt::white, 1, Qt::DotLine);
    painter.setPen(pen);
    const int top = m_topMargin;
    const int right = m_plotWidth + LeftMargin;
    const int bottom = top + m_plotHeight;
    painter.drawRect(LeftMargin, top, m_plotWidth, m_plotHeight);
    for (int i = 1; i < RowCount; ++i) {
        const int y = top + i * m_plotHeight / RowCount;
        painter.drawLine(LeftMargin, y, right, y);
    }
    for (int i = 1; i < ColumnCount; ++i) {
        const int x = LeftMargin + i * m_plotWidth / ColumnCount;
        painter.drawLine(x, top, x, bottom);
    }
}

// Fills m_labels in a fixed order: ten percent labels, the zero label, then seven level labels.
// The iterator is not checked, so the array size has to match these loops.
void WinFlickerCPF::placeLabels(QPaintDevice *device)
{
    m_labelsSize = size();
    const int top = m_topMargin;
    const int rowStep = m_plotHeight / RowCount;
    const int columnStep = m_plotWidth / ColumnCount;
    const int labelHeight = m_plotHeight / LabelHeightDivisor;
    // With a plot 700 wide, a column is 100 and a label 80. The first level label then covers x 39
    // to 118, and its grid line is at 119.
    const int labelWidth = int(columnStep * LabelWidthShare);
    // The zero label and the level labels share this row. Their boxes overlap in the first column,
    // where left and right alignment pull the texts apart.
    const int bottomLabelTop = top + m_plotHeight - labelHeight;
    auto label = m_labels.begin();
    for (int row = 0; row < RowCount; ++row)
        (label++)->placeInBox(m_percentTexts[std::size_t(row)],
                              QRect(LeftMargin, top + row * rowStep, labelWidth, labelHeight), Qt::AlignLeft, m_font, device);
    (label++)->placeInBox(m_percentTexts[RowCount], QRect(LeftMargin, bottomLabelTop, labelWidth, labelHeight),
                          Qt::AlignLeft, m_font, device);
    // Each level label ends one pixel left of the grid line after it.
    for (int i = 0; i < LevelLabelCount; ++i)
        (label++)->placeInBox(m_levelTexts[std::size_t(i)],
                              QRect(columnStep - labelWidth + LeftMargin + i * columnStep, bottomLabelTop,
                                    labelWidth, labelHeight),
                              Qt::AlignRight, m_font, device);
}

// Returns the graph's cached line, laid out anew if its key differs. The baseline is part of the
// key because hiding a graph moves the lines below it up. The element is shown plus one, while the
// period already counts from 1.
WinFlickerCPF::LegendLine &WinFlickerCPF::legendLine(int graph, int element, int period, int baseline,
                                                      QPaintDevice *device)
{
    LegendLine &line = m_legend[std::size_t(graph)];
    if (line.element != element || line.period != period || line.baseline != baseline) {
        line.element = element;
        line.period = period;
        line.baseline = baseline;
        line.text.placeAtBaseline(m_graphText + QString::number(graph + 1) + QStringLiteral(": ")
                                      + (graph < PaddedGraphs ? QStringLiteral("  ") : QString()) + m_elementText
                                      + QString::number(element + 1) + m_periodText + QString::number(period),
                                  QPoint(LegendX, baseline), m_font, device);
    }
    return line;
}

void WinFlickerCPF::drawLegend(QPainter &painter, const GcfgDataFlicker &model, bool completed, int progress)
{
    const quint32 mask = model.getCPFDisMask();
    int elements[GraphCount];
    int periods[GraphCount];
    model.getCPFElements(elements);
    model.getCPFPeriods(periods);
    // Advances only for shown graphs, so the legend has no gaps: with graphs 0 and 2 shown, their
    // baselines are 50 and 69.
    int baseline = LegendFirstBaseline;
    for (int graph = 0; graph < GraphCount; ++graph) {
        if (!(mask & (1u << graph)))
            continue;
        // Until the displayed element completes, every shown graph uses the progress count as its
        // period: at 3, all legend lines end in 3 whatever periods are stored.
        const int period = completed ? periods[graph] : progress;
        painter.setPen(m_pens[std::size_t(graph)]);
        legendLine(graph, elements[graph], period, baseline, painter.device()).text.draw(painter);
        baseline += LegendLineStep;
    }
}

void WinFlickerCPF::drawCurves(QPainter &painter, const GcfgDataFlicker &model, bool completed, int displayed,
                               int progress)
{
    // Leaves the page with grid, labels and legend only.
    if (!isElement(displayed) || progress == 0)
        return;
    const quint32 mask = model.getCPFDisMask();
    int elements[GraphCount];
    int periods[GraphCount];
    model.getCPFElements(elements);
    model.getCPFPeriods(periods);
    for (int graph = 0; graph < GraphCount; ++graph) {
        if (!(mask & (1u << graph)))
            continue;
        const int period = completed ? periods[graph] : progress;
        // A stored element or period the model keeps no curve for draws none.
        if (!isElement(elements[graph]) || !isPeriodNumber(period))
            continue;
        drawCurve(painter, model, graph, elements[graph], period);
    }
}

// Expects an element and period already checked by drawCurves, since both select the model's data
// here.
void WinFlickerCPF::drawCurve(QPainter &painter, const GcfgDataFlicker &model, int graph, int element, int period)
{
    const int periodIndex = period - 1;
    // The count is the instrument's; the block holds no more points than this.
    const int pointCount = std::min(model.cpfPointCount(element, periodIndex), MaximumPointCount);
    const quint8 *block = model.cpfData(element, periodIndex);
    // The minimum also keeps the division below away from zero.
    if (pointCount < MinimumPointCount || !block)
        return;

    const double step = double(m_plotWidth) / pointCount + StepSlack;
    const double right = m_plotWidth + LeftMargin;
    const double bottom = m_topMargin + m_plotHeight;
    double x = LeftMargin;
    int segments = 0;
    // Probability 0 lies on the bottom edge and 1 on the top: in a plot 500 high, 0.25 gives y =
    // 520 - 125 = 395.
    double y = bottom - double(probabilityAt(block, 0)) * m_plotHeight;
    for (int k = 0; k + 1 < pointCount && x <= right; ++k) {
        const double nextY = bottom - double(probabilityAt(block, k + 1)) * m_plotHeight;
        // A NaN or infinite value drops the segments on both sides of it and leaves a gap; x still
        // advances, so later points keep their places.
        if (std::isfinite(y) && std::isfinite(nextY))
            m_segments[std::size_t(segments++)] = QLineF(x, y, x + step, nextY);
        y = nextY;
        x += step;
    }

    painter.setPen(m_pens[std::size_t(graph)]);
    // The buffer is shared by all curves and may hold older segments past this count, so only the
    // first ones are drawn, before the next curve overwrites them.
    painter.drawLines(m_segments.data(), segments);
}
