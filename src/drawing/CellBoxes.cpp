#include "drawing/CellBoxes.h"

namespace {

// How far each vertical line stands left of its column's texts; never stored.
Extended boxMargin(const DrawingSettings& settings) {
    return quotient(1, static_cast<Extended>(settings.scaleFactor), Location::boxMargin);
}

}  // namespace

void writeCellBoxes(DxfWriter& writer, const CellGrid& grid, const DrawingSettings& settings) {
    if (grid.minColumn() > grid.maxColumn() || grid.minRow() > grid.maxRow()) return;  // no cell, no box

    const Extended rowPitch = static_cast<Extended>(settings.rowPitch);
    const int rowsSpanned = grid.maxRow() - grid.minRow() + 1;

    const float leftEdge =
        storeSingle(static_cast<Extended>(settings.upperLeftX) - boxMargin(settings), Location::boxLeftEdge);
    // Halfway between the top of the first row's texts and the baseline of a row above them.
    const float topEdge = storeSingle(
        (rowPitch + static_cast<Extended>(settings.textHeight)) / 2 + static_cast<Extended>(settings.upperLeftY),
        Location::boxTopEdge);
    const float bottomEdge = storeSingle(
        static_cast<Extended>(topEdge) - rowPitch * static_cast<Extended>(rowsSpanned), Location::boxBottomEdge);

    // One vertical line left of every used column and one right of the last.
    float x = leftEdge;
    for (int column = grid.minColumn(); column <= grid.maxColumn() + 1; ++column) {
        writer.writeLineEntity(static_cast<Extended>(x), static_cast<Extended>(bottomEdge), static_cast<Extended>(x),
                               static_cast<Extended>(topEdge));
        if (column != grid.maxColumn() + 1)
            x = storeSingle(static_cast<Extended>(x) + static_cast<Extended>(grid.columnWidth(column)),
                            Location::boxColumnX);
    }

    // The right end comes from the texts' running X, not from the last vertical line:
    // the two paths may part in the last digits.
    float lowerRightX = settings.upperLeftX;
    for (int column = grid.minColumn(); column <= grid.maxColumn(); ++column)
        lowerRightX = storeSingle(static_cast<Extended>(lowerRightX) + static_cast<Extended>(grid.columnWidth(column)),
                                  Location::boxLowerRightX);
    const float rightEdge =
        storeSingle(static_cast<Extended>(lowerRightX) - boxMargin(settings), Location::boxRightEdge);

    // Bottom to top, y accumulated in single: the top line may miss topEdge in its last digits.
    float y = bottomEdge;
    for (int line = 0; line <= rowsSpanned; ++line) {
        writer.writeLineEntity(static_cast<Extended>(rightEdge), static_cast<Extended>(y),
                               static_cast<Extended>(leftEdge), static_cast<Extended>(y));
        y = storeSingle(static_cast<Extended>(y) + rowPitch, Location::boxRowY);
    }
}
