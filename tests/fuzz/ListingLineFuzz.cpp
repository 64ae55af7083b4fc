// parseListingLine on any bytes: a cell it gives has a row and column from its
// address and a text that is the line's own tail; the grid holds it, or the
// grid refuses it and the reader counts it as outside.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "listing/CellGrid.h"
#include "listing/CellListingParser.h"
#include "services/TextStore.h"

namespace {

const float halfScaleFactor = static_cast<float>(100.0 / (81 * 24));

// What the listing's reading can deliver: at most 255 bytes, no line end, no end-of-data mark.
bool readable(std::string_view line) {
    if (line.size() > 255) return false;
    for (char c : line)
        if (c == '\r' || c == '\n' || c == 26) return false;
    return true;
}

void check(std::string_view line, float factor) {
    std::optional<ListedCell> cell;
    try {
        cell = parseListingLine(line, factor);
    } catch (const RunTimeError& error) {
        // Only a width attribute whose number is too large for a single may fail.
        FUZZ_CHECK(error.number == errorNumber::overflow && error.location == Location::listingWidth &&
                       line.find('[') != std::string_view::npos,
                   "error %d at %d", error.number, static_cast<int>(error.location));
        return;
    }
    if (!cell) return;
    const std::size_t first = line.find_first_not_of(' ');
    FUZZ_CHECK(first != std::string_view::npos && line[first] >= 'A' && line[first] <= 'Z',
               "a cell from a line that does not begin with its address");
    FUZZ_CHECK(cell->row >= 1 && cell->column >= 1, "row %d, column %d", cell->row, cell->column);
    FUZZ_CHECK(std::isfinite(cell->columnWidth), "width %g", cell->columnWidth);
    FUZZ_CHECK(cell->text.size() <= line.size() && line.substr(line.size() - cell->text.size()) == cell->text,
               "text of %zu bytes is no tail of the line", cell->text.size());
    if (readable(line)) FUZZ_CHECK(cell->text.size() <= 254, "text of %zu bytes", cell->text.size());

    const auto grid = std::make_unique<CellGrid>();
    if (CellGrid::holds(cell->row, cell->column)) {
        grid->storeCell(*cell);
        FUZZ_CHECK(grid->cellText(cell->row, cell->column) == cell->text, "stored text differs");
        FUZZ_CHECK(grid->minRow() == cell->row && grid->maxRow() == cell->row &&
                       grid->minColumn() == cell->column && grid->maxColumn() == cell->column,
                   "extents of one cell");
    } else {
        // The reader counts such a cell; the grid would refuse it.
        bool refused = false;
        try {
            grid->storeCell(*cell);
        } catch (const RunTimeError& error) {
            refused = error.number == errorNumber::argumentOutOfRange;
        }
        FUZZ_CHECK(refused, "row %d, column %d stored outside the grid", cell->row, cell->column);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    check(line, halfScaleFactor);
    check(line, 1.0f);
    FUZZ_CHECK(textStore().used() == 0, "the text store keeps %zu bytes after the grid is gone",
               textStore().used());
    return 0;
}
