#pragma once

#include "PlotLibrary.h"

// A line ending with shapes the library's endings lack. The library's own
// style stays esNone; `style` picks the shape, the base keeps width, length
// and direction.
struct WCPLineEnding : public QCPLineEnding
{
    enum Style { None = 0, Tag = 102, HalfArrow = 103, Ground = 104 };

    WCPLineEnding() = default;
    WCPLineEnding(int style, double width = 8, double length = 10, bool inverted = false);

    // Draws the shape at pos pointing along dir (pixels, y downwards).
    void draw(QCPPainter *painter, const QCPVector2D &pos, const QCPVector2D &dir) const;

    int style = None;
};

// A line item that draws its own endings: customTail at the start, customHead
// at the end. The library's head and tail are never drawn.
class WCPItemLine : public QCPItemLine
{
    Q_OBJECT

public:
    explicit WCPItemLine(QCustomPlot *parentPlot);

    WCPLineEnding customHead;
    WCPLineEnding customTail;

protected:
    void draw(QCPPainter *painter) override;
};
