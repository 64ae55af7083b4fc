// The two-cell drawing, whole and byte for byte, its numbers worked out by hand.
//
// The listing:  A1: ^Qty            (no width attribute: 9 characters)
//               B1: [W12] ^Price    (12 characters)
// built-in half scale, default upper-left position, boxing on.
//
// Settings (single precision, exact binary values):
//   u  = columnWidthFactor = single(100 / 1944)            = 0.0514403283596038818359375
//   p  = rowPitch = single(1.7143 * 0.125 * 1.5)           = 0.3214312493801116943359375
//   9u = single(9 * u)  = 0.4629629552364349365234375  (exact: u ends in enough zero bits)
//   12u = single(12 * u) = 0.61728394031524658203125   (exact as well)
//   m  = 1/24 in extended, never stored                    = 0.041666666666666666667796...
//
// Texts (X accumulated in single, Y unstored extended):
//   x1 = 0.75
//   x2 = single(x1 + 9u) = 1.21296298503875732421875       -> " 1.212962985038757 "
//   y  = 12.75 - p * 0 = 12.75 for row 1
//   lowerRightX = single(x2 + 12u) = 1.83024692535400390625 (the report's X)
//
// Boxes (every value stored in single):
//   L = single(0.75 - m)                 = 0.708333313465118408203125  -> " .7083333134651184 "
//   T = single((p + 0.125) / 2 + 12.75)  = 12.97321605682373046875     -> " 12.97321605682373 "
//       ((p + 0.125) / 2 + 12.75 in extended is 12.97321562469005584716796875 before storing)
//   B = single(T - p * 1)                = 12.6517848968505859375      -> " 12.65178489685059 "
//   verticals, x accumulated from L:
//     L
//     v2 = single(L + 9u)  = 1.17129623889923095703125  -> " 1.171296238899231 "
//     v3 = single(v2 + 12u) = 1.7885801792144775390625  -> " 1.788580179214478 "
//   R = single(lowerRightX - m) = 1.78858029842376708984375 -> " 1.788580298423767 "
//       (the same boundary as v3 along another path: one unit of single's last place apart)
//   horizontals, y accumulated from B: B, then single(B + p) = 12.97321605682373046875 = T.
#include <gtest/gtest.h>

#include "drawing/DrawingTestSupport.h"

namespace {

using namespace drawingTest;

const std::vector<Cell> workedListing{{1, 1, 9, "Qty"}, {1, 2, 12, "Price"}};

const std::vector<std::string> sectionHeader{" 0 ", "SECTION", " 2 ", "ENTITIES"};
const std::vector<std::string> textEntities{
    " 0 ", "TEXT", " 8 ", "K&W", " 10 ", " .75 ", " 20 ", " 12.75 ", " 40 ", ".125", " 1 ", "Qty", " 7 ", "1",
    " 0 ", "TEXT", " 8 ", "K&W",
    " 10 ", " 1.212962985038757 ",  // x2
    " 20 ", " 12.75 ", " 40 ", ".125", " 1 ", "Price", " 7 ", "1"};
const std::vector<std::string> lineEntities{
    // vertical left of column A: (L, B) up to (L, T)
    " 0 ", "LINE", " 8 ", "K&W", " 10 ", " .7083333134651184 ", " 20 ", " 12.65178489685059 ",
    " 11 ", " .7083333134651184 ", " 21 ", " 12.97321605682373 ",
    // vertical between A and B: v2
    " 0 ", "LINE", " 8 ", "K&W", " 10 ", " 1.171296238899231 ", " 20 ", " 12.65178489685059 ",
    " 11 ", " 1.171296238899231 ", " 21 ", " 12.97321605682373 ",
    // vertical right of column B: v3
    " 0 ", "LINE", " 8 ", "K&W", " 10 ", " 1.788580179214478 ", " 20 ", " 12.65178489685059 ",
    " 11 ", " 1.788580179214478 ", " 21 ", " 12.97321605682373 ",
    // horizontal at the bottom: (R, B) leftward to (L, B)
    " 0 ", "LINE", " 8 ", "K&W", " 10 ", " 1.788580298423767 ", " 20 ", " 12.65178489685059 ",
    " 11 ", " .7083333134651184 ", " 21 ", " 12.65178489685059 ",
    // horizontal at the top: y = single(B + p)
    " 0 ", "LINE", " 8 ", "K&W", " 10 ", " 1.788580298423767 ", " 20 ", " 12.97321605682373 ",
    " 11 ", " .7083333134651184 ", " 21 ", " 12.97321605682373 "};
const std::vector<std::string> trailer{" 0 ", "ENDSEC", " 0 ", "EOF"};

std::vector<std::string> concatenated(std::initializer_list<const std::vector<std::string>*> parts) {
    std::vector<std::string> lines;
    for (const auto* part : parts) lines.insert(lines.end(), part->begin(), part->end());
    return lines;
}

class WorkedDrawing : public DrawingFolder {};

TEST_F(WorkedDrawing, BoxedIsTheNinetySixLinesByteForByte) {
    const auto golden = concatenated({&sectionHeader, &textEntities, &lineEntities, &trailer});
    ASSERT_EQ(golden.size(), 96u);
    LowerRightPosition lowerRight;
    EXPECT_EQ(convert(workedListing, builtInSettings(), &lowerRight), joinLines(golden));
    EXPECT_EQ(lowerRight.lowerRightX, 1.83024692535400390625f);
    EXPECT_EQ(lowerRight.rowsSpanned, 1);
}

TEST_F(WorkedDrawing, UnboxedIsTheThirtySixLinesOfHeaderTextsAndTrailer) {
    ConversionSettings settings = builtInSettings();
    settings.boxed = false;
    const auto golden = concatenated({&sectionHeader, &textEntities, &trailer});
    ASSERT_EQ(golden.size(), 36u);
    EXPECT_EQ(convert(workedListing, settings), joinLines(golden));
}

}  // namespace
