/*
 * Turns rectangles into a QRegion and keeps recent ones, so that a repeated shape is found instead
 * of built again. A request clips its rectangles to the bounds, makeBands cuts them into sorted,
 * disjoint bands, and those are compared with each kept region before the one asked for longest
 * ago is overwritten. The returned reference is to such a slot, so a later request may change what
 * it holds.
 */
#include "KeptRegion.h"

#include <algorithm>

namespace {

// The first pixel of the grid cell that holds the pixel, left of or above it.
int cellStart(int pixel)
{
    // Division truncates towards zero, so negative pixels are rounded down by hand: with cells of
    // 8, pixel -1 gives (7 + 1) / 8 = 1, hence cell -1, which starts at -8.
    const int cell =
        pixel >= 0 ? pixel / KeptRegion::CellSize : -((KeptRegion::CellSize - 1 - pixel) / KeptRegion::CellSize);
    return cell * KeptRegion::CellSize;
}

} // namespace

const QRegion &KeptRegion::of(const QRect &rect, const QRect &bounds)
{
    return of(&rect, 1, bounds);
}

const QRegion &KeptRegion::of(const QRect *rects, int count, const QRect &bounds)
{
    m_rects.clear();
    for (int index = 0; index < count; ++index) {
        const QRect rect = rects[index] & bounds;
        if (!rect.isEmpty())
            m_rects.push_back(rect);
    }
    makeBands();
    ++m_requests;
    std::size_t oldest = 0;
    for (std::size_t at = 0; at < KeptCount; ++at) {
        if (holdsBands(m_regions[at])) {
            m_lastAsked[at] = m_requests;
            return m_regions[at];
        }
        if (m_lastAsked[at] < m_lastAsked[oldest])
            oldest = at;
    }
    // setRects needs disjoint rectangles sorted by top, then left, with equal heights within a
    // row; makeBands delivers them so.
    m_regions[oldest].setRects(m_bands.data(), int(m_bands.size()));
    m_lastAsked[oldest] = m_requests;
    return m_regions[oldest];
}

QRect KeptRegion::inCells(const QRect &rect)
{
    if (rect.isEmpty())
        return rect;
    return QRect(QPoint(cellStart(rect.left()), cellStart(rect.top())),
                 QPoint(cellStart(rect.right()) + CellSize - 1, cellStart(rect.bottom()) + CellSize - 1));
}

void KeptRegion::makeBands()
{
    m_bands.clear();
    m_edges.clear();
    for (const QRect &rect : m_rects) {
        m_edges.push_back(rect.top());
        m_edges.push_back(rect.bottom() + 1);
    }
    std::sort(m_edges.begin(), m_edges.end());
    // A repeated edge would make a row of no height.
    m_edges.erase(std::unique(m_edges.begin(), m_edges.end()), m_edges.end());
    // Where the last row's rectangles begin in m_bands, and its bottom.
    std::size_t lastRow = 0;
    int lastBottom = 0;
    bool hasLastRow = false;
    for (std::size_t edge = 0; edge + 1 < m_edges.size(); ++edge) {
        const int top = m_edges[edge];
        const int bottom = m_edges[edge + 1] - 1;
        m_spans.clear();
        for (const QRect &rect : m_rects) {
            // No rectangle begins or ends inside a row, so each one either spans it fully or
            // misses it.
            if (rect.top() <= top && rect.bottom() >= bottom)
                m_spans.push_back(QRect(QPoint(rect.left(), top), QPoint(rect.right(), bottom)));
        }
        if (m_spans.empty()) {
            hasLastRow = false;
            continue;
        }
        std::sort(m_spans.begin(), m_spans.end(), [](const QRect &a, const QRect &b) { return a.left() < b.left(); });
        // Overlapping and touching spans are one.
        std::size_t joined = 0;
        for (std::size_t at = 1; at < m_spans.size(); ++at) {
            QRect &last = m_spans[joined];
            // The + 1 joins neighbours too: spans 0 to 4 and 5 to 9 become 0 to 9.
            if (m_spans[at].left() <= last.right() + 1)
                last.setRight(std::max(last.right(), m_spans[at].right()));
            else
                m_spans[++joined] = m_spans[at];
        }
        m_spans.resize(joined + 1);
        // A row with the same spans as the one above extends it: two rectangles of equal width
        // over rows 0 to 9 and 5 to 14 give three rows but a single band, 0 to 14.
        const bool continuesLastRow = hasLastRow && lastBottom + 1 == top && m_bands.size() - lastRow == m_spans.size()
            && std::equal(m_spans.begin(), m_spans.end(), m_bands.begin() + std::ptrdiff_t(lastRow),
                          [](const QRect &span, const QRect &band) {
                              return span.left() == band.left() && span.right() == band.right();
                          });
        if (continuesLastRow) {
            for (std::size_t at = lastRow; at < m_bands.size(); ++at)
                m_bands[at].setBottom(bottom);
        } else {
            lastRow = m_bands.size();
            m_bands.insert(m_bands.end(), m_spans.begin(), m_spans.end());
        }
        lastBottom = bottom;
        hasLastRow = true;
    }
}

bool KeptRegion::holdsBands(const QRegion &region) const
{
    // Comparing one by one works because both sides list their rectangles in the same order.
    return std::size_t(region.rectCount()) == m_bands.size()
        && std::equal(region.begin(), region.end(), m_bands.begin());
}
