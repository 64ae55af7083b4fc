#include "sheets/SheetCells.h"

#include <array>
#include <limits>

#include "listing/ColumnWidths.h"

void storeTableCells(const SheetTable& table, float columnWidthFactor, CellGrid& grid, Location location) {
    std::array<float, CellGrid::lastGridColumn + 1> widths{};
    std::array<bool, CellGrid::lastGridColumn + 1> known{};
    for (const TableCell& cell : table.cells()) {
        if (cell.text.empty()) continue;
        if (!known[cell.column]) {
            widths[cell.column] = columnWidthOfChars(table.columnChars(cell.column).value_or(0), columnWidthFactor, location);
            known[cell.column] = true;
        }
        grid.storeCell(ListedCell{cell.row, cell.column, widths[cell.column], cell.text});
    }
}

std::int64_t addCounts(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    return a > most - b ? most : a + b;
}

std::int64_t multiplyCounts(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    if (a == 0 || b == 0) return 0;
    return a > most / b ? most : a * b;
}
