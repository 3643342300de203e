#include "PlotBackdrop.h"

#include <algorithm>
#include <cstring>

bool PlotBackdrop::isStale(const QSize &size, quint64 look)
{
    if (!m_image.isNull() && m_image.size() == size && m_look == look)
        return false;
    m_image = QImage(size, QImage::Format_RGB32);
    // Where nothing lies beneath the plot (no parent, or a parent that does
    // not reach this far) the picture would keep whatever the allocator left
    // there; the plots' own black ground stands there instead.
    m_image.fill(Qt::black);
    m_look = look;
    m_alikeRowsKnown = false;
    return true;
}

const std::vector<int> &PlotBackdrop::alikeRows()
{
    if (m_alikeRowsKnown)
        return m_alikeRows;
    // Compared with the last few distinct rows: a graticule's rows repeat
    // with its dashes.
    constexpr std::size_t Kept = 16;
    std::vector<int> distinct;
    distinct.reserve(Kept);
    const int rows = m_image.height();
    const std::size_t rowBytes = std::size_t(m_image.width()) * 4;
    m_alikeRows.assign(std::size_t(std::max(0, rows)), 0);
    for (int row = 0; row < rows; ++row) {
        const uchar *bytes = m_image.constScanLine(row);
        int alike = row;
        for (int other : distinct) {
            if (std::memcmp(m_image.constScanLine(other), bytes, rowBytes) == 0) {
                alike = other;
                break;
            }
        }
        if (alike == row) {
            if (distinct.size() == Kept)
                distinct.erase(distinct.begin());
            distinct.push_back(row);
        }
        m_alikeRows[std::size_t(row)] = alike;
    }
    m_alikeRowsKnown = true;
    return m_alikeRows;
}
