/*
 * Turns a polyline into vertical pixel runs one column wide and fills them as rectangles. begin
 * sets the area and empties the list, moveTo and lineTo feed points, and fill paints. Consecutive
 * pieces in the same column widen one open run, which is stored when the path moves to another
 * column or fill is called.
 */
#include "ColumnRunStroke.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// Rows far outside the area are cut here, before they become whole numbers.
constexpr float RowMargin = 4.0f;
} // namespace

void ColumnRunStroke::begin(int width, int height)
{
    m_runs.clear();
    m_width = width;
    m_height = height;
    m_open = false;
}

void ColumnRunStroke::moveTo(float x, float y)
{
    m_x = x;
    m_y = y;
    extend(int(std::floor(x)), y, y);
}

void ColumnRunStroke::lineTo(float x, float y)
{
    const int from = int(std::floor(m_x));
    const int to = int(std::floor(x));
    if (from == to) {
        extend(from, m_y, y);
    } else {
        // Each column takes the part of the segment that lies in it.
        const int direction = to > from ? 1 : -1;
        // The columns differ, so x - m_x is not zero. From (0.5, 0) to (2.5, 4) the slope is 2,
        // and columns 0, 1 and 2 take y 0 to 1, 1 to 3 and 3 to 4.
        const float slope = (y - m_y) / (x - m_x);
        float enterY = m_y;
        for (int column = from; column != to; column += direction) {
            const float edge = float(direction > 0 ? column + 1 : column);
            const float exitY = m_y + slope * (edge - m_x);
            extend(column, enterY, exitY);
            enterY = exitY;
        }
        extend(to, enterY, y);
    }
    m_x = x;
    m_y = y;
}

void ColumnRunStroke::extend(int column, float y0, float y1)
{
    const float low = std::min(y0, y1);
    const float high = std::max(y0, y1);
    if (m_open && column == m_column) {
        m_low = std::min(m_low, low);
        m_high = std::max(m_high, high);
        return;
    }
    closeRun();
    m_open = true;
    m_column = column;
    m_low = low;
    m_high = high;
}

void ColumnRunStroke::closeRun()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_column < 0 || m_column >= m_width)
        return;
    const float top = std::floor(std::max(m_low, -RowMargin));
    const float bottom = std::floor(std::min(m_high, m_height + RowMargin));
    if (bottom < 0 || top >= m_height)
        return;
    // Both rows are inclusive, hence the + 1 in the height; a flat line still gets one pixel.
    const int first = std::max(int(top), 0);
    const int last = std::min(int(bottom), m_height - 1);
    m_runs.emplace_back(m_column, first, 1, last - first + 1);
}

void ColumnRunStroke::fill(QPainter &painter, const QColor &colour)
{
    // The last column is still open here and would otherwise be missing.
    closeRun();
    for (const QRect &run : m_runs)
        painter.fillRect(run, colour);
}
