/*
 * Fills and reads a sheet's table. Readers first keep a text, then add the cell that holds the
 * returned place; widths go by column number, with the sheet's default behind them. The two window
 * functions set how much of a range is kept.
 */
#include "table/SheetTable.h"

#include <cstdint>

#include "services/RunTimeError.h"

TextPlace SheetTable::keepText(std::string_view text) {
    if (text.empty()) return {};
    // maxCells texts of a TEXT's 254 bytes stay far below this; longer texts could not.
    if (text.size() > UINT32_MAX - texts_.size())
        raiseError(errorNumber::outOfMemory, Location::tableCells, "more than 4 GiB of texts to draw");
    // Taken before the append, while the size is still the new text's start.
    const TextPlace place{static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(text.size())};
    texts_.append(text);
    return place;
}

void SheetTable::addCell(const TableCell& cell) {
    if (cells_.size() >= maxCells)
        raiseError(errorNumber::outOfMemory, Location::tableCells,
                   "more than " + std::to_string(maxCells) + " cells to draw");
    cells_.push_back(cell);
}

void SheetTable::setColumnChars(std::int64_t first, std::int64_t last, int chars) {
    if (first < 0 || last < first) return;
    // Bounds the resize below, whatever last claims; a range wholly beyond the limit is dropped
    // next.
    const std::int64_t end = std::min(last, sheetColumnLimit);
    if (end < first) return;
    // Columns skipped by the growth stay unset and fall back to the default.
    if (static_cast<std::int64_t>(columnChars_.size()) <= end) columnChars_.resize(static_cast<std::size_t>(end) + 1);
    for (std::int64_t column = first; column <= end; ++column) columnChars_[static_cast<std::size_t>(column)] = chars;
}

std::optional<int> SheetTable::columnChars(std::int64_t column) const {
    if (column >= 0 && column < static_cast<std::int64_t>(columnChars_.size()) &&
        columnChars_[static_cast<std::size_t>(column)])
        return columnChars_[static_cast<std::size_t>(column)];
    return defaultColumnChars_;
}

CellWindow gridWindow(CellWindow range) {
    // Replaces the caller's limits, whereas sheetWindow lowers them.
    range.rows = 100;
    range.columns = 60;
    return range;
}

CellWindow sheetWindow(CellWindow range) {
    range.rows = std::min(range.rows, sheetRowLimit);
    range.columns = std::min(range.columns, sheetColumnLimit);
    return range;
}
