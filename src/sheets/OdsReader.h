#pragma once
// Reads the cells of one table of an ods workbook into the grid.
#include "listing/CellGrid.h"
#include "services/TextFile.h"
#include "sheets/SourceOptions.h"

// The table: the first in the workbook's order, or the one the options name or
// number (from 1); each cell as the producer saved its text, or as stored.
SourceReading readOdsWorkbook(TextFile& input, const SourceOptions& options, float columnWidthFactor,
                              CellGrid& grid);
