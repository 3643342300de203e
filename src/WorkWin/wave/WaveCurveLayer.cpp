#include "WaveCurveLayer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int FullCoverage = 255;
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
    double uncovered = 1.0;
    for (int i = 0; i < std::min(lines, MostLines); ++i)
        uncovered *= 1.0 - fraction;
    return int(FullCoverage * (1.0 - uncovered) + 0.5);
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
    const int first = std::max(0, int(std::floor(reachLeft)));
    const int last = std::min(int(m_columns.size()) - 1, int(std::ceil(reachRight)) - 1);
    for (int column = first; column <= last; ++column) {
        double top = 0.0;
        double bottom = 0.0;
        if (dx > 0) {
            const double x0 = std::clamp(double(column), left.x(), right.x());
            const double x1 = std::clamp(double(column + 1), left.x(), right.x());
            const double y0 = left.y() + slope * (x0 - left.x());
            const double y1 = left.y() + slope * (x1 - left.x());
            top = std::min(y0, y1);
            bottom = std::max(y0, y1);
        } else {
            top = std::min(left.y(), right.y());
            bottom = std::max(left.y(), right.y());
        }
        cover(column, top, bottom, overlap(column, reachLeft, reachRight));
    }
}

void WaveCurveLayer::cover(int column, double top, double bottom, double widthCovered)
{
    Column &entry = m_columns[std::size_t(column)];
    entry.top = std::min(entry.top, top);
    entry.bottom = std::max(entry.bottom, bottom);
    entry.widthCovered = std::max(entry.widthCovered, widthCovered);
    ++entry.lines;
    m_firstColumn = std::min(m_firstColumn, column);
    m_lastColumn = std::max(m_lastColumn, column);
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
        const int first = std::max(0, int(std::floor(upper)));
        const int last = std::min(lastRow, int(std::ceil(lower)) - 1);
        const int inner = stackedCoverage(entry.widthCovered, entry.lines);
        for (int row = first; row <= last; ++row) {
            const int coverage = row > first && row < last
                ? inner
                : stackedCoverage(entry.widthCovered * overlap(row, upper, lower), entry.lines);
            blendPixel(line(row) + column, coverage);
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

// Source over with the coverage as the colour's opacity, on premultiplied
// pixels, two channels at a time.
void WaveCurveLayer::blendPixel(quint32 *pixel, int coverage) const
{
    if (coverage <= 0)
        return;
    if (coverage >= FullCoverage) {
        *pixel = m_colour;
        return;
    }
    const quint32 keep = quint32(FullCoverage - coverage);
    auto mix = [&](quint32 source, quint32 dest) {
        quint32 t = (source & 0x00ff00ffu) * quint32(coverage) + (dest & 0x00ff00ffu) * keep;
        t = (t + ((t >> 8) & 0x00ff00ffu) + 0x00800080u) >> 8;
        return t & 0x00ff00ffu;
    };
    *pixel = mix(m_colour, *pixel) | (mix(m_colour >> 8, *pixel >> 8) << 8);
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
