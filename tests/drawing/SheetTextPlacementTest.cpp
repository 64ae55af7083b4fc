#include "drawing/SheetTextPlacement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "drawing/SheetGeometry.h"

// Expected coordinates are worked out by hand from the rules: a margin of H/2
// on each side, baseline = box centre - H/2, the width factor room / width when
// the text is wider than the room between the margins.

namespace {

struct PlacementCase {
    const char* name;
    CellBox box;
    HorizontalAlignment alignment;
    double textWidth;
    double textHeight;
    double insertX;
    double insertY;
    double alignX;
    int justification;
    double widthFactor;
    TextFit fit;
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class PlaceTextTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlaceTextTest, PutsTheTextInItsBox) {
    const PlacementCase& c = GetParam();
    const PlacedText placed = placeText(c.box, c.alignment, c.textWidth, c.textHeight);
    EXPECT_DOUBLE_EQ(placed.insertX, c.insertX);
    EXPECT_DOUBLE_EQ(placed.insertY, c.insertY);
    EXPECT_DOUBLE_EQ(placed.alignX, c.alignX);
    EXPECT_DOUBLE_EQ(placed.alignY, c.insertY);
    EXPECT_EQ(placed.horizontalJustification, c.justification);
    EXPECT_DOUBLE_EQ(placed.widthFactor, c.widthFactor);
    EXPECT_EQ(placed.fit, c.fit);
}

using A = HorizontalAlignment;
// The box 10..16 by 18..20 at H = 1: margins 0.5, room 6 - 1 = 5,
// baseline 20 - 2 / 2 - 1 / 2 = 18.5.
constexpr CellBox box{10, 20, 6, 2};

INSTANTIATE_TEST_SUITE_P(SheetTextPlacement, PlaceTextTest, testing::Values(
    // left: insertion 10 + 0.5
    PlacementCase{"leftFits", box, A::left, 3, 1, 10.5, 18.5, 10.5, 0, 1, TextFit::fits},
    // centre: alignment 10 + 6 / 2 = 13, left end 13 - 3 / 2
    PlacementCase{"centerFits", box, A::center, 3, 1, 11.5, 18.5, 13, 1, 1, TextFit::fits},
    // right: alignment 16 - 0.5 = 15.5, left end 15.5 - 3
    PlacementCase{"rightFits", box, A::right, 3, 1, 12.5, 18.5, 15.5, 2, 1, TextFit::fits},
    // as wide as the room: kept at factor 1, the left end on the left margin
    PlacementCase{"rightExactlyFits", box, A::right, 5, 1, 10.5, 18.5, 15.5, 2, 1, TextFit::fits},
    PlacementCase{"centerExactlyFits", box, A::center, 5, 1, 10.5, 18.5, 13, 1, 1, TextFit::fits},
    // 5 / 6.25 = 0.8; squeezed it fills the room, so every alignment starts at 10.5
    PlacementCase{"leftSqueezed", box, A::left, 6.25, 1, 10.5, 18.5, 10.5, 0, 0.8, TextFit::squeezed},
    PlacementCase{"rightSqueezed", box, A::right, 6.25, 1, 10.5, 18.5, 15.5, 2, 0.8, TextFit::squeezed},
    // 5 / 8 = 0.625 and 5 / 10 = 0.5: below 0.7
    PlacementCase{"leftSqueezedTooFar", box, A::left, 8, 1, 10.5, 18.5, 10.5, 0, 0.625, TextFit::squeezedTooFar},
    PlacementCase{"centerSqueezedTooFar", box, A::center, 10, 1, 10.5, 18.5, 13, 1, 0.5, TextFit::squeezedTooFar},
    // an empty text at the right: nothing to draw left of the alignment point
    PlacementCase{"emptyRight", box, A::right, 0, 1, 15.5, 18.5, 15.5, 2, 1, TextFit::fits},
    // box 10..11 at H = 1: the margins take it all; right text 10.5 - 3 = 7.5
    PlacementCase{"noRoomLeft", CellBox{10, 20, 1, 2}, A::left, 3, 1, 10.5, 18.5, 10.5, 0, 1, TextFit::noRoom},
    PlacementCase{"noRoomRight", CellBox{10, 20, 1, 2}, A::right, 3, 1, 7.5, 18.5, 10.5, 2, 1, TextFit::noRoom},
    // H = 0.125 in a 9-character column (1 wide) of a default row (0.25) at 0.75, 12.75:
    // "Hello", 27 font units = 0.375; alignment 0.75 + 1 - 0.0625 = 1.6875,
    // left end 1.6875 - 0.375 = 1.3125, baseline 12.75 - 0.125 - 0.0625 = 12.5625
    PlacementCase{"drawingScale", CellBox{0.75, 12.75, 1, 0.25}, A::right, 0.375, 0.125, 1.3125, 12.5625, 1.6875, 2, 1,
                  TextFit::fits}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// Columns 0 | 4 | 7 | 12, rows 10 / 8 / 6 / 4 (top to bottom).
const std::vector<double> columnEdges{0, 4, 7, 12};
const std::vector<double> rowEdges{10, 8, 6, 4};

TEST(SheetTextPlacement, MergedRangeIsOneBox) {
    // rows 0..1 of columns 1..2: x 4..12, y 10..6
    const CellBox merged = rangeBox(columnEdges, rowEdges, CellRange{0, 1, 1, 2});
    EXPECT_DOUBLE_EQ(merged.left, 4);
    EXPECT_DOUBLE_EQ(merged.top, 10);
    EXPECT_DOUBLE_EQ(merged.width, 8);
    EXPECT_DOUBLE_EQ(merged.height, 4);
    // centre 4 + 8 / 2 = 8, left end 8 - 3 / 2 = 6.5; baseline 10 - 4 / 2 - 1 / 2 = 7.5
    const PlacedText placed = placeText(merged, A::center, 3, 1);
    EXPECT_DOUBLE_EQ(placed.alignX, 8);
    EXPECT_DOUBLE_EQ(placed.insertX, 6.5);
    EXPECT_DOUBLE_EQ(placed.insertY, 7.5);
}

TEST(SheetTextPlacement, CentredAcrossSeveralCells) {
    // row 2 across columns 0..2: x 0..12, y 6..4; a text 14 wide has room 12 - 1 = 11
    const CellBox across = rangeBox(columnEdges, rowEdges, CellRange{2, 2, 0, 2});
    const PlacedText placed = placeText(across, A::center, 14, 1);
    EXPECT_DOUBLE_EQ(placed.alignX, 6);
    EXPECT_DOUBLE_EQ(placed.insertY, 4.5);        // 6 - 1 - 0.5
    EXPECT_DOUBLE_EQ(placed.widthFactor, 11.0 / 14);
    EXPECT_DOUBLE_EQ(placed.insertX, 0.5);        // 6 - 11 / 2
    EXPECT_EQ(placed.fit, TextFit::squeezed);     // 0.786
}

}  // namespace
