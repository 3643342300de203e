/*
 * Turns harmonic values into pixels and paints the parts of a graph that stay the same from frame
 * to frame. A caller derives the plot area from the widget size, a full scale from the largest
 * value, and then bar heights and pixel rectangles, which BarOutline can merge before SolidPaint
 * fills them. The drawing helpers paint background, graticule and frame in that order, and
 * Backdrop keeps the result as one picture under a key made of size and look. The arithmetic
 * functions hold no state; the classes keep buffers and pictures for reuse.
 */
#include "IecGraphScale.h"

#include "GcfgDataIecHarmonic.h"
#include "GlyphText.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr int GridDivisions = 10;
// The texts' point size is the plot height over this.
constexpr int FontDivisor = 45;
// The SCALE graticule: ten ticks across, eight down, each a twentieth of the
// plot (in 40ths and 80ths) long across its axis.
constexpr int HorizontalTicks = 10;
constexpr int VerticalTicks = 8;

} // namespace

namespace IecGraph {

int margin(int widgetWidth)
{
    return widgetWidth > NarrowWidthLimit ? WideMargin : NarrowMargin;
}

// Only the width chooses the margin, which then applies on all four sides: 1000 x 600 gives margin
// 20 and a plot of 960 x 560. A widget lower than two margins gives a negative plot height.
PlotArea plotArea(const QSize &size)
{
    PlotArea plot;
    plot.margin = margin(size.width());
    plot.width = size.width() - 2 * plot.margin;
    plot.height = size.height() - 2 * plot.margin;
    return plot;
}

// For 250 the logarithm is about 2.4, rounded up to 3, which gives 1000. For 0 it is minus
// infinity, and ten to that power is 0 again.
double decadeCeiling(double value)
{
    return std::pow(10.0, std::ceil(std::log10(value)));
}

// The headroom is applied before rounding to a decade, so a maximum of 100 gives 105 on the linear
// scale but 1000 on the logarithmic one. A NaN maximum fails the comparison and gets the smallest
// full scale.
float spectrumFullScale(double maximum, unsigned scaleMode, float previous)
{
    const bool large = maximum > SmallestFullScale;
    switch (scaleMode) {
    case Linear:
        return large ? float(FullScaleHeadroom * maximum) : float(SmallestFullScale);
    case Logarithmic:
        return large ? float(decadeCeiling(FullScaleHeadroom * maximum)) : float(SmallestFullScale);
    default:
        return previous;
    }
}

double barHeight(double value, double fullScale, int plotHeight, unsigned scaleMode)
{
    double height = 0.0;
    if (scaleMode == Linear) {
        height = value * plotHeight / fullScale;
    } else if (scaleMode == Logarithmic) {
        // With full scale 1000 the lowest value shown is 1e-7; a value of 1 then lies seven of ten
        // decades up and rises to 70 percent of the plot height.
        const double lowest = std::pow(10.0, std::log10(fullScale) - LogDecades);
        if (value > fullScale)
            height = plotHeight;
        else if (value >= lowest)
            height = (std::log10(value) - std::log10(lowest)) / LogDecades * plotHeight;
    }
    // Zero over a zero full scale gives NaN, which would otherwise pass the cap below, as
    // comparisons with NaN are false.
    if (std::isnan(height))
        return 0.0;
    return height >= plotHeight - BaseLift ? plotHeight - BaseLift : height;
}

QRect barPixels(double x, double baseY, double width, double height)
{
    const double top = baseY - height;
    const int left = int(std::floor(std::min(x, x + width)));
    const int right = int(std::floor(std::max(x, x + width)));
    // Both corners belong to the rectangle. With x 10.2, width 0.5, base 100 and height 5.5 it
    // covers column 10 and rows 94 to 100, and a height of 0 still covers one row.
    return QRect(QPoint(left, int(std::floor(std::min(top, baseY)))),
                 QPoint(right, int(std::floor(std::max(top, baseY)))));
}

void BarOutline::merge(std::vector<QRect> &bars)
{
    if (bars.size() < 2)
        return;
    int first = bars.front().left();
    int last = bars.front().right();
    const int base = bars.front().bottom();
    for (const QRect &bar : bars) {
        // Nothing has been written to the bars yet, so leaving here returns them unchanged.
        if (bar.bottom() != base)
            return;
        first = std::min(first, bar.left());
        last = std::max(last, bar.right());
    }
    m_heights.assign(std::size_t(last - first + 1), 0);
    for (const QRect &bar : bars) {
        for (int column = bar.left(); column <= bar.right(); ++column) {
            int &height = m_heights[std::size_t(column - first)];
            height = std::max(height, bar.height());
        }
    }
    // Left to right, a stack of rising steps; a fall closes the slabs above it.
    bars.clear();
    m_steps.clear();
    const int columns = int(m_heights.size());
    // Runs one column past the end with height 0, which closes whatever steps are still open.
    for (int column = 0; column <= columns; ++column) {
        const int height = column < columns ? m_heights[std::size_t(column)] : 0;
        int start = column;
        // Heights 3, 5, 2 on base row 100: the fall to 2 closes column 1 for rows 96 to 97, then
        // columns 0 to 1 for row 98. The final 0 closes columns 0 to 2 for rows 99 to 100.
        while (!m_steps.empty() && m_steps.back().height > height) {
            const Step step = m_steps.back();
            m_steps.pop_back();
            const int lower = std::max(height, m_steps.empty() ? 0 : m_steps.back().height);
            bars.emplace_back(QPoint(first + step.column, base - step.height + 1),
                              QPoint(first + column - 1, base - lower));
            // The lower step that remains reaches back to where the closed one began.
            start = step.column;
        }
        // An equal height just continues the open step, so heights on the stack rise strictly.
        if (height > 0 && (m_steps.empty() || m_steps.back().height < height))
            m_steps.push_back({start, height});
    }
}

PointRange validPointRange(long long start, long long end)
{
    // Checked in long long before narrowing, so a huge stored number cannot wrap into a plausible
    // int.
    const bool valid = start >= 0 && end <= GcfgDataIecHarmonic::RangeMaxPoint
        && end - start >= GcfgDataIecHarmonic::RangeMinSpan;
    return valid ? PointRange{int(start), int(end)} : PointRange{};
}

void appendGraticule(std::vector<QLineF> &lines, unsigned style, int m, int w, int h, TickStyle ticks)
{
    if (style == Scale) {
        lines.emplace_back(m, m + h / 2, m + w, m + h / 2);
        lines.emplace_back(m + w / 2, m, m + w / 2, m + h);
        // Both styles use the same fractions, but the inner one divides in integers: for h = 401
        // the upper tick end lies 190 below the margin instead of 190.475.
        const bool fromOrigin = ticks == TickStyle::FromOrigin;
        const int first = fromOrigin ? 0 : 1;
        // The tick ends: whole pixels, or the fractions the standard graph keeps.
        const double tickTop = fromOrigin ? m + h * 9.5 / 20 : m + 19 * h / 40;
        const double tickBottom = fromOrigin ? m + h * 10.5 / 20 : m + 21 * h / 40;
        const double tickLeft = fromOrigin ? m + w * 19.5 / 40 : m + 39 * w / 80;
        const double tickRight = fromOrigin ? m + w * 20.5 / 40 : m + 41 * w / 80;
        for (int i = first; i < HorizontalTicks; ++i) {
            const int x = m + i * w / HorizontalTicks;
            lines.emplace_back(x, tickTop, x, tickBottom);
        }
        for (int i = first; i < VerticalTicks; ++i) {
            const int y = m + i * h / VerticalTicks;
            lines.emplace_back(tickLeft, y, tickRight, y);
        }
    } else if (style == Grid) {
        for (int i = 1; i < GridDivisions; ++i) {
            // Multiplying before dividing keeps rounding from adding up: with h = 955 the third
            // line lies at 286, not at 3 * 95 = 285.
            const int y = m + i * h / GridDivisions;
            const int x = m + i * w / GridDivisions;
            lines.emplace_back(m, y, m + w, y);
            lines.emplace_back(x, m, x, m + h);
        }
    }
}

PlotText::PlotText()
{
    // Without this QStaticText guesses the format, and a text that looks like markup would be
    // interpreted.
    m_text.setTextFormat(Qt::PlainText);
}

void PlotText::setText(const QString &text)
{
    if (text != m_text.text())
        m_text.setText(text);
}

void PlotText::draw(QPainter &painter, int x, int baselineY, qreal ascent) const
{
    // The titles take a new value at every frame: a static text would be
    // laid out anew for each, where the font's glyphs draw the same pixels.
    static GlyphText glyphs;
    // Both drawing calls take the top left corner, so the baseline is moved up by the ascent.
    const QPointF topLeft(x, baselineY - ascent);
    if (!glyphs.drawAt(&painter, topLeft, m_text.text()))
        painter.drawStaticText(topLeft, m_text);
}

SolidPaint::SolidPaint(const QColor &colour)
    : m_pen(colour)
    , m_brush(colour, Qt::SolidPattern)
{
}

void SolidPaint::setColour(const QColor &colour)
{
    // Pen and brush are always set together, so comparing the pen's colour answers for both.
    if (colour == m_pen.color())
        return;
    m_pen.setColor(colour);
    m_brush.setColor(colour);
}

void SolidPaint::drawRects(QPainter &painter, const std::vector<QRect> &rects) const
{
    if (rects.empty())
        return;
    // Leaves the painter without a pen and with this brush; later drawing has to set its own.
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_brush);
    painter.drawRects(rects.data(), int(rects.size()));
}

GraticulePens::GraticulePens()
    : solid(Qt::darkGray)
    , dotted(QBrush(Qt::darkGray), 1.0, Qt::DotLine)
{
}

void drawBackground(QPainter &painter, const QPixmap &picture, QPixmap &scaled, const QSize &size,
                    const PlotArea &plot)
{
    // The stretched copy is renewed only when the size changes, so the same `scaled` must not be
    // shared between different pictures.
    const int m = plot.margin;
    const int w = plot.width;
    const int h = plot.height;
    if (scaled.size() != size && !picture.isNull())
        scaled = picture.scaled(size);
    // The four bands around the plot: the plot's own pixels are filled black next.
    const QRect bands[] = {QRect(0, 0, size.width(), m), QRect(0, m + h, size.width(), size.height() - m - h),
                           QRect(0, m, m, h), QRect(m + w, m, size.width() - m - w, h)};
    for (const QRect &band : bands) {
        if (scaled.isNull())
            painter.fillRect(band, Qt::black);
        else
            painter.drawPixmap(band, scaled, band);
    }
    painter.fillRect(m, m, w, h, Qt::black);
}

void setTextFont(QPainter &painter, QWidget &widget, int plotHeight)
{
    // A plot height of 400 gives 400 / 45 = 8 points. The lower bound of 1 matters because QFont
    // takes no size of 0 or less.
    const int pointSize = std::max(1, plotHeight / FontDivisor);
    const QFont &current = widget.font();
    if (current.pointSize() == pointSize && current.family() == QLatin1String(TextFontFamily))
        return;
    widget.setFont(QFont(QString::fromLatin1(TextFontFamily), pointSize));
    // The painter copied the old font when it began, so changing the widget's font alone would not
    // reach it.
    painter.setFont(widget.font());
}

void drawGraticule(QPainter &painter, const GraticulePens &pens, std::vector<QLineF> &lines, unsigned style, int m,
                   int w, int h, TickStyle ticks)
{
    lines.clear();
    appendGraticule(lines, style, m, w, h, ticks);
    painter.setPen(style == Grid ? pens.dotted : pens.solid);
    if (!lines.empty())
        painter.drawLines(lines.data(), int(lines.size()));
    painter.setPen(pens.dotted);
    // A brush left over from earlier drawing would fill the frame and cover the graticule.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m, m, w, h);
}

Backdrop::Backdrop(const QString &pictureFile) : m_background(pictureFile) {}

quint64 Backdrop::look(unsigned style, TickStyle ticks)
{
    // The lowest bit holds the tick style and the bits above it the graticule style: Grid with
    // FromOrigin gives 3. The style has to stay below 128, as the texts' look starts at bit 8.
    return quint64(style) << 1 | (ticks == TickStyle::Inner ? 0 : 1);
}

void Backdrop::paintBase(QPainter &picture, const QSize &size, const PlotArea &plot, unsigned style, TickStyle ticks)
{
    drawBackground(picture, m_background, m_scaledBackground, size, plot);
    drawGraticule(picture, m_pens, m_lines, style, plot.margin, plot.width, plot.height, ticks);
}

void Backdrop::draw(QPainter &painter, const QSize &size, const PlotArea &plot, unsigned style, TickStyle ticks)
{
    // The callback borrows the arguments by reference, so it may only run before this call
    // returns.
    m_picture.draw(painter, size, look(style, ticks),
                   [&](QPainter &picture) { paintBase(picture, size, plot, style, ticks); });
}

} // namespace IecGraph
