#pragma once
// How an ods workbook's cell styles place a cell: fo:text-align of the
// paragraph properties and the fo:border* sides of the table-cell properties,
// by style name, a style taking what it lacks from its parent.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "sheets/XmlStream.h"
#include "table/SheetTable.h"

// start and left stand as left, end and right as right; justify as left.
CellAlignment alignmentOfOdfWord(std::string_view textAlign);

// A border value such as "0.06pt solid #000000" draws a line; "none" and "hidden" do not.
bool isOdfBorder(std::string_view value);

// Follows the cell styles (style:style of the family table-cell) of the parts read.
class OdsCellLooks {
public:
    void start(const XmlName& name, const XmlAttributes& attributes);
    void end(const XmlName& name);

    CellAlignment alignment(std::string_view style) const;
    std::uint8_t borders(std::string_view style) const;

private:
    struct Look {
        std::optional<CellAlignment> alignment;
        std::optional<std::uint8_t> borders;
        std::string parent;
    };
    const Look* find(std::string_view style) const;

    std::map<std::string, Look, std::less<>> looks_;
    Look* current_ = nullptr;
};
