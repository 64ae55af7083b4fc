#pragma once
// Reads the cells of one sheet of an xlsx workbook into the grid.
#include "listing/CellGrid.h"
#include "services/TextFile.h"
#include "sheets/SourceOptions.h"

// The sheet: the first in the workbook's order, or the one the options name or
// number (from 1); its numbers as the sheet shows them, or as stored.
SourceReading readXlsxWorkbook(TextFile& input, const SourceOptions& options, float columnWidthFactor,
                               CellGrid& grid);
