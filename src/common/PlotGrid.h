#pragma once

#include <QPainter>
#include <QRect>

// The graticule of the instrument's screen: every plot divides its area into
// these divisions, lines or scale ticks alike.
namespace PlotGrid {

constexpr int Rows = 6;
constexpr int Columns = 10;

// The inner lines between the divisions of area, on whole pixels.
inline void drawLines(QPainter &painter, const QRect &area)
{
    const int x = area.x();
    const int y = area.y();
    const int w = area.width();
    const int h = area.height();
    for (int i = 1; i < Rows; ++i)
        painter.drawLine(x, y + i * h / Rows, x + w, y + i * h / Rows);
    for (int i = 1; i < Columns; ++i)
        painter.drawLine(x + i * w / Columns, y, x + i * w / Columns, y + h);
}

} // namespace PlotGrid
