#pragma once
// Reads the cells of one sheet of an xlsx workbook into a table.
#include "services/TextFile.h"
#include "sheets/SourceOptions.h"
#include "table/SheetTable.h"

// The sheet: the first in the workbook's order, or the one the options name
// or number (from 1); its numbers as the sheet shows them, or as stored. The
// cells of the window are kept, with their alignment, borders and merged
// ranges when `looks` asks for them; gives the number of cells of the window's
// range it could not hold.
SourceReading readXlsxWorkbook(TextFile& input, const SourceOptions& options, const CellWindow& window, bool looks,
                               SheetTable& table);
