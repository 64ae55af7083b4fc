/*
 * Fits one text into one box: the width factor comes first, then the baseline, then the horizontal
 * points, since finding the left end of a centred or right-aligned text takes the squeezed width.
 */
#include "drawing/SheetTextPlacement.h"

namespace {

TextFit fitOf(double widthFactor) {
    if (widthFactor == 1) return TextFit::fits;
    return widthFactor < squeezeWarningFactor ? TextFit::squeezedTooFar : TextFit::squeezed;
}

}  // namespace

PlacedText placeText(const CellBox& box, HorizontalAlignment alignment, double textWidth, double textHeight) {
    const double margin = textHeight / 2;
    const double room = box.width - 2 * margin;
    PlacedText placed{};
    placed.widthFactor = 1;
    if (textWidth <= room) {
        placed.fit = TextFit::fits;
    } else if (room <= 0) {
        // A factor worked out from this room would be zero or negative, so it stays 1.
        placed.fit = TextFit::noRoom;
    } else {
        // A box 1 wide at text height 0.125 has a room of 0.875; a text 1.75 wide gets factor 0.5,
        // which counts as squeezedTooFar.
        placed.widthFactor = room / textWidth;
        placed.fit = fitOf(placed.widthFactor);
    }
    const double drawnWidth = textWidth * placed.widthFactor;
    // Baseline alignment throughout: the capital height sits centred in the box.
    placed.insertY = box.top - box.height / 2 - textHeight / 2;
    placed.alignY = placed.insertY;
    switch (alignment) {
    case HorizontalAlignment::left:
        placed.horizontalJustification = 0;
        placed.alignX = box.left + margin;
        placed.insertX = placed.alignX;
        break;
    case HorizontalAlignment::center:
        placed.horizontalJustification = 1;
        placed.alignX = box.left + box.width / 2;
        placed.insertX = placed.alignX - drawnWidth / 2;
        break;
    case HorizontalAlignment::right:
        placed.horizontalJustification = 2;
        placed.alignX = box.left + box.width - margin;
        placed.insertX = placed.alignX - drawnWidth;
        break;
    }
    return placed;
}
