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
    if (!startsWith(line, index, "(") || index + 1 >= line.size()) return index;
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
    if (startsWith(line, index, ":")) ++index;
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

}  // namespace

std::optional<ListedCell> parseListingLine(std::string_view line, float columnWidthFactor) {
    std::optional<std::size_t> firstDigit;
    std::optional<std::size_t> lastWidthOpen;
    std::optional<std::size_t> textStart;

    for (std::size_t i = 0; i < line.size() && !textStart; ++i) {
        const char c = line[i];
        if (!firstDigit && isFirstDigit(c)) firstDigit = i;
        if (c == '[') lastWidthOpen = i;
        if (isLabelPrefix(c)) {
            textStart = i + 1;
        } else if (c == ']') {
            const std::size_t separator = i + 1;
            const bool prefixFollows = separator + 1 < line.size() && isLabelPrefix(line[separator + 1]);
            textStart = (prefixFollows ? separator + 1 : separator) + 1;
        }
    }

    if (!firstDigit || *firstDigit == 0 || !isCapital(line[*firstDigit - 1])) return std::nullopt;

    // One or two capitals directly before the first digit.
    std::size_t lettersStart = *firstDigit - 1;
    if (lettersStart > 0 && isCapital(line[lettersStart - 1])) --lettersStart;
    int column = 0;
    for (std::size_t i = lettersStart; i < *firstDigit; ++i) column = saturated(column * 26 + (line[i] - 'A' + 1));

    std::size_t addressEnd = *firstDigit;
    int row = 0;
    for (; addressEnd < line.size() && isDigit(line[addressEnd]); ++addressEnd) {
        row = saturated(row * 10 + (line[addressEnd] - '0'));
    }

    if (!textStart) textStart = contentsAfterAddress(line, addressEnd);
    // The width of a cell the grid cannot hold is never used, and is not read:
    // a width out of range there must not end the conversion.
    float width = 0;
    if (CellGrid::holds(row, column)) {
        width = lastWidthOpen ? widthAttribute(line, *lastWidthOpen, columnWidthFactor) : defaultWidth(columnWidthFactor);
    }
    return ListedCell{row, column, width, std::string(from(line, *textStart))};
}
