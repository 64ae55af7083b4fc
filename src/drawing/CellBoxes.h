#pragma once
#include "drawing/DrawingSettings.h"
#include "drawing/DxfWriter.h"
#include "listing/CellGrid.h"

// The vertical box lines left to right, then the horizontal ones bottom to top.
void writeCellBoxes(DxfWriter& writer, const CellGrid& grid, const DrawingSettings& settings);
