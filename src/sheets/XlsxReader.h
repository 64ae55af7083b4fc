#pragma once
// Reads the cells of one sheet of an xlsx workbook into a table.
#include <cstdint>
#include <string_view>

#include "services/TextFile.h"
#include "table/SheetTable.h"

// The sheet: the first in the workbook's order, or the one named or numbered
// (from 1). The cells of the window are kept, with their alignment, borders
// and merged ranges when `looks` asks for them; gives the number of cells of
// the window's range it could not hold.
std::int64_t readXlsxWorkbook(TextFile& input, std::string_view sheet, const CellWindow& window, bool looks,
                              SheetTable& table);
