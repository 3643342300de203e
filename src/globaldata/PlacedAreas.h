#pragma once

#include <QtGlobal>

// The byte ranges of the measurement block written since the last publish,
// so that publishing copies only those. Fixed storage: noting a range never
// allocates; past its capacity it stands for the whole block.
class PlacedAreas
{
public:
    static constexpr int MaxRanges = 512;

    PlacedAreas() { markAll(); }

    void add(qint64 offset, qint64 length);
    void markAll() { m_all = true; }
    void clear();
    bool coversAll() const { return m_all; }

    // Copies the parts of the noted ranges that fall in the area
    // [areaOffset, areaOffset + areaSize) of `block` to the same places in
    // `target`, a copy of that area. Everything when the whole block is noted.
    // Large ranges are written past the processor's caches; every store is
    // complete when it returns, so the caller's unlock publishes them.
    void copyInto(void *target, const void *block, qint64 areaOffset, qint64 areaSize) const;

private:
    struct Range
    {
        qint64 offset;
        qint64 length;
    };
    Range m_ranges[MaxRanges];
    int m_count = 0;
    bool m_all = false;
};
