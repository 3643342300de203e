#pragma once

#include <QBrush>
#include <QRect>
#include <QRectF>

#include <vector>

class QPainter;
class QPen;

// The one-pixel outlines of bars as whole-pixel rectangles, for the painter
// QPainter::drawRects strokes them with: an aliased painter under a
// translation by whole pixels and a solid, opaque pen of width 1. The toolkit
// sets such outlines pixel by pixel (a tall bar's sides are hundreds of
// single-pixel spans); filling the same pixels as a few rectangles takes a
// fraction of the time.
//
// The pixels are those the toolkit's one-pixel line stroker sets: an edge
// from a to b covers the pixels from round(a) up to round(b) (exclusive)
// along its axis at floor of the other coordinate, in 1/64 pixel steps; a
// corner pixel the next edge would set again is left to it, and a corner
// the two edges would miss is filled. Rectangles whose edges do not all set
// pixels of their own (hair lines, bars narrower than a pixel) are left to
// the toolkit, together with what it carries from one outline to the next.
class BarOutlines
{
public:
    BarOutlines();

    // Whether `painter` strokes outlines with `pen` as this class models.
    static bool canModel(const QPainter &painter, const QPen &pen);

    // Draws the outlines of `rects` with `pen`: the pixels of
    // painter.drawRects(rects, count) with that pen and no brush.
    void draw(QPainter &painter, const QRectF *rects, int count, const QPen &pen);

private:
    struct Pixel
    {
        int x;
        int y;
    };
    enum Direction { NoDirection = 0, TopToBottom = 1, BottomToTop = 2, LeftToRight = 4, RightToLeft = 8 };

    // The runs of one outline in device pixels; false when the rectangle is
    // none this class models.
    bool outline(const QRectF &rect, double dx, double dy);
    bool clipLine(double &x1, double &y1, double &x2, double &y2);
    void lastPointOf(double x1, double y1, double x2, double y2);
    // One axis-aligned edge; false when it set no pixel. Sets m_slanted for
    // an edge off the axes.
    bool edge(double x1, double y1, double x2, double y2);
    bool outside(double x, double y) const;

    double m_xMin = 0.0;
    double m_xMax = 0.0;
    double m_yMin = 0.0;
    double m_yMax = 0.0;
    Pixel m_lastPixel = {0, 0};
    int m_lastDirection = NoDirection;
    bool m_slanted = false;
    std::vector<QRect> m_runs;
    std::vector<QRectF> m_leftToToolkit;
    QBrush m_fill;
};
