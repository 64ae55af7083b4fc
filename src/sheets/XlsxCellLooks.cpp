/*
 * Gathers, while styles.xml is parsed, the borders and the horizontal alignment of each cell
 * style. start() and end() keep flags for the element they are in, so only borders inside
 * <borders> and styles inside <cellXfs> are numbered. A style copies its border's sides when it
 * starts, so the borders must have been read by then.
 */
#include "sheets/XlsxCellLooks.h"

#include <optional>

#include "sheets/XlsxWorkbook.h"
#include "sheets/XmlStream.h"

namespace {

// Sheets of a million styles are hostile: their looks stop here.
constexpr std::size_t mostStyles = 1 << 20;

}  // namespace

CellAlignment alignmentOfXlsxWord(std::string_view horizontal) {
    if (horizontal == "left" || horizontal == "fill" || horizontal == "justify" || horizontal == "distributed")
        return CellAlignment::left;
    if (horizontal == "center") return CellAlignment::center;
    if (horizontal == "right") return CellAlignment::right;
    if (horizontal == "centerContinuous") return CellAlignment::centerAcross;
    return CellAlignment::general;
}

void CellLooks::start(const XmlName& name, const XmlAttributes& attributes) {
    if (isSheetMl(name, "borders")) {
        // <border> also occurs in the differential formats (<dxfs>), and counting those would
        // shift the indexes that borderId refers to.
        inBorders_ = true;
    } else if (inBorders_ && isSheetMl(name, "border")) {
        // Past the limit the flag stays false, so the sides of a further border are not added to
        // the last one kept.
        inBorder_ = borderSides_.size() < mostStyles;
        if (inBorder_) borderSides_.push_back(0);
    } else if (inBorder_) {
        // A side is drawn when it has a line style other than none.
        const std::string_view style = attributes.find({}, "style").value_or("none");
        if (style == "none") return;
        if (isSheetMl(name, "top")) borderSides_.back() |= cellBorder::top;
        if (isSheetMl(name, "bottom")) borderSides_.back() |= cellBorder::bottom;
        if (isSheetMl(name, "left") || isSheetMl(name, "start")) borderSides_.back() |= cellBorder::left;
        if (isSheetMl(name, "right") || isSheetMl(name, "end")) borderSides_.back() |= cellBorder::right;
    } else if (isSheetMl(name, "cellXfs")) {
        // <cellStyleXfs> holds <xf> elements too; a cell's style index counts only those in
        // <cellXfs>.
        inCellStyles_ = true;
    } else if (inCellStyles_ && isSheetMl(name, "xf")) {
        inStyle_ = looks_.size() < mostStyles;
        if (!inStyle_) return;
        CellLook look;
        const std::optional<std::uint32_t> border = styleIndex(attributes.find({}, "borderId"));
        // A missing borderId, or one beyond the borders read, leaves the style without borders.
        if (border && *border < borderSides_.size()) look.borders = borderSides_[*border];
        looks_.push_back(look);
    } else if (inStyle_ && isSheetMl(name, "alignment")) {
        looks_.back().alignment = alignmentOfXlsxWord(attributes.find({}, "horizontal").value_or("general"));
    }
}

void CellLooks::end(const XmlName& name) {
    if (isSheetMl(name, "borders")) inBorders_ = false;
    if (isSheetMl(name, "border")) inBorder_ = false;
    if (isSheetMl(name, "cellXfs")) inCellStyles_ = false;
    if (isSheetMl(name, "xf")) inStyle_ = false;
}

CellLook CellLooks::look(std::uint32_t style) const { return style < looks_.size() ? looks_[style] : CellLook{}; }
