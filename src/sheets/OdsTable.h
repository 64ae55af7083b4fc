#pragma once
// The rows and cells of one table of an ods workbook's content.xml. Repeated
// rows and cells are entered where the grid holds them and counted by
// arithmetic beyond it; covered cells (those a merged cell spans) are read like
// the others, so a merged cell's text stays in its top-left cell.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "sheets/OdsNumberStyles.h"
#include "sheets/OdsStyles.h"
#include "sheets/SheetCells.h"
#include "sheets/ZipPackage.h"

struct OdsTable {
    std::vector<SheetCell> cells;  // in the order of the table
    std::int64_t cellsOutside = 0;
};

// The table at that place among the workbook's tables (from 0). The widths of
// the wanted column styles among content.xml's own styles are added to chars.
// A cell shows the text its paragraphs hold, as the producer saved it, or
// without one its value through its number style (those of styles.xml read
// into numberStyles before, content.xml's own added); with storedValues, its
// value as stored.
OdsTable readOdsTable(const ZipPackage& package, std::int64_t tablePlace,
                      const std::set<std::string, std::less<>>& wantedStyles, ColumnStyleChars& chars,
                      OdsNumberStyles& numberStyles, bool storedValues);
