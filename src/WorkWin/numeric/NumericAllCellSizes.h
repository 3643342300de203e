#pragma once

#include <algorithm>

// The cell sizes of the all-items page that the two-column panels size their
// fonts from: the header height and row height of the page's last layout, and
// a fixed limit that keeps texts readable on a tall page.
struct NumericAllCellSizes
{
    static constexpr int Limit = 40;

    int headerCell = Limit;
    int dataCell = Limit;
    int limit = Limit;

    // The size a cell's font follows: data cells (row and column not 0) the
    // row height, the others the header height, both within the limit.
    int sizeFor(int row, int column) const
    {
        return std::min(row != 0 && column != 0 ? dataCell : headerCell, limit);
    }
};
