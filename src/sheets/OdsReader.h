#pragma once
// Reads the cells of one table of an ods workbook into a table.
#include "services/TextFile.h"
#include "sheets/SourceOptions.h"
#include "table/SheetTable.h"

// The table: the first in the workbook's order, or the one the options name
// or number (from 1); each cell as the producer saved its text, or as stored.
// The cells of the window are kept, with their alignment, borders and merged
// ranges when `looks` asks for them; gives the number of cells of the
// window's range it could not hold.
SourceReading readOdsWorkbook(TextFile& input, const SourceOptions& options, const CellWindow& window, bool looks,
                              SheetTable& table);
