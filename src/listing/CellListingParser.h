#pragma once
// Decodes the lines of a spreadsheet's cell listing (.PRN) into cells.
//
// A cell line begins with its address, after any leading blanks and an
// optional sheet prefix ("A:"): one or two capitals A to Z, the column
// (A..Z 1..26, XY 26 * ord(X) + ord(Y)), the row digits (the first one 1 to
// 9) and a colon. Attributes follow; a width attribute such as [W12] sets the
// column width (the last "[" decides, 0 means the default of 9 characters).
// The text begins after a label prefix (' ^ ") or one separator after "]"; a
// line whose scan meets neither keeps what follows the address, its colon,
// blanks, format codes and protection markers.
#include <cstdint>
#include <optional>
#include <string_view>

#include "listing/CellGrid.h"
#include "listing/ListedCell.h"
#include "services/TextFile.h"
#include "table/SheetTable.h"

constexpr int defaultColumnChars = 9;

// The cell of one non-empty line; nothing for a line that does not begin with
// an address.
// Rows and columns come as read, also when the window has no place for them;
// the width in drawing units of such a cell is not read and comes as 0 (a
// width out of range there must not end the conversion).
std::optional<ListedCell> parseListingLine(std::string_view line, float columnWidthFactor, const CellWindow& window);
// The same for the grid's window.
std::optional<ListedCell> parseListingLine(std::string_view line, float columnWidthFactor);

// Reads the listing to its end and stores every cell the window holds at its
// place in the grid. Returns the number of cells of the window's range that
// lie outside it (not stored).
std::int64_t readCellListing(TextFile& listing, float columnWidthFactor, const CellWindow& window, CellGrid& grid);
std::int64_t readCellListing(TextFile& listing, float columnWidthFactor, CellGrid& grid);

// Reads the listing into a table for the sheet layout: every cell of the
// window, a label aligned by its prefix (' left, " right, ^ centred), a number
// or formula as a number; a column as wide as its last cell's [Wn], else 9.
void readListingTable(TextFile& listing, const CellWindow& window, SheetTable& table);
