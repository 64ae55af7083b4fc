/*
 * Reads the styles part once and works out the format code, the NumberFormat and the shape of each
 * cell style wanted. While parsing, StylesHandler gathers written-out codes by format id and
 * format ids by style, and passes start and end events on to the looks reader if there is one.
 * CellStyles::read joins the two maps after the parse. Styles with the same code share one
 * NumberFormat in formats_, and the lookups fall back to General for a style not read.
 */
#include "sheets/XlsxStyles.h"

#include <algorithm>
#include <optional>

#include "sheets/XlsxWorkbook.h"
#include "sheets/XmlStream.h"
#include "services/AsciiCase.h"

namespace {

bool startsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view word) {
    // Tested first, as it keeps text[at + i] in bounds; a word that would run past the end does
    // not match.
    if (at + word.size() > text.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (asciiSmall(text[at + i]) != asciiSmall(word[i])) return false;
    return true;
}

// The number formats written out (<numFmts>, before the cell styles), and the
// format of every cell style wanted (<cellXfs>).
struct StylesHandler {
    const std::vector<std::uint32_t>& wantedStyles;   // sorted
    CellLooks* looks;
    std::map<std::uint32_t, std::string> customCodes;  // by format id
    std::map<std::uint32_t, std::uint32_t> styleFormats;
    // xf elements also stand in cellStyleXfs, and counting those would shift every index, so only
    // the ones inside cellXfs are taken.
    bool inCellStyles = false;
    std::uint32_t style = 0;

    void start(const XmlName& name, const XmlAttributes& attributes) {
        if (looks) looks->start(name, attributes);
        if (isSheetMl(name, "numFmt")) {
            const auto id = styleIndex(attributes.find({}, "numFmtId"));
            const auto code = attributes.find({}, "formatCode");
            if (id && code && *id < CellStyles::formatIds) customCodes[*id] = std::string(*code);
        } else if (isSheetMl(name, "cellXfs")) {
            inCellStyles = true;
        } else if (inCellStyles && isSheetMl(name, "xf")) {
            // The binary search needs wantedStyles in ascending order; otherwise wanted styles
            // could be missed and show as General. An xf without a readable numFmtId gets format
            // 0.
            if (std::binary_search(wantedStyles.begin(), wantedStyles.end(), style))
                styleFormats[style] = styleIndex(attributes.find({}, "numFmtId")).value_or(0);
            // Counts every xf, wanted or not, because a cell names its style by position, from 0.
            ++style;
        }
    }
    void end(const XmlName& name) {
        if (looks) looks->end(name);
        if (isSheetMl(name, "cellXfs")) inCellStyles = false;
    }
    void text(std::string_view) {}
};

}  // namespace

// Notes which date and time letters occur outside the parts passed over, and decides at the end.
// "yyyy-mm-dd" is a date by its y and d, "h:mm" a time whose m is minutes, "mmm" alone a date, and
// "0.00" has none of the letters and is a number.
NumberShape shapeOfFormatCode(std::string_view code) {
    bool date = false;
    bool month = false;
    bool time = false;
    bool elapsed = false;
    for (std::size_t at = 0; at < code.size(); ++at) {
        const char c = code[at];
        if (c == ';') break;  // the first section decides
        if (c == '"') {
            const std::size_t close = code.find('"', at + 1);
            // Stops on the closing quote, which the loop's own ++at then passes; a quote left open
            // ends the walk.
            at = close == std::string_view::npos ? code.size() : close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++at;  // an escaped character, a space the width of one, a fill character
        } else if (c == '[') {
            const std::size_t close = code.find(']', at + 1);
            const std::string_view inside =
                code.substr(at + 1, (close == std::string_view::npos ? code.size() : close) - at - 1);
            // [h], [mm] and [ss] ask for elapsed time; a bracket with any other character, such as
            // [Red], is passed over.
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos) {
                time = true;
                elapsed = true;
            }
            at = close == std::string_view::npos ? code.size() : close;
        } else if (startsWithIgnoringCase(code, at, "am/pm")) {
            // One less than the word's length, as the loop adds the last step. Passing the word
            // whole keeps its m from counting as a month.
            at += 4;
        } else if (startsWithIgnoringCase(code, at, "a/p")) {
            at += 2;
        } else {
            const char l = asciiSmall(c);
            if (l == 'y' || l == 'd') date = true;
            if (l == 'm') month = true;
            if (l == 'h' || l == 's') time = true;
        }
    }
    // Can be settled only after the whole section, since an h or s may follow the m: "mm:ss" is a
    // time, "mm" a date.
    if (!time && month) date = true;
    if (date) return time ? NumberShape::dateTime : NumberShape::date;
    if (time) return elapsed ? NumberShape::elapsedTime : NumberShape::time;
    return NumberShape::number;
}

NumberShape shapeOfBuiltInFormat(std::uint32_t formatId) {
    if ((formatId >= 14 && formatId <= 17) || (formatId >= 27 && formatId <= 31) || formatId == 36 ||
        (formatId >= 50 && formatId <= 58))
        return NumberShape::date;
    if (formatId == 22) return NumberShape::dateTime;
    if ((formatId >= 18 && formatId <= 21) || (formatId >= 32 && formatId <= 35) || formatId == 45 || formatId == 47)
        return NumberShape::time;
    if (formatId == 46) return NumberShape::elapsedTime;
    return NumberShape::number;
}

void CellStyles::read(const ZipPackage& package, std::string_view part,
                      const std::vector<std::uint32_t>& wantedStyles, CellLooks* looks) {
    // With no style wanted the part is still parsed if the looks are.
    if (wantedStyles.empty() && !looks) return;
    StylesHandler handler{wantedStyles, looks, {}, {}, false, 0};
    parseXmlPart(package, part, handler);
    for (const auto& [style, formatId] : handler.styleFormats) {
        StyleFormat entry;
        // A code written out in the workbook goes before the built-in one of the same id.
        if (const auto custom = handler.customCodes.find(formatId); custom != handler.customCodes.end()) {
            entry.code = custom->second;
            entry.shape = shapeOfFormatCode(entry.code);
        } else {
            // An id that is neither built in nor written out shows General, as Excel does.
            entry.code = builtInFormatCode(formatId).value_or("General");
            entry.shape = shapeOfBuiltInFormat(formatId);
        }
        auto format = formats_.find(entry.code);
        if (format == formats_.end()) format = formats_.emplace(entry.code, NumberFormat(entry.code)).first;
        // A std::map leaves its elements in place as others are added, so the pointer stays good;
        // a container that moves its elements would break it.
        entry.format = &format->second;
        styles_[style] = std::move(entry);
    }
}

NumberShape CellStyles::shape(std::uint32_t style) const {
    const auto found = styles_.find(style);
    return found == styles_.end() ? NumberShape::number : found->second.shape;
}

const NumberFormat& CellStyles::numberFormat(std::uint32_t style) const {
    // Static, so that the reference returned outlives the call.
    static const NumberFormat general("General");
    const auto found = styles_.find(style);
    return found == styles_.end() ? general : *found->second.format;
}

// The view points into styles_ and holds only until that style is read anew.
std::string_view CellStyles::formatCode(std::uint32_t style) const {
    const auto found = styles_.find(style);
    return found == styles_.end() ? std::string_view("General") : std::string_view(found->second.code);
}
