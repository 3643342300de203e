#include "PlacedAreas.h"

#include <algorithm>
#include <cstring>

void PlacedAreas::add(qint64 offset, qint64 length)
{
    if (m_all || length <= 0)
        return;
    // A frame places its blocks mostly in order: extend the last range when
    // the new one touches it.
    if (m_count > 0) {
        Range &last = m_ranges[m_count - 1];
        if (offset >= last.offset && offset <= last.offset + last.length) {
            last.length = std::max(last.length, offset + length - last.offset);
            return;
        }
    }
    if (m_count == MaxRanges) {
        m_all = true;
        return;
    }
    m_ranges[m_count++] = Range{offset, length};
}

void PlacedAreas::clear()
{
    m_count = 0;
    m_all = false;
}

void PlacedAreas::copyInto(void *target, const void *block, qint64 areaOffset, qint64 areaSize) const
{
    const char *source = static_cast<const char *>(block) + areaOffset;
    char *destination = static_cast<char *>(target);
    if (m_all) {
        std::memcpy(destination, source, size_t(areaSize));
        return;
    }
    const qint64 areaEnd = areaOffset + areaSize;
    for (int i = 0; i < m_count; ++i) {
        const qint64 begin = std::max(m_ranges[i].offset, areaOffset);
        const qint64 end = std::min(m_ranges[i].offset + m_ranges[i].length, areaEnd);
        if (begin < end)
            std::memcpy(destination + (begin - areaOffset), source + (begin - areaOffset), size_t(end - begin));
    }
}
