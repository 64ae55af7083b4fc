/*
 * Scales a character count to drawing units, testing the stored single for 0; a zero factor still
 * gives 0.
 */
#include "listing/ColumnWidths.h"

#include "listing/CellListingParser.h"
#include "services/NumberText.h"

float columnWidthOfChars(int chars, float columnWidthFactor, Location location) {
    const float width = storeSingle(static_cast<Extended>(columnWidthFactor) * chars, location);
    if (width != 0) return width;
    return storeSingle(static_cast<Extended>(columnWidthFactor) * defaultColumnChars, location);
}
