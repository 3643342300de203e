#pragma once

#include <QRect>
#include <QRegion>

#include <vector>

// The region a widget's repaint is asked for with, kept while it covers the
// same pixels. Asked with a rectangle, the toolkit makes a region of it at
// every request, and joins the region of each further rectangle in; asked
// with a region, it takes a shared copy and makes nothing. Several rectangles
// are joined here at once, band by band, into the region the toolkit's own
// joining would make, so that a new set of rectangles makes one region and
// an unchanged one none.
class KeptRegion
{
public:
    // The rectangle within the bounds.
    const QRegion &of(const QRect &rect, const QRect &bounds);
    // The union of the rectangles within the bounds.
    const QRegion &of(const QRect *rects, int count, const QRect &bounds);

private:
    // The bands of the rectangles into m_bands: rows of equal height, each of
    // its joined spans left to right, rows that touch with the same spans
    // joined into one.
    void makeBands();
    bool holdsBands() const;

    QRegion m_region;
    // Kept for their capacity: a new set of rectangles allocates nothing here.
    std::vector<QRect> m_rects;
    std::vector<int> m_edges;
    std::vector<QRect> m_spans;
    std::vector<QRect> m_bands;
};
