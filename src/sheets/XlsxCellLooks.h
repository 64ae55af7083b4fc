#pragma once
// How an xlsx workbook's cell styles place a cell: the horizontal alignment
// (<alignment horizontal>) and the sides with a border (<border>), by cell
// style (an index into styles.xml's <cellXfs>).
#include <cstdint>
#include <string_view>
#include <vector>

#include "sheets/ZipPackage.h"
#include "table/SheetTable.h"

struct CellLook {
    CellAlignment alignment = CellAlignment::general;
    std::uint8_t borders = 0;  // cellBorder bits
};

// fill and justify stand as left; an unknown word as general.
CellAlignment alignmentOfXlsxWord(std::string_view horizontal);

class CellLooks {
public:
    void read(const ZipPackage& package, std::string_view part);
    // A style beyond those the workbook has looks like style 0's default.
    CellLook look(std::uint32_t style) const;

private:
    std::vector<CellLook> looks_;
};
