/*
 * Enters cells into the grid in their given order, working out a column's width at its first cell
 * and reusing it after; each column must lie within 0 to lastGridColumn, since it indexes both
 * arrays.
 */
#include "sheets/SheetCells.h"

#include "listing/ColumnWidths.h"

void storeSheetCells(const std::vector<SheetCell>& cells, const ColumnChars& columnChars, float columnWidthFactor,
                     CellGrid& grid, Location location) {
    std::array<float, CellGrid::lastGridColumn + 1> widths{};
    std::array<bool, CellGrid::lastGridColumn + 1> known{};
    for (const SheetCell& cell : cells) {
        if (!known[cell.column]) {
            widths[cell.column] = columnWidthOfChars(columnChars[cell.column], columnWidthFactor, location);
            known[cell.column] = true;
        }
        grid.storeCell(ListedCell{cell.row, cell.column, widths[cell.column], cell.text});
    }
}

// Letters have no zero digit, hence the column - 1: 28 gives B, then A, so "AB".
std::string cellName(std::int64_t row, std::int64_t column) {
    std::string name;
    for (; column > 0; column = (column - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
    return name + std::to_string(row);
}
