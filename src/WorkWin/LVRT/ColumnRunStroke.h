#pragma once

#include <QRect>

#include <vector>

class QColor;
class QPainter;

// A 1-px polyline drawn as one filled run of pixels per column it passes
// through. A curve with many points per column (a long capture on a strip of
// a thousand pixels) covers each column from its lowest to its highest point;
// filling that run costs one rectangle where a stroked line redraws it once
// per segment. A point at (x, y) lies in the pixel that contains it. The runs
// are kept between curves, so a steady repaint allocates nothing.
class ColumnRunStroke
{
public:
    // Starts an empty stroke on an area of this size; pixels outside it are dropped.
    void begin(int width, int height);
    void moveTo(float x, float y);
    void lineTo(float x, float y);
    // Fills every run in the colour and ends the stroke.
    void fill(QPainter &painter, const QColor &colour);

private:
    void extend(int column, float y0, float y1);
    void closeRun();

    std::vector<QRect> m_runs;
    int m_width = 0;
    int m_height = 0;
    float m_x = 0.0f;
    float m_y = 0.0f;
    int m_column = 0;
    float m_low = 0.0f;
    float m_high = 0.0f;
    bool m_open = false;
};
