/*
 * Pure functions with no state that give the cell the cursor moves to after Enter (or Shift+Enter)
 * in the quick entry grid and in the import grid.
 */
#include "flats/import/EntryGridMoves.h"

namespace dalvira {

GridCell quickEntryEnterMove(GridCell at, int rowCount, int columnCount, bool backwards)
{
    // On an empty grid the cursor stays where it is.
    if (rowCount <= 0 || columnCount <= 0)
        return at;
    if (backwards) {
        if (at.column > 0)
            return {at.row, at.column - 1};
        // On row 0 the move wraps to the last column of that same row, because there is no row
        // above it.
        return {at.row > 0 ? at.row - 1 : at.row, columnCount - 1};
    }
    if (at.column < columnCount - 1)
        return {at.row, at.column + 1};
    return {at.row < rowCount - 1 ? at.row + 1 : at.row, 0};
}

GridCell importGridEnterMove(GridCell at, int rowCount, int columnCount)
{
    if (at.column < columnCount - 1)
        return {at.row, at.column + 1};
    if (at.row < rowCount - 1)
        return {at.row + 1, 0};
    return at;
}

} // namespace dalvira
