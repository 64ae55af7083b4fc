// Kept apart from the line decoding, which needs no file service.
#include <algorithm>
#include <optional>
#include <string>

#include "listing/CellCounts.h"
#include "listing/CellListingParser.h"
#include "listing/ColumnWidths.h"

std::int64_t readCellListing(TextFile& listing, float columnWidthFactor, const CellWindow& window, CellGrid& grid) {
    std::int64_t outside = 0;
    while (!listing.atEnd()) {
        const std::string_view line = listing.readLine();
        if (line.empty()) continue;
        std::optional<ListedCell> cell = parseListingLine(line, columnWidthFactor, window);
        if (!cell) continue;
        if (window.holds(cell->row, cell->column)) {
            cell->row = window.tableRow(cell->row);
            cell->column = window.tableColumn(cell->column);
            grid.storeCell(*cell);
        } else if (window.inRange(cell->row, cell->column)) {
            outside = addCounts(outside, 1);
        }
    }
    return outside;
}

std::int64_t readCellListing(TextFile& listing, float columnWidthFactor, CellGrid& grid) {
    return readCellListing(listing, columnWidthFactor, gridWindow(CellWindow{}), grid);
}

namespace {

CellAlignment alignmentOfPrefix(char prefix) {
    switch (prefix) {
        case '\'': return CellAlignment::left;
        case '"': return CellAlignment::right;
        case '^': return CellAlignment::center;
        default: return CellAlignment::general;
    }
}

}  // namespace

void readListingTable(TextFile& listing, const CellWindow& window, SheetTable& table) {
    // A cell line takes at least 4 bytes ("A1:" and its line end), so a file's
    // cells fit in a quarter of its size: a table that never grows is never
    // copied, and its pages are only touched as cells come. Past a million
    // cells, growing costs little beside the cells' own work.
    if (const std::optional<unsigned long long> size = listing.sizeOnDisk())
        table.reserveCells(static_cast<std::size_t>(std::min(*size / 4, 1ULL << 20)));
    // A listing goes column by column: a column's width is set again only when it changes.
    std::int32_t sizedColumn = 0;
    int sizedChars = 0;
    while (!listing.atEnd()) {
        const std::string_view line = listing.readLine();
        if (line.empty()) continue;
        // No width in drawing units is wanted: the table keeps characters.
        std::optional<ListedCell> cell = parseListingLine(line, 1, CellWindow{1, 1, 0, 0});
        if (!cell || !window.holds(cell->row, cell->column)) continue;
        const std::int32_t column = window.tableColumn(cell->column);
        const int chars = cell->widthChars == 0 ? defaultColumnChars : std::min(cell->widthChars, maxColumnChars);
        if (column != sizedColumn || chars != sizedChars) {
            table.setColumnChars(column, column, chars);
            sizedColumn = column;
            sizedChars = chars;
        }
        table.addCell(TableCell{window.tableRow(cell->row), column,
                                cell->labelPrefix ? CellKind::text : CellKind::number,
                                alignmentOfPrefix(cell->labelPrefix), 0, false, table.keepText(cell->text)});
    }
}
