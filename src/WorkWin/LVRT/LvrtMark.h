#pragma once

#include <QHashFunctions>
#include <QPoint>

// A point of a curve the user pinned on an LVRT strip, and the point under the
// mouse that a double click would pin. Two marks are the same mark when they
// name the same function, time, value and height; where the mouse stood is
// not compared.
struct LvrtMark
{
    int funcIndex = -1;
    // Capture time of the mouse; below 0 in the hover record when no point is hovered.
    double timeMs = -1.0;
    double value = 0.0;
    // The point's height on the strip when it was marked.
    double y = 0.0;
    QPoint mousePosition;
};

inline bool operator==(const LvrtMark &a, const LvrtMark &b)
{
    return a.funcIndex == b.funcIndex && a.timeMs == b.timeMs && a.value == b.value && a.y == b.y;
}

inline uint qHash(const LvrtMark &mark, uint seed = 0)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, mark.funcIndex);
    seed = combine(seed, mark.timeMs);
    seed = combine(seed, mark.value);
    return combine(seed, mark.y);
}
