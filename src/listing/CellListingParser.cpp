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

// Where a cell line's address lies.
struct Address {
    std::size_t lettersStart;
    std::size_t firstDigit;
    std::size_t end;  // the colon after the row digits
};

// After any leading blanks (a printout's left margin) and an optional sheet
// prefix of one or two capitals and a colon: one or two capitals, the row
// digits (the first one 1 to 9) and a colon. A line that does not begin so
// holds no cell, whatever digits stand further on ("Page header: Q3 SALES").
std::optional<Address> findAddress(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && line[at] == ' ') ++at;
    const auto capitalsFrom = [&](std::size_t from) {
        std::size_t count = 0;
        while (from + count < line.size() && isCapital(line[from + count]) && count < 3) ++count;
        return count;
    };
    std::size_t letters = capitalsFrom(at);
    if ((letters == 1 || letters == 2) && charAt(line, at + letters, ':')) {
        at += letters + 1;
        letters = capitalsFrom(at);
    }
    if (letters != 1 && letters != 2) return std::nullopt;
    const std::size_t firstDigit = at + letters;
    if (firstDigit >= line.size() || !isFirstDigit(line[firstDigit])) return std::nullopt;
    std::size_t end = firstDigit;
    while (end < line.size() && isDigit(line[end])) ++end;
    if (!charAt(line, end, ':')) return std::nullopt;
    return Address{at, firstDigit, end};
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
    const std::optional<Address> address = findAddress(line);
    if (!address) return std::nullopt;

    int column = 0;
    for (std::size_t i = address->lettersStart; i < address->firstDigit; ++i)
        column = column * 26 + (line[i] - 'A' + 1);
    int row = 0;
    for (std::size_t i = address->firstDigit; i < address->end; ++i) row = saturated(row * 10 + (line[i] - '0'));

    // After the address: the last "[" before the text start gives the width;
    // the text begins after a label prefix, or one separator after "]".
    std::optional<std::size_t> lastWidthOpen;
    std::optional<std::size_t> textStart;
    for (std::size_t i = address->end; i < line.size() && !textStart; ++i) {
        const char c = line[i];
        if (c == '[') lastWidthOpen = i;
        if (isLabelPrefix(c)) {
            textStart = i + 1;
        } else if (c == ']') {
            const std::size_t separator = i + 1;
            const bool prefixFollows = separator + 1 < line.size() && isLabelPrefix(line[separator + 1]);
            textStart = (prefixFollows ? separator + 1 : separator) + 1;
        }
    }
    if (!textStart) textStart = contentsAfterAddress(line, address->end);

    // The width of a cell the grid cannot hold is never used, and is not read:
    // a width out of range there must not end the conversion.
    float width = 0;
    if (window.holds(row, column)) {
        width = lastWidthOpen ? widthAttribute(line, *lastWidthOpen, columnWidthFactor) : defaultWidth(columnWidthFactor);
    }
    const char prefix = *textStart > 0 && *textStart - 1 < line.size() && isLabelPrefix(line[*textStart - 1])
                            ? line[*textStart - 1]
                            : 0;
    return ListedCell{row, column, width, from(line, *textStart), prefix,
                      lastWidthOpen ? widthCharsOf(line, *lastWidthOpen) : 0};
}
