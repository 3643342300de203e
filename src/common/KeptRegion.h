#pragma once

#include <QRect>
#include <QRegion>

#include <array>
#include <vector>

// The region a widget's repaint is asked for with, kept while it covers the
// same pixels. Asked with a rectangle, the toolkit makes a region of it at
// every request, and joins the region of each further rectangle in; asked
// with a region, it takes a shared copy and makes nothing. Several rectangles
// are joined here at once, band by band, into the region the toolkit's own
// joining would make, so that a new set of rectangles makes one region and
// one asked for lately none: the last few regions are kept, as values that
// move to and fro ask for the same few parts in turn.
class KeptRegion
{
public:
    // The rectangle within the bounds.
    const QRegion &of(const QRect &rect, const QRect &bounds);
    // The union of the rectangles within the bounds.
    const QRegion &of(const QRect *rects, int count, const QRect &bounds);

    // The rectangle grown outward to whole cells of a grid of CellSize
    // pixels from the origin: a part that moves by a few pixels from frame
    // to frame is then asked for as one of a few kept regions.
    static QRect inCells(const QRect &rect);
    static constexpr int CellSize = 16;

private:
    // The bands of the rectangles into m_bands: rows of equal height, each of
    // its joined spans left to right, rows that touch with the same spans
    // joined into one.
    void makeBands();
    bool holdsBands(const QRegion &region) const;

    static constexpr std::size_t KeptCount = 16;
    std::array<QRegion, KeptCount> m_regions;
    // When each region was last asked for, in requests.
    std::array<quint64, KeptCount> m_lastAsked = {};
    quint64 m_requests = 0;
    // Kept for their capacity: a new set of rectangles allocates nothing here.
    std::vector<QRect> m_rects;
    std::vector<int> m_edges;
    std::vector<QRect> m_spans;
    std::vector<QRect> m_bands;
};
