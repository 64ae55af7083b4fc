#pragma once
// One xlsx worksheet part: its column widths, its merged ranges and the cells
// of the window, with the count of the cells of its range beyond it. Texts that depend on other parts
// (shared strings, the number formats of styles) are made afterwards.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/XlsxSharedStrings.h"
#include "table/SheetTable.h"
#include "sheets/ZipPackage.h"

struct WorksheetCell {
    enum class Kind { text, sharedString, number };
    int row = 0;  // in the table
    int column = 0;
    Kind kind = Kind::text;
    CellKind shows = CellKind::text;
    std::string text;                // text: the drawing text
    bool cut = false;                // text: cut at a drawing text's end
    std::uint32_t sharedString = 0;  // sharedString: its index
    double number = 0;               // number: the value
    std::uint32_t style = 0;
    bool valued = true;              // false: a cell kept for its style's borders alone
    std::uint32_t bordersStyle = 0;  // a later cell here without a value: its style's borders join
};

// Columns first..last of the table are `chars` wide.
struct ColumnCharsRun {
    std::int64_t first;
    std::int64_t last;
    int chars;
};

struct Worksheet {
    std::vector<WorksheetCell> cells;  // in the order of the sheet
    std::int64_t cellsOutside = 0;
    std::vector<ColumnCharsRun> columnChars;  // from <col>, in the order of the sheet
    std::optional<int> defaultColumnChars;    // from <sheetFormatPr>
    std::vector<MergedCells> merges;          // in the table, cut at the window's edges
    // Formula cells without a saved result (as openpyxl writes them): the
    // first names, and how many there are.
    std::vector<std::string> formulasWithoutResult;
    std::int64_t formulasWithoutResultCount = 0;
};

// Reads the sheet. A cell naming a shared string that is empty is no cell,
// like one with no value, or only a formula without a saved result; with
// keepStyledCells such a cell of a style other than 0 is kept with no text,
// for the borders of its style. A position given again keeps its last value only.
Worksheet readWorksheet(const ZipPackage& package, std::string_view part, const SharedStrings& strings,
                        const CellWindow& window, bool keepStyledCells);
