#pragma once
// The sheet layout: a table drawn as a sheet shows it. Columns as wide as
// their characters in the font metric, rows of one height, every text placed
// in its box (or its merged range) as the sheet aligns it and squeezed to fit,
// the box lines joined. Empty cells draw nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/DxfWriter.h"
#include "table/SheetTable.h"

enum class BoxChoice : std::uint8_t { all, sheet, none };

struct SheetDrawingSettings {
    double upperLeftX = 0;
    double upperLeftY = 0;
    double textHeight = 0.125;
    double rowHeight = 0.25;
    std::string textHeightText = ".125";  // as written into every TEXT
    std::string textStyleName = "1";
    BoxChoice boxes = BoxChoice::all;
    // With a range the table starts at its row 1 and column 1 (the range's
    // top-left cell); without one at its first row and column that hold a cell.
    bool fromFirstCell = false;
    // The sheet's row and column of the table's row 1 and column 1, for the names of cells.
    std::int64_t sheetRowOfFirst = 1;
    std::int64_t sheetColumnOfFirst = 1;
};

// A cell of the sheet, by its row and column.
struct SheetPlace {
    std::int64_t row;
    std::int64_t column;
};

// A text squeezed below the readable width factor.
struct SqueezedText {
    std::int64_t row;  // of the sheet
    std::int64_t column;
    double widthFactor;
};

struct SheetDrawingResult {
    double right = 0;   // the table's lower-right corner
    double bottom = 0;
    int rows = 0;
    int columns = 0;
    int cells = 0;  // the cells with a text
    std::vector<SqueezedText> squeezed;  // in the order drawn
    std::vector<SheetPlace> cut;         // texts cut at 254 bytes, in the order drawn
};

// Sorts the table's cells by row and column; of several at one place the last
// read stays (a later one without a value only adds its borders). Then the
// drawing writes the entities row by row.
void arrangeTable(SheetTable& table);
SheetDrawingResult writeSheetDrawing(DxfWriter& writer, const SheetTable& table, const SheetDrawingSettings& settings);

// "B4 squeezed to 45%: widen column B"; several cells as "B4 squeezed to 45%,
// C7 to 62%: widen columns B, C", at most ten of them named.
std::string squeezeWarning(const std::vector<SqueezedText>& squeezed);
// "B4 cut at 254 bytes, the most a TEXT holds"; several as "B4, C7 cut at ...", at most ten named.
std::string cutWarning(const std::vector<SheetPlace>& cut);
