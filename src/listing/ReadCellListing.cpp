// Kept apart from the line decoding, which needs no file service.
#include <optional>
#include <string>

#include "listing/CellCounts.h"
#include "listing/CellListingParser.h"

std::int64_t readCellListing(TextFile& listing, float columnWidthFactor, CellGrid& grid) {
    std::int64_t outside = 0;
    while (!listing.atEnd()) {
        const std::string line = listing.readLine();
        if (line.empty()) continue;
        const std::optional<ListedCell> cell = parseListingLine(line, columnWidthFactor);
        if (!cell) continue;
        if (CellGrid::holds(cell->row, cell->column)) {
            grid.storeCell(*cell);
        } else {
            outside = addCounts(outside, 1);
        }
    }
    return outside;
}
