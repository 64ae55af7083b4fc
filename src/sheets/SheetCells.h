#pragma once
// How the cells a spreadsheet reader has collected are entered into the grid:
// in the order read, each with the width of its column; and what the readers
// share of cell names and counts (listing/CellCounts.h).
#include <cstdint>
#include <string>

#include "listing/CellCounts.h"
#include "listing/CellGrid.h"
#include "services/RunTimeError.h"
#include "table/CellNames.h"
#include "table/SheetTable.h"

// The classic layout's grid from a table read through the grid's window: its
// cells with a text in the order read, each with its column's width (the
// default 9 for a column without one).
void storeTableCells(const SheetTable& table, float columnWidthFactor, CellGrid& grid, Location location);

