#pragma once
// Reads the cells of one sheet of an xlsx workbook into the grid.
#include <cstdint>
#include <string_view>

#include "listing/CellGrid.h"
#include "services/TextFile.h"
#include "sheets/SheetCells.h"

// The sheet: the first in the workbook's order, or the one named or numbered
// (from 1). Gives the number of cells beyond row 100 or column BH, and a
// warning for formulas without a saved result.
SheetReading readXlsxWorkbook(TextFile& input, std::string_view sheet, float columnWidthFactor, CellGrid& grid);
