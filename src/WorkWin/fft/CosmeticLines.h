#pragma once

#include <QColor>
#include <QPointF>
#include <QRect>

class QImage;
class QPainter;

// Lines of a one-pixel solid pen without antialiasing, as a plot's spectra
// are drawn: the painter puts each of their pixels on the device as a span of
// its own (a call through the blend functions per pixel), which is most of a
// spectrum's cost. Here the same pixels are written straight into the
// painter's 32-bit picture, chosen as the painter chooses them: the ends in
// 26.6 fixed point, the steps in 16.16, a square cap of half a pixel at both
// ends. Where the painter is not a plain opaque 32-bit raster painter (a
// transformed or clipped painter, a printer, a recording device) or a line
// comes near the picture's edge, the painter draws the lines itself.
class CosmeticLines
{
public:
    // Draws `lineCount` lines from the point pairs in the painter's pen colour.
    static void draw(QPainter &painter, const QPointF *pointPairs, int lineCount);

    // One line into a picture of 32-bit pixels, clipped to `clip`, in device
    // coordinates; false (nothing drawn) where the painter's own clipping at
    // the device's edge could move the line's ends.
    static bool drawInto(QImage &image, const QRect &clip, quint32 pixel, const QPointF &from, const QPointF &to);
};
