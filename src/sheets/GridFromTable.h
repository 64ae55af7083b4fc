#pragma once
// The classic layout's grid filled from a table a spreadsheet reader has
// collected: in the order read, each cell with the width of its column.
#include "listing/CellGrid.h"
#include "services/RunTimeError.h"
#include "table/SheetTable.h"

// The grid from a table read through the grid's window: its cells with a
// text in the order read, each with its column's width (the default 9 for a
// column without one).
void storeTableCells(const SheetTable& table, float columnWidthFactor, CellGrid& grid, Location location);
