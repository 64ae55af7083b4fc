#include <gtest/gtest.h>

#include <cmath>

#include "services/NumberText.h"

namespace {

struct FormatCase {
    float value;
    const char* text;
};

class FormatSingle : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatSingle, GivesSignBodyAndTrailingBlank) {
    EXPECT_EQ(formatNumber(static_cast<Extended>(GetParam().value)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    HeldInSingle, FormatSingle,
    testing::Values(FormatCase{0.0f, " 0 "}, FormatCase{-0.0f, " 0 "}, FormatCase{1.0f, " 1 "},
                    FormatCase{-1.0f, "-1 "}, FormatCase{306.0f, " 306 "}, FormatCase{1e7f, " 10000000 "},
                    FormatCase{0.5f, " .5 "}, FormatCase{0.75f, " .75 "}, FormatCase{0.375f, " .375 "},
                    FormatCase{-0.375f, "-.375 "}, FormatCase{1.5f, " 1.5 "}, FormatCase{12.75f, " 12.75 "},
                    FormatCase{1.0f / 16, " 6.25E-002 "}, FormatCase{0.0009765625f, " 9.765625E-004 "},
                    FormatCase{0.1f, " .1000000014901161 "}, FormatCase{1.0f / 3, " .3333333432674408 "},
                    FormatCase{0.05f, " 5.000000074505806E-002 "},
                    FormatCase{1e16f, " 1.000000027256422E+016 "}));

struct ReadCase {
    const char* text;
    Extended value;
};

class ReadText : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadText, GivesLeadingNumber) { EXPECT_EQ(readNumber(GetParam().text), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(
    Typed, ReadText,
    testing::Values(ReadCase{"12", 12}, ReadCase{"  -3.5", -3.5L}, ReadCase{"+7", 7}, ReadCase{".375", 0.375L},
                    ReadCase{"5.", 5}, ReadCase{"1.5E2", 150}, ReadCase{"1.5e-1", 0.15L}, ReadCase{"2D2", 200},
                    ReadCase{"12]", 12}, ReadCase{"1: [W12]", 1}, ReadCase{"12 34", 12}, ReadCase{"1,000", 1},
                    ReadCase{"- 5", 0}, ReadCase{"", 0}, ReadCase{"ABC", 0}, ReadCase{"1E", 0},
                    ReadCase{"12EAST", 0}, ReadCase{"1E400", 0}, ReadCase{"1E307", 0},
                    ReadCase{"1234567890123456789", 0}, ReadCase{"&H1F", 31}, ReadCase{"&hff", 255},
                    ReadCase{"&HFFFF", -1}, ReadCase{"&777", 511}, ReadCase{"&O78", 7}, ReadCase{"&B101", 5},
                    ReadCase{"&H1FFFF", 0}, ReadCase{"&H", 0}));

TEST(WholeNumbers, RoundToInt16TiesToEven) {
    EXPECT_EQ(roundToInt16(1.5L, Location::roundToInt16), 2);
    EXPECT_EQ(roundToInt16(2.5L, Location::roundToInt16), 2);
    EXPECT_EQ(roundToInt16(3.5L, Location::roundToInt16), 4);
    EXPECT_EQ(roundToInt16(-0.5L, Location::roundToInt16), 0);
    try {
        roundToInt16(32767.5L, Location::roundToInt16);
        FAIL() << "32767.5 rounds to 32768";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number, errorNumber::overflow);
    }
}

TEST(WholeNumbers, FloorOfScaledPosition) {
    const Extended v = static_cast<Extended>(0.18f) * 100 / 24 + static_cast<Extended>(0.5);
    EXPECT_EQ(floorNumber(v), 1);
    EXPECT_EQ(floorNumber(-2.5L), -3);
}

}  // namespace
