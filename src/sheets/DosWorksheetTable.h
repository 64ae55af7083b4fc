#pragma once
// The first sheet of a worksheet as 1-2-3 shows it: every cell's text and the
// column widths the sheet sets.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct DosWorksheetCell {
    std::int64_t row;     // from 1: A1 is row 1, column 1
    std::int64_t column;  // from 1
    std::string text;     // UTF-8, as shown: a label without its prefix, a value in its cell's format
    // '\'' '"' '^' for a label left, right or centred, '\\' for one repeated
    // across its column (its text repeated to the column's width, as 1-2-3
    // shows it); 0 for a value.
    char labelPrefix;
};

struct DosWorksheetTable {
    std::vector<DosWorksheetCell> cells;  // in the order the file holds them, no cell with the empty text
    std::vector<std::pair<std::int64_t, int>> columnChars;  // column from 1, width in characters, as set
};
