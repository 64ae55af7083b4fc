#pragma once
// The rows and cells of one table of an ods workbook's content.xml. Repeated
// rows and cells are entered where the window holds them and counted by
// arithmetic beyond it; covered cells (those a merged cell spans) are read like
// the others, so a merged cell's text stays in its top-left cell.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "sheets/OdsCellLooks.h"
#include "sheets/OdsNumberStyles.h"
#include "sheets/OdsStyles.h"
#include "sheets/ZipPackage.h"
#include "table/SheetTable.h"

// The default cell style of the sheet's columns first..last.
struct DefaultCellStyleRun {
    std::int64_t first;
    std::int64_t last;
    std::string style;
};

struct OdsTableRequest {
    std::int64_t tablePlace = 0;  // among the workbook's tables, from 0
    CellWindow window;
    // With looks: the alignment and borders of each cell's style (looks holds
    // the common styles; content.xml's own are added) and the merged ranges.
    OdsCellLooks* looks = nullptr;
    // A cell without a style of its own has its column's default.
    std::vector<DefaultCellStyleRun> defaultCellStyles;
    // A cell shows the text its paragraphs hold, as the producer saved it, or
    // without one its value through its number style (those of styles.xml read
    // before, content.xml's own added); with storedValues, its value as stored.
    OdsNumberStyles* numberStyles = nullptr;
    bool storedValues = false;
};

// The cells go into the table; the widths of the wanted column styles among
// content.xml's own styles are added to chars. Gives the number of cells of
// the window's range it could not hold.
std::int64_t readOdsTable(const ZipPackage& package, const OdsTableRequest& request,
                          const std::set<std::string, std::less<>>& wantedStyles, ColumnStyleChars& chars,
                          SheetTable& table);
