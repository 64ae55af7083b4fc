#include "sheets/SheetCells.h"

#include <limits>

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

std::string cellName(std::int64_t row, std::int64_t column) {
    std::string name;
    for (; column > 0; column = (column - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
    return name + std::to_string(row);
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
