// Kept apart from the line decoding, which needs no file service.
#include <optional>
#include <string>

#include "listing/CellListingParser.h"

int readCellListing(TextFile& listing, float columnWidthFactor, CellGrid& grid) {
    int outside = 0;
    while (!listing.atEnd()) {
        const std::string line = listing.readLine();
        if (line.empty()) continue;
        const std::optional<ListedCell> cell = parseListingLine(line, columnWidthFactor);
        if (!cell) continue;
        if (CellGrid::holds(cell->row, cell->column)) {
            grid.storeCell(*cell);
        } else {
            ++outside;
        }
    }
    return outside;
}
