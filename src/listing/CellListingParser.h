#pragma once
// Decodes the lines of a spreadsheet's cell listing (.PRN) into cells.
#include <optional>
#include <string_view>

#include "listing/CellGrid.h"
#include "listing/ListedCell.h"
#include "services/TextFile.h"

// The cell of one non-empty line; nothing for a line without an address.
std::optional<ListedCell> parseListingLine(std::string_view line, float columnWidthFactor);

// Reads the listing to its end and stores every cell the grid can hold.
// Returns the number of cells that lie outside the grid (not stored).
int readCellListing(TextFile& listing, float columnWidthFactor, CellGrid& grid);
