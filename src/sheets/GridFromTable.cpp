/*
 * Copies a table's cells that have text into the grid in table order, working out a column's width
 * once, at its first such cell.
 */
#include "sheets/GridFromTable.h"

#include <array>

#include "listing/ColumnWidths.h"

void storeTableCells(const SheetTable& table, float columnWidthFactor, CellGrid& grid, Location location) {
    // Indexed by a cell's column, which must lie in 0 to lastGridColumn.
    std::array<float, CellGrid::lastGridColumn + 1> widths{};
    std::array<bool, CellGrid::lastGridColumn + 1> known{};
    for (const TableCell& cell : table.cells()) {
        if (cell.text.empty()) continue;
        if (!known[cell.column]) {
            widths[cell.column] = columnWidthOfChars(table.columnChars(cell.column).value_or(0), columnWidthFactor, location);
            known[cell.column] = true;
        }
        grid.storeCell(ListedCell{cell.row, cell.column, widths[cell.column], table.text(cell)});
    }
}
