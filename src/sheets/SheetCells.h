#pragma once
// The cells a spreadsheet reader has collected for the grid, and how they are
// entered: in the order read, each with the width of its column.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "listing/CellGrid.h"
#include "services/RunTimeError.h"

struct SheetCell {
    int row = 0;
    int column = 0;
    std::string text;  // drawing text, never empty
    // A worksheet label's prefix ('\'' left, '"' right, '^' centred, '\\'
    // repeated), 0 for a value and for the formats that have none. The grid
    // holds no alignment: storeSheetCells drops it.
    char labelPrefix = 0;
};

// Widths in characters by grid column; 0 stands for the default 9.
using ColumnChars = std::array<int, CellGrid::lastGridColumn + 1>;

void storeSheetCells(const std::vector<SheetCell>& cells, const ColumnChars& columnChars, float columnWidthFactor,
                     CellGrid& grid, Location location);

// A cell's name as a spreadsheet shows it: B12, XFD1048576.
std::string cellName(std::int64_t row, std::int64_t column);

// Counts of cells beyond the grid: a sheet may repeat a row or a cell more
// often than 64 bits can count, so sums and products stop at the largest count.
std::int64_t addCounts(std::int64_t a, std::int64_t b);
std::int64_t multiplyCounts(std::int64_t a, std::int64_t b);
