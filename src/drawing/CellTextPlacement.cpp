#include "drawing/CellTextPlacement.h"

LowerRightPosition writeCellTexts(DxfWriter& writer, const CellGrid& grid, const DrawingSettings& settings) {
    const Extended upperLeftY = static_cast<Extended>(settings.upperLeftY);
    const Extended rowPitch = static_cast<Extended>(settings.rowPitch);

    // X carries its single-precision rounding from column to column; Y is formed
    // afresh for every row and goes to the writer unstored.
    float x = settings.upperLeftX;
    writer.useTextLook(settings.textHeightText, settings.textStyleName);
    for (int column = grid.minColumn(); column <= grid.maxColumn(); ++column) {
        for (int row = grid.minRow(); row <= grid.maxRow(); ++row) {
            const Extended y = upperLeftY - rowPitch * static_cast<Extended>(row - grid.minRow());
            writer.writeTextEntity(static_cast<Extended>(x), y, grid.cellText(row, column));
        }
        x = storeSingle(static_cast<Extended>(x) + static_cast<Extended>(grid.columnWidth(column)),
                        Location::textColumnX);
    }

    LowerRightPosition position;
    position.lowerRightX = x;
    position.rowsSpanned = grid.minRow() <= grid.maxRow() ? grid.maxRow() - grid.minRow() + 1 : 0;
    return position;
}
