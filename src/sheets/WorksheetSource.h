#pragma once
// A DOS worksheet (sheets/WorksheetReader.h) entered into the grid as the
// cell listing printed from it would be: the texts 1-2-3 shows, labels
// without their prefix, and the widths its COLW records set ([Wn] in the
// listing), every other column the listing's default 9.
#include <cstdint>
#include <string_view>

#include "listing/CellGrid.h"
#include "services/TextFile.h"

// The whole input (open for reading), its texts in the code page named
// (sheets/WorksheetEncoding.h). Gives the number of cells beyond row 100 or
// column BH.
std::int64_t readWorksheetFile(TextFile& input, std::string_view encoding, float columnWidthFactor, CellGrid& grid);
