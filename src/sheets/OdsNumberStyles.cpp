/*
 * Turns the number styles of an ods package into spreadsheet format codes by following the XML
 * events of its parts. An opening style element starts an empty code, the elements inside it
 * append their pieces in document order, and character data is gathered until its element ends and
 * then added as quoted text. The name of the open style ties these events together, and elements
 * met while it is empty add nothing. Conditional maps are kept by name and joined in at lookup, so
 * a style may map to one that is read after it.
 */
#include "sheets/OdsNumberStyles.h"

#include <algorithm>

#include "sheets/OdsStyles.h"

namespace {

// Mapped styles are followed this deep at most: a style mapping to itself ends there.
constexpr int maxMapDepth = 4;
// Codes longer than any format a spreadsheet writes are left unread.
constexpr std::size_t maxCodeBytes = 255;

// An attribute's small whole number; the fallback when it is absent or no such number.
int whole(const std::optional<std::string_view>& attribute, int fallback) {
    if (!attribute.has_value()) return fallback;
    const std::string_view text = *attribute;
    // Three digits at most keep the value within 999, so the sum below cannot overflow. A sign, a
    // blank or a longer number gives the fallback.
    if (text.empty() || text.size() > 3) return fallback;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return fallback;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool isLong(const XmlAttributes& attributes) {
    return attributes.find(odf::number, "style") == std::optional<std::string_view>("long");
}

// The digits of number:number and its kin: "#,##0.00" and the like.
std::string digitsOf(const XmlAttributes& attributes) {
    // With grouping, one integer digit, two decimals and a minimum of one decimal, the result is
    // "#,##0.0#". The caps of 30 bound the strings built here.
    const int minInteger = std::min(whole(attributes.find(odf::number, "min-integer-digits"), 1), 30);
    const bool grouping = attributes.find(odf::number, "grouping") == std::optional<std::string_view>("true");
    std::string code = grouping ? "#,##" : "";
    code += minInteger == 0 ? std::string("#") : std::string(static_cast<std::size_t>(minInteger), '0');
    const int decimals = std::min(whole(attributes.find(odf::number, "decimal-places"), 0), 30);
    // When absent, the minimum equals decimals and all places become zeros. Holding it to decimals
    // keeps the count of # signs below from going negative.
    const int minDecimals = std::min(whole(attributes.find(odf::number, "min-decimal-places"), decimals), decimals);
    if (decimals > 0)
        code += "." + std::string(static_cast<std::size_t>(minDecimals), '0') +
                std::string(static_cast<std::size_t>(decimals - minDecimals), '#');
    return code;
}

// "value()>=0" as a code's condition ">=0"; nothing for any other condition.
std::optional<std::string> conditionOf(std::string_view condition) {
    constexpr std::string_view prefix = "value()";
    if (!condition.starts_with(prefix)) return std::nullopt;
    std::string result(condition.substr(prefix.size()));
    result.erase(std::remove(result.begin(), result.end(), ' '), result.end());
    // The permitted characters leave out brackets, semicolons and quotes, which would break the
    // bracketed section the condition is later put into.
    if (result.empty() || result.size() > 20 || result.find_first_not_of("<>=!-+.0123456789") != std::string::npos)
        return std::nullopt;
    // Format codes write inequality as <>, so "value()!=0" comes out as "<>0".
    if (result.starts_with("!=")) result.replace(0, 2, "<>");
    return result;
}

}  // namespace

void OdsNumberStyles::start(const XmlName& name, const XmlAttributes& attributes) {
    if (name.space == odf::style && name.local == "style") {
        const auto styleName = attributes.find(odf::style, "name");
        const auto dataStyle = attributes.find(odf::style, "data-style-name");
        // A later definition of the same cell style replaces the earlier one, so the order in
        // which the parts are fed decides which counts.
        if (styleName && dataStyle && attributes.find(odf::style, "family") == std::optional<std::string_view>("table-cell"))
            cellDataStyles_[std::string(*styleName)] = std::string(*dataStyle);
        return;
    }
    if (name.space != odf::number && !name.is(odf::style, "map")) return;
    const std::string_view local = name.local;
    if (local.ends_with("-style")) {
        const auto styleName = attributes.find(odf::style, "name");
        // A style without a name leaves current_ empty, and the elements inside it are then passed
        // over.
        current_ = styleName ? std::string(*styleName) : std::string();
        percentage_ = local == "percentage-style";
        // Starting from an empty record drops the code and maps of an earlier style of this name;
        // otherwise the new pieces would be appended to the old code.
        numberStyles_[current_] = NumberStyle{};
        if (local == "time-style" &&
            attributes.find(odf::number, "truncate-on-overflow") == std::optional<std::string_view>("false"))
            numberStyles_[current_].code = "[";  // the first hours element closes it: elapsed hours
        return;
    }
    if (current_.empty()) return;
    std::string& code = numberStyles_[current_].code;
    // Tested before an element is added, so a code can pass the limit by one piece but does not
    // keep growing.
    if (code.size() > maxCodeBytes) return;
    if (name.is(odf::style, "map")) {
        const auto condition = attributes.find(odf::style, "condition");
        const auto applied = attributes.find(odf::style, "apply-style-name");
        // A map whose condition cannot be read is left out, and the style keeps its other
        // sections.
        if (condition && applied)
            if (const std::optional<std::string> read = conditionOf(*condition))
                numberStyles_[current_].maps.emplace_back(*read, std::string(*applied));
    } else if (local == "number") {
        code += digitsOf(attributes);
    } else if (local == "scientific-number") {
        const int decimals = std::min(whole(attributes.find(odf::number, "decimal-places"), 0), 30);
        const int exponent = std::min(whole(attributes.find(odf::number, "min-exponent-digits"), 2), 5);
        // Two decimals and two exponent digits give "0.00E+00". At least one exponent digit is
        // written, even for a stated minimum of 0.
        code += "0" + (decimals > 0 ? "." + std::string(static_cast<std::size_t>(decimals), '0') : std::string()) +
                "E+" + std::string(static_cast<std::size_t>(std::max(exponent, 1)), '0');
    } else if (local == "fraction") {
        const int minInteger = whole(attributes.find(odf::number, "min-integer-digits"), 0);
        const int numerator = std::clamp(whole(attributes.find(odf::number, "min-numerator-digits"), 1), 1, 5);
        const int denominator = std::clamp(whole(attributes.find(odf::number, "min-denominator-digits"), 1), 1, 5);
        const auto fixed = attributes.find(odf::number, "denominator-value");
        // A minimum of one integer digit, one numerator digit and a fixed denominator of 8 give "#
        // ?/8"; without a fixed denominator the last part is question marks. With no integer
        // digits asked for, the whole-number part is omitted.
        code += (minInteger > 0 ? "# " : "") + std::string(static_cast<std::size_t>(numerator), '?') + "/" +
                (fixed && whole(fixed, 0) > 0 ? std::string(*fixed)
                                              : std::string(static_cast<std::size_t>(denominator), '?'));
    } else if (local == "day") {
        code += isLong(attributes) ? "dd" : "d";
    } else if (local == "month") {
        const bool textual = attributes.find(odf::number, "textual") == std::optional<std::string_view>("true");
        // Months and minutes share the letter m in format codes, and a spreadsheet tells them
        // apart by the hours or seconds beside them. The order of the elements must therefore be
        // kept.
        code += textual ? (isLong(attributes) ? "mmmm" : "mmm") : (isLong(attributes) ? "mm" : "m");
    } else if (local == "year") {
        code += isLong(attributes) ? "yyyy" : "yy";
    } else if (local == "day-of-week") {
        code += isLong(attributes) ? "dddd" : "ddd";
    } else if (local == "hours") {
        code += isLong(attributes) ? "hh" : "h";
        // An elapsed time that began as "[" becomes "[hh]" here. A second hours element finds the
        // bracket closed and adds plain letters.
        if (code.starts_with("[") && code.find(']') == std::string::npos) code += "]";
    } else if (local == "minutes") {
        code += isLong(attributes) ? "mm" : "m";
    } else if (local == "seconds") {
        code += isLong(attributes) ? "ss" : "s";
        const int decimals = std::min(whole(attributes.find(odf::number, "decimal-places"), 0), 9);
        if (decimals > 0) code += "." + std::string(static_cast<std::size_t>(decimals), '0');
    } else if (local == "am-pm") {
        code += "AM/PM";
    } else if (local == "text-content") {
        code += "@";
    } else if (local == "text" || local == "currency-symbol") {
        ++textDepth_;
        literal_.clear();
    }
}

void OdsNumberStyles::end(const XmlName& name) {
    if (name.space != odf::number || current_.empty()) return;
    // The depth test covers an element that start turned away because the code was full: its end
    // has no literal to add.
    if ((name.local == "text" || name.local == "currency-symbol") && textDepth_ > 0) {
        --textDepth_;
        appendLiteral(literal_);
        literal_.clear();
    } else if (name.local.ends_with("-style")) {
        current_.clear();
        percentage_ = false;
    }
}

void OdsNumberStyles::text(std::string_view piece) {
    if (textDepth_ > 0 && literal_.size() < maxCodeBytes) literal_ += piece;
}

// Adds text so that none of its letters is read as a format letter: "kg" is added as "k""g", each
// byte in its own quotes. A quote mark is escaped with a backslash instead, as it cannot stand
// inside quotes. When the code is full, the rest of the text is dropped.
void OdsNumberStyles::appendLiteral(std::string_view text) {
    std::string& code = numberStyles_[current_].code;
    for (const char c : text) {
        if (code.size() > maxCodeBytes) return;
        // A percentage style's sign scales its number, as % does in a code.
        if (c == '%' && percentage_) {
            code += '%';
        } else if (c == '"') {
            code += "\\\"";
        } else {
            code += '"';
            code += c;
            code += '"';
        }
    }
}

std::string OdsNumberStyles::resolvedCode(const std::string& styleName) const {
    // The lambda receives itself as an argument because it has no name to call itself by. An
    // unknown style and one with an empty code both give "General".
    const auto resolve = [&](const auto& self, const std::string& name, int depth) -> std::string {
        const auto found = numberStyles_.find(name);
        if (found == numberStyles_.end()) return "General";
        const NumberStyle& style = found->second;
        const std::string own = style.code.empty() ? "General" : style.code;
        if (style.maps.empty() || depth >= maxMapDepth) return own;
        // Excel's codes take at most two conditions, the last section the rest.
        std::string sections;
        std::size_t taken = 0;
        for (const auto& [condition, applied] : style.maps) {
            if (taken == 2) break;
            const std::string mapped = self(self, applied, depth + 1);
            // Sections cannot nest, so a mapped style that has sections of its own is skipped, and
            // it does not use up one of the two places.
            if (mapped.find(';') != std::string::npos) continue;
            sections += "[" + condition + "]" + mapped + ";";
            ++taken;
        }
        // The style's own code comes last and serves the numbers no condition took: a map of ">=0"
        // to "0.00" on a style "-0.00" gives "[>=0]0.00;-0.00".
        return sections + own;
    };
    return resolve(resolve, styleName, 0);
}

std::optional<std::string> OdsNumberStyles::codeOfCellStyle(std::string_view cellStyle) const {
    const auto dataStyle = cellDataStyles_.find(cellStyle);
    // A cell style may name a number style that was not read. That gives nothing rather than
    // "General", so the caller can fall back to the stored value.
    if (dataStyle == cellDataStyles_.end() || !numberStyles_.count(dataStyle->second)) return std::nullopt;
    return resolvedCode(dataStyle->second);
}
