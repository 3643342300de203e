#include "WaveCurveLayer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int FullCoverage = WaveCurveLayer::FullCoverage;
constexpr double Nowhere = std::numeric_limits<double>::infinity();

// The covered length of the pixel [cell, cell + 1) by [low, high).
double overlap(int cell, double low, double high)
{
    return std::max(0.0, std::min(high, double(cell + 1)) - std::max(low, double(cell)));
}

// The opacity of `lines` blends of a colour, each covering `fraction` of the
// pixel; more than a few make no visible difference.
int stackedCoverage(double fraction, int lines)
{
    constexpr int MostLines = 6;
    // Whole pixels and nothing at all, as the blends below would make them.
    if (lines <= 0 || fraction <= 0.0)
        return 0;
    if (fraction >= 1.0)
        return FullCoverage;
    double uncovered = 1.0;
    for (int i = 0; i < std::min(lines, MostLines); ++i)
        uncovered *= 1.0 - fraction;
    return int(FullCoverage * (1.0 - uncovered) + 0.5);
}

// floor and ceil of a finite value, without the library calls.
int floorToInt(double value)
{
    const int truncated = int(value);
    return truncated - (double(truncated) > value ? 1 : 0);
}

int ceilToInt(double value)
{
    const int truncated = int(value);
    return truncated + (double(truncated) < value ? 1 : 0);
}

} // namespace

void WaveCurveLayer::begin(const QSize &size)
{
    if (m_image.size() != size) {
        m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_image.fill(Qt::transparent);
        m_touched = QRect();
        m_columns.assign(std::size_t(std::max(0, size.width())), Column{Nowhere, -Nowhere, 0.0, 0});
    }
    m_bits = m_image.isNull() ? nullptr : m_image.bits();
    m_stride = m_image.bytesPerLine();
    // A paint that ended before compose() leaves its curves behind.
    clearTouched();
    m_firstColumn = 0;
    m_lastColumn = -1;
}

void WaveCurveLayer::beginCurve(const QColor &colour)
{
    // A curve left unfinished (its data ended early) is drawn as far as it
    // went.
    endCurve();
    m_colour = colour.rgba() | 0xff000000u;
    m_firstColumn = int(m_columns.size());
    m_lastColumn = -1;
}

// Each column the line passes takes the rows of the line's part within the
// column; the columns the pen's half width reaches beyond the line's ends
// take the rows at that end, covered only as far as the pen reaches.
void WaveCurveLayer::addLine(const QPointF &from, const QPointF &to)
{
    if (!m_bits)
        return;
    const QPointF &left = from.x() <= to.x() ? from : to;
    const QPointF &right = from.x() <= to.x() ? to : from;
    const double dx = right.x() - left.x();
    const double slope = dx > 0 ? (right.y() - left.y()) / dx : 0.0;
    const double reachLeft = left.x() - m_halfWidth;
    const double reachRight = right.x() + m_halfWidth;
    const int first = std::max(0, floorToInt(reachLeft));
    const int last = std::min(int(m_columns.size()) - 1, ceilToInt(reachRight) - 1);
    if (first > last)
        return;
    Column *columns = m_columns.data();
    if (dx > 0) {
        for (int column = first; column <= last; ++column) {
            const double x0 = std::clamp(double(column), left.x(), right.x());
            const double x1 = std::clamp(double(column + 1), left.x(), right.x());
            const double y0 = left.y() + slope * (x0 - left.x());
            const double y1 = left.y() + slope * (x1 - left.x());
            cover(columns[column], std::min(y0, y1), std::max(y0, y1), overlap(column, reachLeft, reachRight));
        }
    } else {
        const double top = std::min(left.y(), right.y());
        const double bottom = std::max(left.y(), right.y());
        for (int column = first; column <= last; ++column)
            cover(columns[column], top, bottom, overlap(column, reachLeft, reachRight));
    }
    m_firstColumn = std::min(m_firstColumn, first);
    m_lastColumn = std::max(m_lastColumn, last);
}

void WaveCurveLayer::endCurve()
{
    if (m_firstColumn > m_lastColumn)
        return;
    const int lastRow = m_image.height() - 1;
    int topRow = lastRow + 1;
    int bottomRow = -1;
    for (int column = m_firstColumn; column <= m_lastColumn; ++column) {
        Column &entry = m_columns[std::size_t(column)];
        if (entry.top > entry.bottom)
            continue;
        // The pen's square caps reach half its width above and below.
        const double upper = entry.top - m_halfWidth;
        const double lower = entry.bottom + m_halfWidth;
        const int first = std::max(0, floorToInt(upper));
        const int last = std::min(lastRow, ceilToInt(lower) - 1);
        if (first <= last) {
            // The end rows as far as the pen covers them, the rows between
            // all alike.
            blendPixel(line(first) + column,
                       stackedCoverage(entry.widthCovered * overlap(first, upper, lower), entry.lines));
            if (last > first)
                blendPixel(line(last) + column,
                           stackedCoverage(entry.widthCovered * overlap(last, upper, lower), entry.lines));
            blendRun(column, first + 1, last - 1, stackedCoverage(entry.widthCovered, entry.lines));
        }
        topRow = std::min(topRow, first);
        bottomRow = std::max(bottomRow, last);
        entry = Column{Nowhere, -Nowhere, 0.0, 0};
    }
    if (topRow <= bottomRow) {
        const QRect area(QPoint(m_firstColumn, topRow), QPoint(m_lastColumn, bottomRow));
        m_touched = m_touched.isEmpty() ? area : m_touched.united(area);
    }
    m_firstColumn = int(m_columns.size());
    m_lastColumn = -1;
}

quint32 WaveCurveLayer::blended(quint32 dest, quint32 sourceLow, quint32 sourceHigh, quint32 keep)
{
    auto mix = [keep](quint32 source, quint32 destination) {
        quint32 t = source + (destination & 0x00ff00ffu) * keep;
        t = (t + ((t >> 8) & 0x00ff00ffu) + 0x00800080u) >> 8;
        return t & 0x00ff00ffu;
    };
    return mix(sourceLow, dest) | (mix(sourceHigh, dest >> 8) << 8);
}

// The rows first..last of a column at one coverage.
void WaveCurveLayer::blendRun(int column, int first, int last, int coverage) const
{
    if (coverage <= 0 || first > last)
        return;
    uchar *pixel = reinterpret_cast<uchar *>(line(first) + column);
    if (coverage >= FullCoverage) {
        for (int row = first; row <= last; ++row, pixel += m_stride)
            *reinterpret_cast<quint32 *>(pixel) = m_colour;
        return;
    }
    const quint32 sourceLow = (m_colour & 0x00ff00ffu) * quint32(coverage);
    const quint32 sourceHigh = ((m_colour >> 8) & 0x00ff00ffu) * quint32(coverage);
    const quint32 keep = quint32(FullCoverage - coverage);
    for (int row = first; row <= last; ++row, pixel += m_stride) {
        quint32 *destination = reinterpret_cast<quint32 *>(pixel);
        *destination = blended(*destination, sourceLow, sourceHigh, keep);
    }
}

QRect WaveCurveLayer::touched() const
{
    return m_touched;
}

void WaveCurveLayer::clearTouched()
{
    for (int y = m_touched.top(); y <= m_touched.bottom() && !m_touched.isEmpty(); ++y)
        std::fill(line(y) + m_touched.left(), line(y) + m_touched.right() + 1, 0u);
    m_touched = QRect();
}

void WaveCurveLayer::compose(QPainter *painter, const QPoint &topLeft)
{
    endCurve();
    if (m_touched.isEmpty())
        return;
    painter->drawImage(topLeft + m_touched.topLeft(), m_image, m_touched);
    // A recording painter keeps a shared copy of the picture: clear our own.
    m_bits = m_image.bits();
    clearTouched();
}
