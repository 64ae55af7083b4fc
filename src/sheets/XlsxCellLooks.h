#pragma once
// How an xlsx workbook's cell styles place a cell: the horizontal alignment
// (<alignment horizontal>) and the sides with a border (<border>), by cell
// style (an index into styles.xml's <cellXfs>).
#include <cstdint>
#include <string_view>
#include <vector>

#include "sheets/XmlStream.h"
#include "table/SheetTable.h"

struct CellLook {
    CellAlignment alignment = CellAlignment::general;
    std::uint8_t borders = 0;  // cellBorder bits
};

// fill and justify stand as left; an unknown word as general.
CellAlignment alignmentOfXlsxWord(std::string_view horizontal);

// Follows styles.xml as it is parsed: <borders> before <cellXfs>, the sides of
// each border, then each style's border and alignment.
class CellLooks {
public:
    void start(const XmlName& name, const XmlAttributes& attributes);
    void end(const XmlName& name);
    // A style beyond those the workbook has looks like style 0's default.
    CellLook look(std::uint32_t style) const;

private:
    std::vector<std::uint8_t> borderSides_;
    std::vector<CellLook> looks_;
    bool inBorders_ = false;
    bool inBorder_ = false;
    bool inCellStyles_ = false;
    bool inStyle_ = false;
};
