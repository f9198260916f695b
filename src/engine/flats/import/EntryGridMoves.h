#pragma once

namespace dalvira {

// A cell of an entry grid, both 0-based among the data cells.
struct GridCell
{
    int row = 0;
    int column = 0;
    bool operator==(const GridCell &) const = default;
};

// Enter in the quick flat entry: the next column, from the last column the first column of
// the next row; on the last row the cursor stays on it, in the first column. Shift+Enter
// (backwards) mirrors it: the previous column, from the first column the last column of the
// previous row (of the same row on the first row).
GridCell quickEntryEnterMove(GridCell at, int rowCount, int columnCount, bool backwards);

// Enter in the import grid: the next column, from the last column the first column of the
// next row; at the end of the last row the cursor stays where it is.
GridCell importGridEnterMove(GridCell at, int rowCount, int columnCount);

} // namespace dalvira
