#pragma once
// Where the sheet layout puts one text in its box, as the TEXT entity's
// groups: a margin of half the text height on each side, the text's capital
// height centred in the box, and a text too wide for the room between the
// margins squeezed by its width factor until it fits exactly.
#include "drawing/SheetGeometry.h"

enum class HorizontalAlignment { left, center, right };

// Below this width factor a text is hard to read: the caller warns.
inline constexpr double squeezeWarningFactor = 0.7;

enum class TextFit {
    fits,            // width factor 1
    squeezed,        // width factor from squeezeWarningFactor up to 1
    squeezedTooFar,  // width factor below squeezeWarningFactor
    noRoom,          // the box is no wider than its margins: factor 1, the text runs over
};

struct PlacedText {
    double insertX;  // groups 10/20: the left end of the text on its baseline, where
    double insertY;  // it lands, so that a reader ignoring 11/21 draws it nearly right
    double alignX;   // groups 11/21: the alignment point, meant for justification 1
    double alignY;   // and 2; the insertion point again for justification 0
    int horizontalJustification;  // group 72: 0 left, 1 centre, 2 right (73 stays 0: baseline)
    double widthFactor;           // group 41: never above 1
    TextFit fit;
};

// textWidth as the font metric gives it at textHeight (factor 1).
PlacedText placeText(const CellBox& box, HorizontalAlignment alignment, double textWidth, double textHeight);
