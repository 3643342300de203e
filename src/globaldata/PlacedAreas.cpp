#include "PlacedAreas.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Ranges from this size on are written with streaming stores. The objects
// a frame is published into are far from the processor's caches by the next
// frame; an ordinary store reads every line from memory before writing it,
// a streaming store writes the line whole. Small ranges, the records the
// hub and the models read right after, stay on the ordinary path.
constexpr size_t StreamedRangeMinimum = 4096;

// Copies `count` bytes; true when it used streaming stores, which must be
// fenced before another thread may read the target.
bool copyRange(char *to, const char *from, size_t count)
{
#if defined(__SSE2__)
    if (count >= StreamedRangeMinimum) {
        constexpr size_t Lane = sizeof(__m128i);
        constexpr size_t Line = 4 * Lane;
        const size_t head = (Lane - (reinterpret_cast<quintptr>(to) & (Lane - 1))) & (Lane - 1);
        std::memcpy(to, from, head);
        to += head;
        from += head;
        count -= head;
        const size_t body = count & ~(Line - 1);
        for (size_t at = 0; at < body; at += Line) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + at));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + at + Lane));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + at + 2 * Lane));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + at + 3 * Lane));
            _mm_stream_si128(reinterpret_cast<__m128i *>(to + at), a);
            _mm_stream_si128(reinterpret_cast<__m128i *>(to + at + Lane), b);
            _mm_stream_si128(reinterpret_cast<__m128i *>(to + at + 2 * Lane), c);
            _mm_stream_si128(reinterpret_cast<__m128i *>(to + at + 3 * Lane), d);
        }
        std::memcpy(to + body, from + body, count - body);
        return true;
    }
#endif
    std::memcpy(to, from, count);
    return false;
}

// Streaming stores are not ordered with the unlock that follows the copy:
// without the fence a reader taking the lock next could see old bytes.
void fenceStreamedStores(bool streamed)
{
#if defined(__SSE2__)
    if (streamed)
        _mm_sfence();
#else
    Q_UNUSED(streamed);
#endif
}

} // namespace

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
        fenceStreamedStores(copyRange(destination, source, size_t(areaSize)));
        return;
    }
    const qint64 areaEnd = areaOffset + areaSize;
    bool streamed = false;
    for (int i = 0; i < m_count; ++i) {
        const qint64 begin = std::max(m_ranges[i].offset, areaOffset);
        const qint64 end = std::min(m_ranges[i].offset + m_ranges[i].length, areaEnd);
        if (begin < end)
            streamed |= copyRange(destination + (begin - areaOffset), source + (begin - areaOffset), size_t(end - begin));
    }
    fenceStreamedStores(streamed);
}
