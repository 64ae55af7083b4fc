#pragma once
// The cells a spreadsheet reader has collected for the grid, and how they are
// entered: in the order read, each with the width of its column.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "listing/CellCounts.h"
#include "listing/CellGrid.h"
#include "services/RunTimeError.h"

struct SheetCell {
    int row = 0;
    int column = 0;
    std::string text;  // drawing text, never empty
};

// What reading a table gives besides the grid's cells: the count of cells
// beyond it, and warnings (each one line, without the file's name).
struct SheetReading {
    std::int64_t cellsOutside = 0;
    std::vector<std::string> warnings;
};

// Widths in characters by grid column; 0 stands for the default 9.
using ColumnChars = std::array<int, CellGrid::lastGridColumn + 1>;

void storeSheetCells(const std::vector<SheetCell>& cells, const ColumnChars& columnChars, float columnWidthFactor,
                     CellGrid& grid, Location location);

// A cell's name as a spreadsheet shows it: B12, XFD1048576.
std::string cellName(std::int64_t row, std::int64_t column);
