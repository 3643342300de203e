#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>

#include <algorithm>
#include <vector>

class QPainter;

// The curves of a wave screen, drawn into a transparent picture of the
// screen's size and put on the screen with one composition. A curve of 1500
// points is some 3000 lines of a pen a little wider than a pixel, most of
// them within a pixel's width and dozens of pixels tall; a painter strokes
// each on its own (about a microsecond a line, and every pixel blended three
// or four times). Here each curve is gathered per pixel column instead: the
// rows its lines cover in the column, how much of the column's width they
// cover and how many of them cross it. Ending the curve blends each column's
// run once, its ends and its narrow columns antialiased as the pen would
// cover them, as opaque as that many lines blended over each other would
// make them (a painter's thin curve is brighter than one line of it, as its
// lines overlap at every join). The picture and the
// column tables are kept between paints: after the first paint at a size
// nothing is allocated.
class WaveCurveLayer
{
public:
    static constexpr int FullCoverage = 255;

    explicit WaveCurveLayer(double penWidth) : m_halfWidth(penWidth * 0.5) {}

    // Starts the curves of one paint over a screen of `size` pixels.
    void begin(const QSize &size);
    // Starts a curve of one colour (ending the one before, if any).
    void beginCurve(const QColor &colour);
    // A line of the current curve with square caps, between two points in
    // the screen's pixels (integer coordinates lie between pixels, as for an
    // antialiased painter).
    void addLine(const QPointF &from, const QPointF &to);
    // Blends the current curve into the picture.
    void endCurve();
    // Ends the current curve and composes the curves over the painter's device at `topLeft` (in the
    // painter's coordinates) and forgets them.
    void compose(QPainter *painter, const QPoint &topLeft);

    // The region the curves touched since begin(), empty if none.
    QRect touched() const;

private:
    struct Column
    {
        double top;
        double bottom;
        double widthCovered;
        int lines;
    };

    static void cover(Column &entry, double top, double bottom, double widthCovered)
    {
        entry.top = std::min(entry.top, top);
        entry.bottom = std::max(entry.bottom, bottom);
        entry.widthCovered = std::max(entry.widthCovered, widthCovered);
        ++entry.lines;
    }
    // Source over with the coverage as the colour's opacity, on
    // premultiplied pixels, two channels at a time.
    void blendPixel(quint32 *pixel, int coverage) const
    {
        if (coverage <= 0)
            return;
        if (coverage >= FullCoverage) {
            *pixel = m_colour;
            return;
        }
        *pixel = blended(*pixel, (m_colour & 0x00ff00ffu) * quint32(coverage),
                         ((m_colour >> 8) & 0x00ff00ffu) * quint32(coverage), quint32(FullCoverage - coverage));
    }
    void blendRun(int column, int first, int last, int coverage) const;
    static quint32 blended(quint32 dest, quint32 sourceLow, quint32 sourceHigh, quint32 keep);
    quint32 *line(int row) const { return reinterpret_cast<quint32 *>(m_bits + row * m_stride); }
    void clearTouched();

    double m_halfWidth;
    QImage m_image;
    uchar *m_bits = nullptr;
    qsizetype m_stride = 0;
    quint32 m_colour = 0xff000000u;
    std::vector<Column> m_columns;
    int m_firstColumn = 0;
    int m_lastColumn = -1;
    QRect m_touched;
};
