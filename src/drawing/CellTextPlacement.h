#pragma once
#include "drawing/DrawingSettings.h"
#include "drawing/DxfWriter.h"
#include "listing/CellGrid.h"

struct LowerRightPosition {
    float lowerRightX = 0;
    int rowsSpanned = 0;  // 0 for a grid without cells
};

// One TEXT entity for every position of the grid's used rectangle.
LowerRightPosition writeCellTexts(DxfWriter& writer, const CellGrid& grid, const DrawingSettings& settings);
