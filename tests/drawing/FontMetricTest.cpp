#include "drawing/FontMetric.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Expected widths are worked out by hand from the glyph lines of LibreCAD's
// standard.lff (librecad-data 2.2.0-1): letter spacing 3, word spacing 6.75,
// capitals 9 units high, so a width of w font units is w / 9 * height.
// The glyphs used, as the font draws them:
//   A  0.8333,2.5;5.1666,2.5 / 0,0;3,9;6,0        rightmost 6, advance 9
//   H  0,0;0,9 / 5,0;5,9 / 0,5;5,5                 rightmost 5, advance 8
//   W  0,9;2,0;4,6;6,0;8,9                         rightmost 8, advance 11
//   Z  0,9;5,9;0,0;5,0                             rightmost 5, advance 8
//   x  0,0;4,6 / 0,6;4,0                           rightmost 4, advance 7
//   \  0,9;4,0                                     rightmost 4, advance 7
//   +  0,4;4,4 / 2,2;2,6                           rightmost 4, advance 7
//   U  0,9;0,2.5;5,2.5,A1;5,9   (half circle between x 0 and 5)  advance 8
//   e  4,0;1.5,0;0,1.5,A-0.414214;0,4;4,4,A-1;4,3;0,3 (x 0..4)     advance 7
//   l  0,9;0,1;1,0,A0.414214  (quarter circle to 1,0)              advance 4
//   o  4,2;0,2,A-1;0,4;4,4,A-1;4,2  (half circles, x 0..4)         advance 7
//   0  ...;3,0.5;3,8.5,A0.25: the arc over the 8-unit chord at x 3 bulges
//      by bulge * chord / 2 = 0.25 * 4 = 1, to x 4          rightmost 4, advance 7
//   _  0,-3;11,-3  the widest glyph                        rightmost 11, advance 14
//   é  C0065 (e) and 1,8.5;3,10: e's rightmost 4 stands     advance 7
//   Ž  C005a (Z) and 1,13;2.5,11.5;4,13: Z's 5 stands       advance 8
// LibreCAD 2.2.0 (dxf2pdf of these texts at height 1) drew the same ink
// extents to within 0.002, except for characters the font lacks: it draws its
// U+FFFD glyph (rightmost 2) where this metric counts the widest.

namespace {

struct WidthCase {
    const char* name;
    std::string text;
    double fontUnits;  // the hand-computed width, in font units
};

void PrintTo(const WidthCase& c, std::ostream* out) { *out << c.name; }

class TextWidthTest : public testing::TestWithParam<WidthCase> {};

TEST_P(TextWidthTest, MatchesTheGlyphLines) {
    EXPECT_NEAR(textWidth(GetParam().text, 9), GetParam().fontUnits, 1e-5);
    EXPECT_NEAR(textWidth(GetParam().text, 1), GetParam().fontUnits / 9, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(FontMetric, TextWidthTest, testing::Values(
    WidthCase{"empty", "", 0},
    WidthCase{"oneGlyph", "H", 5},
    WidthCase{"lastLetterSpacingLeftOut", "AW", 9 + 8},
    WidthCase{"blankIsWordSpacing", "A W", 9 + 6.75 + 8},
    WidthCase{"leadingBlankCounts", " A", 6.75 + 6},
    WidthCase{"trailingBlanksCarryNoInk", "H  ", 5},
    WidthCase{"onlyBlanks", "   ", 0},
    WidthCase{"arcBulgesPastItsEnds", "0", 4},
    WidthCase{"digits", "00", 7 + 4},
    WidthCase{"arcsOfAWord", "Hello", 8 + 7 + 4 + 4 + 4},
    WidthCase{"widestGlyph", "W_0", 11 + 14 + 4},
    WidthCase{"referencedGlyphDrawnIn", "\xe9", 4},
    WidthCase{"escape", "\\U+00E9", 4},
    WidthCase{"escapeInLowerCase", "\\U+00e9x", 7 + 4},
    WidthCase{"escapeAmongBytes", "Z\\U+017Dx", 8 + 8 + 4},
    WidthCase{"shortEscapeIsItsBytes", "\\U+00", 7 + 8 + 7 + 7 + 4},
    WidthCase{"windows1252NotLatin1", "\x8e", 5},  // 0x8E is Ž, U+017D
    WidthCase{"windows1252TheFontLacks", "\x9ax", 14 + 4},  // 0x9A is š
    WidthCase{"euroSignTheFontLacks", "\x80", 11},
    WidthCase{"undefinedWindows1252Byte", "\x81", 11},
    WidthCase{"missingCountsAsWidest", "x\\U+03A9x", 7 + 14 + 4},
    WidthCase{"surrogatePairIsOneCharacter", "\\U+D83D\\U+DE00x", 14 + 4},
    WidthCase{"loneHighSurrogate", "\\U+D83Dx", 14 + 4},
    WidthCase{"loneLowSurrogate", "\\U+DE00", 11}),
    [](const testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

TEST(FontMetric, CharacterAdvanceIncludesTheLetterSpacing) {
    EXPECT_DOUBLE_EQ(characterAdvance(U'0', 0.125), 7.0 / 9 * 0.125);
    EXPECT_DOUBLE_EQ(characterAdvance(U' ', 1), 6.75 / 9);
    EXPECT_DOUBLE_EQ(characterAdvance(U'\u03A9', 9), 14);
    EXPECT_DOUBLE_EQ(characterAdvance(U'\U0001F600', 9), 14);
}

}  // namespace
