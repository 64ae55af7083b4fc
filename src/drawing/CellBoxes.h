#pragma once
#include "conversion/ConversionSettings.h"
#include "drawing/DxfWriter.h"
#include "listing/CellGrid.h"

// The vertical box lines left to right, then the horizontal ones bottom to top.
void writeCellBoxes(DxfWriter& writer, const CellGrid& grid, const ConversionSettings& settings);
