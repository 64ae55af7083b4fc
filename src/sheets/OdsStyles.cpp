/*
 * Reads repeat counts, and gathers the widths of wanted column styles by remembering which style
 * is open while its properties pass.
 */
#include "sheets/OdsStyles.h"

#include <algorithm>

#include "sheets/SheetColumnWidths.h"

std::int64_t odfRepeatCount(std::optional<std::string_view> text) {
    if (!text || text->empty()) return 1;
    std::int64_t value = 0;
    for (const char c : *text) {
        if (c < '0' || c > '9') return 1;
        // Capping at every digit keeps the product far below the 64-bit limit, however long the
        // text is.
        value = std::min(value * 10 + (c - '0'), odfFarOutside);
    }
    return value < 1 ? 1 : value;
}

void ColumnStyleReader::start(const XmlName& name, const XmlAttributes& attributes) {
    if (name.is(odf::style, "style")) {
        const auto styleName = attributes.find(odf::style, "name");
        const bool column = attributes.find(odf::style, "family") == std::optional<std::string_view>("table-column");
        // An unwanted style empties current_, so the properties inside it are ignored.
        current_ = column && styleName && wanted_.count(*styleName) ? std::string(*styleName) : std::string();
    } else if (!current_.empty() && name.is(odf::style, "table-column-properties")) {
        if (const auto width = attributes.find(odf::style, "column-width"))
            if (const std::optional<int> chars = odfColumnChars(*width)) chars_[current_] = *chars;
    }
}

void ColumnStyleReader::end(const XmlName& name) {
    if (name.is(odf::style, "style")) current_.clear();
}
