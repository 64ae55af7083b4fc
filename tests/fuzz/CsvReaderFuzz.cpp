// A CSV file of any bytes: one of the allowed errors or a sound grid. Where the
// file is plain (printable ASCII, LF line ends, no quote), the cells are
// checked against a plain split of its lines, and the widths against their
// longest texts.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/ReaderFuzzCheck.h"
#include "sheets/CsvReader.h"

namespace {

constexpr const char* inputName = "FUZZ.CSV";

// The delimiter passes even when it is no printable character, so a tab-separated file can be
// plain. A quote fails the file, since a split at each delimiter knows nothing of quoting.
bool isPlain(std::string_view data, char delimiter) {
    return std::all_of(data.begin(), data.end(),
                       [&](char c) { return (c >= 0x20 && c <= 0x7E && c != '"') || c == '\n' || c == delimiter; });
}

void checkAgainstSplit(std::string_view data, char delimiter, const readerFuzz::Outcome& outcome) {
    // A full store can stop even a plain file, and leaves no finished grid to compare.
    if (outcome.error == errorNumber::textStoreFull) return;
    FUZZ_CHECK(outcome.error == 0, "error %d for a plain file", outcome.error);
    std::int64_t outside = 0;
    // Indexed by the column number itself, from 1, so slot 0 stays unused.
    std::array<int, CellGrid::lastGridColumn + 1> longest{};
    int row = 1;
    std::size_t lineStart = 0;
    while (lineStart < data.size()) {
        // The minimum turns "not found" into the end of the data, so a last line without LF still
        // counts. A final LF starts no further row, while an empty line between others takes one.
        const std::size_t lineEnd = std::min(data.find('\n', lineStart), data.size());
        const std::string_view line = data.substr(lineStart, lineEnd - lineStart);
        int column = 1;
        // The end is tested after the field is taken: "a," gives "a" and then an empty field in
        // column 2.
        for (std::size_t fieldStart = 0;; ++column) {
            const std::size_t fieldEnd = std::min(line.find(delimiter, fieldStart), line.size());
            const std::string field(line.substr(fieldStart, fieldEnd - fieldStart));
            if (!field.empty()) {
                if (CellGrid::holds(row, column)) {
                    // Longer fields are compared by their first 254 bytes, and the width follows
                    // the cut text.
                    const std::string drawn = field.substr(0, 254);
                    FUZZ_CHECK(outcome.grid->cellText(row, column) == drawn, "row %d, column %d differs", row, column);
                    longest[column] = std::max(longest[column], static_cast<int>(drawn.size()));
                } else {
                    // Empty fields never reach this count.
                    ++outside;
                }
            }
            if (fieldEnd == line.size()) break;
            fieldStart = fieldEnd + 1;
        }
        ++row;
        lineStart = lineEnd + 1;
    }
    FUZZ_CHECK(outcome.outside == outside, "%lld cells outside, not %lld", static_cast<long long>(outcome.outside),
               static_cast<long long>(outside));
    for (int column = 1; column <= CellGrid::lastGridColumn; ++column) {
        // A longest text of 4 gives 9 characters, one of 12 gives 12, and a column without text
        // has width 0.
        const int chars = longest[column] == 0 ? 0 : std::max(longest[column], 9);
        const float width =
            chars == 0 ? 0
                       : storeSingle(static_cast<Extended>(readerFuzz::widthFactor) * chars, Location::csvColumnWidth);
        FUZZ_CHECK(outcome.grid->columnWidth(column) == width, "column %d: not %d characters wide", column, chars);
    }
}

}  // namespace

// The first byte, when it is 1, gives the delimiter in the second; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view data(reinterpret_cast<const char*>(bytes), size);
    std::optional<char> delimiter;
    if (data.size() >= 2 && data[0] == '\x01') {
        delimiter = data[1];
        data.remove_prefix(2);
    }
    readerFuzz::writeInput(inputName, data);
    readerFuzz::Outcome outcome = readerFuzz::readAndCheck(inputName, SourceFormat::csv, SourceOptions{"", delimiter});

    const char chosen = delimiter ? *delimiter : csvDelimiterOf(data);
    // isPlain lets any delimiter through, so those that clash with quotes or line ends are
    // excluded first.
    if (chosen != '"' && chosen != '\n' && chosen != '\0' && chosen != '\r' && isPlain(data, chosen))
        checkAgainstSplit(data, chosen, outcome);
    // Comes last because it destroys the grid that the split check reads.
    readerFuzz::checkStoreReleased(outcome);
    return 0;
}
