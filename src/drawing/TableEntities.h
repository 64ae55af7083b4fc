#pragma once
// The entities of a grid that holds the whole table: every text, then the
// boxes when the settings ask for them.
#include "drawing/CellTextPlacement.h"
#include "drawing/DrawingSettings.h"
#include "drawing/DxfWriter.h"
#include "listing/CellGrid.h"

LowerRightPosition writeDrawingEntities(DxfWriter& writer, const CellGrid& grid, const DrawingSettings& settings);
