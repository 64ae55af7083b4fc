#pragma once
// One xlsx worksheet part: its column widths and the cells the grid can hold,
// with the count of the cells beyond it. Texts that depend on other parts
// (shared strings, the number formats of styles) are made afterwards.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "listing/CellGrid.h"
#include "sheets/XlsxSharedStrings.h"
#include "sheets/ZipPackage.h"

struct WorksheetCell {
    enum class Kind { text, sharedString, number };
    int row = 0;
    int column = 0;
    Kind kind = Kind::text;
    std::string text;                // text: the drawing text
    std::uint32_t sharedString = 0;  // sharedString: its index
    double number = 0;               // number: the value and the cell's style
    std::uint32_t style = 0;
};

struct Worksheet {
    std::vector<WorksheetCell> cells;  // in the order of the sheet
    std::int64_t cellsOutside = 0;
    std::array<std::optional<int>, CellGrid::lastGridColumn + 1> columnChars;  // from <col>
    std::optional<int> defaultColumnChars;                                     // from <sheetFormatPr>
    // Formula cells without a saved result (as openpyxl writes them): the
    // first names, and how many there are.
    std::vector<std::string> formulasWithoutResult;
    std::int64_t formulasWithoutResultCount = 0;
};

// Reads the sheet. A cell naming a shared string that is empty is no cell,
// like one with no value, or only a formula without a saved result. A position
// given again keeps its last value only.
Worksheet readWorksheet(const ZipPackage& package, std::string_view part, const SharedStrings& strings);
