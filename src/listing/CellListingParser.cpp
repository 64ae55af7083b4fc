#include "listing/CellListingParser.h"

#include <cstddef>
#include <string>

#include "services/NumberText.h"

namespace {

// Rows and columns stop growing here: far outside the grid, and no overflow.
constexpr int farOutside = 1'000'000;

bool isFirstDigit(char c) { return c >= '1' && c <= '9'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool isLabelPrefix(char c) { return c == '\'' || c == '^' || c == '"'; }

std::string_view from(std::string_view line, std::size_t index) {
    return index < line.size() ? line.substr(index) : std::string_view{};
}

bool startsWith(std::string_view text, std::size_t index, std::string_view word) {
    return from(text, index).substr(0, word.size()) == word;
}

bool charAt(std::string_view text, std::size_t index, char c) { return index < text.size() && text[index] == c; }

float defaultWidth(float columnWidthFactor) {
    return storeSingle(static_cast<Extended>(columnWidthFactor) * defaultColumnChars, Location::listingDefaultWidth);
}

// The "[" at index open: the W after it is not looked at; the number after it is the width.
float widthAttribute(std::string_view line, std::size_t open, float columnWidthFactor) {
    const Extended chars = readNumber(from(line, open + 2));
    const float width = storeSingle(static_cast<Extended>(columnWidthFactor) * chars, Location::listingWidth);
    return width == 0 ? defaultWidth(columnWidthFactor) : width;
}

// A format code such as (F2), (,0), (D4), (G) or (+) at index, followed by a blank.
// Gives the index of that blank, or index itself when none stands there.
std::size_t skipFormatCode(std::string_view line, std::size_t index) {
    if (!charAt(line, index, '(') || index + 1 >= line.size()) return index;
    const char code = line[index + 1];
    std::size_t end = index + 2;
    if (std::string_view("FSC,PD").find(code) != std::string_view::npos) {
        std::size_t digits = 0;
        for (; end < line.size() && isDigit(line[end]) && digits < 2; ++end) ++digits;
        if (digits == 0) return index;
    } else if (std::string_view("G+TH").find(code) == std::string_view::npos) {
        return index;
    }
    return startsWith(line, end, ") ") ? end + 1 : index;
}

// Where the text of a line without a text start begins: after the address's
// colon, the blanks, the format codes and the protection markers U and PR.
std::size_t contentsAfterAddress(std::string_view line, std::size_t addressEnd) {
    std::size_t index = addressEnd;
    if (charAt(line, index, ':')) ++index;
    for (;;) {
        const std::size_t before = index;
        while (index < line.size() && line[index] == ' ') ++index;
        index = skipFormatCode(line, index);
        if (startsWith(line, index, "U ")) index += 2;
        if (startsWith(line, index, "PR ")) index += 3;
        if (index == before) return index;
    }
}

int saturated(int value) { return value > farOutside ? farOutside : value; }

// How many capitals stand at index: 0 to 3 (a third makes no address).
std::size_t capitalsAt(std::string_view line, std::size_t index) {
    std::size_t count = 0;
    while (count < 3 && index + count < line.size() && isCapital(line[index + count])) ++count;
    return count;
}

// [Wn] in whole characters, halves up, without error: 0 to farOutside.
int widthCharsOf(std::string_view line, std::size_t open) {
    const Extended chars = readNumber(from(line, open + 2));
    if (!(chars > 0)) return 0;
    return chars >= farOutside ? farOutside : static_cast<int>(chars + static_cast<Extended>(0.5));
}

}  // namespace

std::optional<ListedCell> parseListingLine(std::string_view line, float columnWidthFactor) {
    return parseListingLine(line, columnWidthFactor, gridWindow(CellWindow{}));
}

std::optional<ListedCell> parseListingLine(std::string_view line, float columnWidthFactor, const CellWindow& window) {
    constexpr std::size_t none = std::string_view::npos;
    const std::size_t size = line.size();

    // The address: after any leading blanks (a printout's left margin) and an
    // optional sheet prefix of one or two capitals and a colon, one or two
    // capitals, the row digits (the first one 1 to 9) and a colon. A line that
    // does not begin so holds no cell, whatever digits stand further on
    // ("Page header: Q3 SALES").
    std::size_t at = 0;
    while (at < size && line[at] == ' ') ++at;
    std::size_t letters = capitalsAt(line, at);
    if ((letters == 1 || letters == 2) && charAt(line, at + letters, ':')) {
        at += letters + 1;
        letters = capitalsAt(line, at);
    }
    if (letters != 1 && letters != 2) return std::nullopt;
    int column = line[at] - 'A' + 1;
    if (letters == 2) column = column * 26 + (line[at + 1] - 'A' + 1);
    std::size_t addressEnd = at + letters;
    if (addressEnd >= size || !isFirstDigit(line[addressEnd])) return std::nullopt;
    int row = 0;
    for (; addressEnd < size && isDigit(line[addressEnd]); ++addressEnd)
        row = saturated(row * 10 + (line[addressEnd] - '0'));
    if (!charAt(line, addressEnd, ':')) return std::nullopt;

    // After the address: the last "[" before the text start gives the width;
    // the text begins after a label prefix, or one separator after "]".
    // The prefix is the label prefix just before the text, if one stands
    // there; where no text start is met, none stands anywhere after the address.
    std::size_t lastWidthOpen = none;
    std::size_t textStart = none;
    char prefix = 0;
    for (std::size_t i = addressEnd; i < size; ++i) {
        const char c = line[i];
        if (c == '[') {
            lastWidthOpen = i;
        } else if (isLabelPrefix(c)) {
            textStart = i + 1;
            prefix = c;
            break;
        } else if (c == ']') {
            const std::size_t separator = i + 1;
            const bool prefixFollows = separator + 1 < size && isLabelPrefix(line[separator + 1]);
            textStart = (prefixFollows ? separator + 1 : separator) + 1;
            if (textStart - 1 < size && isLabelPrefix(line[textStart - 1])) prefix = line[textStart - 1];
            break;
        }
    }
    if (textStart == none) textStart = contentsAfterAddress(line, addressEnd);

    // The width of a cell the grid cannot hold is never used, and is not read:
    // a width out of range there must not end the conversion.
    float width = 0;
    if (window.holds(row, column)) {
        width = lastWidthOpen != none ? widthAttribute(line, lastWidthOpen, columnWidthFactor)
                                      : defaultWidth(columnWidthFactor);
    }
    const std::string_view text = textStart < size ? line.substr(textStart) : std::string_view{};
    return ListedCell{row, column, width, text, prefix,
                      lastWidthOpen != none ? widthCharsOf(line, lastWidthOpen) : 0};
}
