#pragma once
// A DOS worksheet (sheets/WorksheetReader.h) as a table: the texts 1-2-3
// shows, labels without their prefix and aligned by it (' left, " right, ^
// centred), and the widths its COLW records set ([Wn] in the cell listing
// printed from it), every other column the default; so that in the classic
// layout it gives the grid of that listing.
#include <cstdint>
#include <string_view>

#include "services/TextFile.h"
#include "table/SheetTable.h"

// The whole input (open for reading), its texts in the code page named
// (sheets/WorksheetEncoding.h); the cells of the window are kept. Gives the
// number of cells of the window's range it could not hold.
std::int64_t readWorksheetFile(TextFile& input, std::string_view encoding, const CellWindow& window,
                               SheetTable& table);
