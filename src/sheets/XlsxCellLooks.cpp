#include "sheets/XlsxCellLooks.h"

#include <optional>

#include "sheets/XlsxWorkbook.h"
#include "sheets/XmlStream.h"

namespace {

// Sheets of a million styles are hostile: their looks stop here.
constexpr std::size_t mostStyles = 1 << 20;

// <borders> before <cellXfs>: the sides of each border, then each style's
// border and alignment.
struct LooksHandler {
    std::vector<std::uint8_t> borderSides;
    std::vector<CellLook> looks;
    bool inBorders = false;
    bool inBorder = false;
    bool inCellStyles = false;
    bool inStyle = false;

    void start(const XmlName& name, const XmlAttributes& attributes) {
        if (isSheetMl(name, "borders")) {
            inBorders = true;
        } else if (inBorders && isSheetMl(name, "border")) {
            inBorder = borderSides.size() < mostStyles;
            if (inBorder) borderSides.push_back(0);
        } else if (inBorder) {
            // A side is drawn when it has a line style other than none.
            const std::string_view style = attributes.find({}, "style").value_or("none");
            if (style == "none") return;
            if (isSheetMl(name, "top")) borderSides.back() |= cellBorder::top;
            if (isSheetMl(name, "bottom")) borderSides.back() |= cellBorder::bottom;
            if (isSheetMl(name, "left") || isSheetMl(name, "start")) borderSides.back() |= cellBorder::left;
            if (isSheetMl(name, "right") || isSheetMl(name, "end")) borderSides.back() |= cellBorder::right;
        } else if (isSheetMl(name, "cellXfs")) {
            inCellStyles = true;
        } else if (inCellStyles && isSheetMl(name, "xf")) {
            inStyle = looks.size() < mostStyles;
            if (!inStyle) return;
            CellLook look;
            const std::optional<std::uint32_t> border = styleIndex(attributes.find({}, "borderId"));
            if (border && *border < borderSides.size()) look.borders = borderSides[*border];
            looks.push_back(look);
        } else if (inStyle && isSheetMl(name, "alignment")) {
            looks.back().alignment = alignmentOfXlsxWord(attributes.find({}, "horizontal").value_or("general"));
        }
    }
    void end(const XmlName& name) {
        if (isSheetMl(name, "borders")) inBorders = false;
        if (isSheetMl(name, "border")) inBorder = false;
        if (isSheetMl(name, "cellXfs")) inCellStyles = false;
        if (isSheetMl(name, "xf")) inStyle = false;
    }
    void text(std::string_view) {}
};

}  // namespace

CellAlignment alignmentOfXlsxWord(std::string_view horizontal) {
    if (horizontal == "left" || horizontal == "fill" || horizontal == "justify" || horizontal == "distributed")
        return CellAlignment::left;
    if (horizontal == "center") return CellAlignment::center;
    if (horizontal == "right") return CellAlignment::right;
    if (horizontal == "centerContinuous") return CellAlignment::centerAcross;
    return CellAlignment::general;
}

void CellLooks::read(const ZipPackage& package, std::string_view part) {
    LooksHandler handler;
    parseXmlPart(package, part, handler);
    looks_ = std::move(handler.looks);
}

CellLook CellLooks::look(std::uint32_t style) const { return style < looks_.size() ? looks_[style] : CellLook{}; }
