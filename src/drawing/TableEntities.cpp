/*
 * Writes the texts before any boxes, and returns the lower right position the text pass worked
 * out.
 */
#include "drawing/TableEntities.h"

#include "drawing/CellBoxes.h"

LowerRightPosition writeDrawingEntities(DxfWriter& writer, const CellGrid& grid, const DrawingSettings& settings) {
    const LowerRightPosition lowerRight = writeCellTexts(writer, grid, settings);
    if (settings.boxed) writeCellBoxes(writer, grid, settings);
    return lowerRight;
}
