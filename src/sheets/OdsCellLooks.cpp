/*
 * Collects the alignment and borders of table-cell styles while an XML document is read, and
 * answers for a style by name afterwards. start opens an entry at a style element and fills it
 * from the property elements inside, and end closes it. Both work through current_, which is null
 * outside a cell style, so other properties are passed over. A lookup climbs from a style to its
 * parents until one sets the value, so it should wait until the styles have been read.
 */
#include "sheets/OdsCellLooks.h"

#include "sheets/OdsStyles.h"

namespace {

constexpr std::string_view foNamespace = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
// A parent chain longer than this is a loop.
constexpr int mostParents = 16;
// A style name longer than this names no style of any real workbook.
constexpr std::size_t maxStyleName = 1024;

}  // namespace

// Words that are not known give general, the same answer as for a style that sets no alignment.
CellAlignment alignmentOfOdfWord(std::string_view textAlign) {
    if (textAlign == "start" || textAlign == "left" || textAlign == "justify") return CellAlignment::left;
    if (textAlign == "center") return CellAlignment::center;
    if (textAlign == "end" || textAlign == "right") return CellAlignment::right;
    return CellAlignment::general;
}

// Matches anywhere in the value, since a border is written as width, style and colour together:
// "0.5pt solid #000000" is a border, "none" is not.
bool isOdfBorder(std::string_view value) {
    return !value.empty() && value.find("none") == std::string_view::npos &&
           value.find("hidden") == std::string_view::npos;
}

void OdsCellLooks::start(const XmlName& name, const XmlAttributes& attributes) {
    if (name.is(odf::style, "style")) {
        const auto styleName = attributes.find(odf::style, "name");
        const bool cell = attributes.find(odf::style, "family") == std::optional<std::string_view>("table-cell");
        // Cleared before the early return, so that the properties of a row or column style do not
        // land on the cell style before it.
        current_ = nullptr;
        if (!cell || !styleName || styleName->size() > maxStyleName) return;
        Look& look = looks_[std::string(*styleName)];
        // A name given twice starts afresh, so nothing of the earlier definition is left.
        look = Look{};
        look.parent = attributes.find(odf::style, "parent-style-name").value_or("").substr(0, maxStyleName);
        current_ = &look;
    } else if (current_ && name.is(odf::style, "paragraph-properties")) {
        if (const auto align = attributes.find(foNamespace, "text-align"))
            current_->alignment = alignmentOfOdfWord(*align);
    } else if (current_ && name.is(odf::style, "table-cell-properties")) {
        // "value-type": the alignment follows the value, whatever the paragraph says.
        if (attributes.find(odf::style, "text-align-source") == std::optional<std::string_view>("value-type"))
            current_->alignment = CellAlignment::general;
        // The border for all sides is applied first and the single sides change it, whatever order
        // the attributes were written in: a solid border with border-top none leaves bottom, left
        // and right.
        std::uint8_t sides = 0;
        bool given = false;
        if (const auto all = attributes.find(foNamespace, "border")) {
            given = true;
            if (isOdfBorder(*all)) sides = cellBorder::top | cellBorder::bottom | cellBorder::left | cellBorder::right;
        }
        const auto side = [&](std::string_view attribute, std::uint8_t bit) {
            if (const auto value = attributes.find(foNamespace, attribute)) {
                given = true;
                sides = isOdfBorder(*value) ? sides | bit : sides & ~bit;
            }
        };
        side("border-top", cellBorder::top);
        side("border-bottom", cellBorder::bottom);
        side("border-left", cellBorder::left);
        side("border-right", cellBorder::right);
        // No border attribute leaves the value unset, to be inherited; an explicit none stores 0,
        // which stops the climb in borders.
        if (given) current_->borders = sides;
    }
}

void OdsCellLooks::end(const XmlName& name) {
    if (name.is(odf::style, "style")) current_ = nullptr;
}

// Null for an unknown name, which also ends the climb at a style without a known parent.
const OdsCellLooks::Look* OdsCellLooks::find(std::string_view style) const {
    const auto found = looks_.find(style);
    return found == looks_.end() ? nullptr : &found->second;
}

CellAlignment OdsCellLooks::alignment(std::string_view style) const {
    const Look* look = find(style);
    // The nearest style with a value wins, and a stored general counts as one. At most 16 styles
    // are looked at, so a style that is its own ancestor ends with the default.
    for (int step = 0; look && step < mostParents; ++step, look = find(look->parent))
        if (look->alignment) return *look->alignment;
    return CellAlignment::general;
}

std::uint8_t OdsCellLooks::borders(std::string_view style) const {
    const Look* look = find(style);
    // Borders are inherited as one set: a style that gives only its top border takes no other
    // sides from its parent.
    for (int step = 0; look && step < mostParents; ++step, look = find(look->parent))
        if (look->borders) return *look->borders;
    return 0;
}
