/*
 * Checks number formatting, reading, storing, division and rounding against fixed tables of inputs
 * and exact results. Each table fills a case struct that a parameterized fixture hands to its test
 * bodies, and a PrintTo overload makes a failing case readable. Many inputs and results are
 * hexadecimal constants with a full 64-bit significand, so the tables depend on Extended being a
 * long double of that width. Calls that must fail go through expectError, which compares both the
 * error number and the reported location. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>

#include "services/NumberText.h"

namespace {

// Hexadecimal and decimal together: the exact value and a readable one.
std::string describe(Extended value) {
    // Twenty significant digits may not tell two neighbouring extended values apart, so the
    // hexadecimal form carries the exact value. snprintf never writes past the array and always
    // terminates the text.
    char text[96];
    std::snprintf(text, sizeof text, "%La (%.20Lg)", value, value);
    return text;
}

// Passes only if the call throws a RunTimeError with this number and this location. Returning
// normally is a failure, and an exception of another type is not caught here, so GoogleTest
// reports it against the running test.
template <typename Call>
void expectError(Call&& call, int number, Location location) {
    try {
        call();
        ADD_FAILURE() << "expected error " << number;
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number, number);
        // Compared as integers so that a mismatch prints two plain numbers.
        EXPECT_EQ(static_cast<int>(error.location), static_cast<int>(location));
    }
}

// ---- formatNumber ----

struct FormatCase {
    // Held in extended precision, so a case can lie one unit in the last place from a form
    // boundary, which a double constant could not express.
    Extended value;
    // The complete expected text, with the leading blank or minus and the trailing blank. The form
    // follows the value before rounding: the extended value just below 0.1 gives 1E-001, although
    // its 16 digits round to the same number as .1.
    std::string text;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of FormatCase. PrintToString puts quotes around the text, which makes a missing or extra blank
// visible.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << describe(c.value) << " -> " << testing::PrintToString(c.text);
}

// Shared by the two test bodies below, so each table row is checked as written and again with its
// sign reversed.
class FormatText : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatText, GivesSignBodyAndOneBlank) { EXPECT_EQ(formatNumber(GetParam().value), GetParam().text); }

// Derives the expected text from the row instead of needing a second table: only the first
// character changes, so "-.375 " becomes " .375 " and " 1 " becomes "-1 ".
TEST_P(FormatText, NegatedGivesMinusAndSameBody) {
    const FormatCase& c = GetParam();
    // Zero is the exception to the swap. The comparison holds for 0 and -0 alike, and both must
    // print without a minus.
    if (c.value == 0) {
        EXPECT_EQ(formatNumber(-c.value), " 0 ");
        return;
    }
    const std::string expected = (c.text[0] == '-' ? " " : "-") + c.text.substr(1);
    EXPECT_EQ(formatNumber(-c.value), expected);
}

// The float parameter does the rounding, and the widening afterwards is exact. That is why
// single(0.1f) prints as .1000000014901161, while the extended value nearest to 0.1 prints as .1.
Extended single(float value) { return static_cast<Extended>(value); }

// Values held in single precision, as users see them everywhere.
INSTANTIATE_TEST_SUITE_P(
    HeldInSingle, FormatText,
    testing::Values(FormatCase{single(0.0f), " 0 "}, FormatCase{single(-0.0f), " 0 "}, FormatCase{single(1.0f), " 1 "},
                    FormatCase{single(-1.0f), "-1 "}, FormatCase{single(306.0f), " 306 "},
                    FormatCase{single(1e7f), " 10000000 "}, FormatCase{single(0.5f), " .5 "},
                    FormatCase{single(0.75f), " .75 "}, FormatCase{single(0.375f), " .375 "},
                    FormatCase{single(-0.375f), "-.375 "}, FormatCase{single(1.5f), " 1.5 "},
                    FormatCase{single(12.75f), " 12.75 "}, FormatCase{single(1.0f / 16), " 6.25E-002 "},
                    FormatCase{single(0.0009765625f), " 9.765625E-004 "},
                    FormatCase{single(0.1f), " .1000000014901161 "},
                    FormatCase{single(1.0f / 3), " .3333333432674408 "},
                    FormatCase{single(0.05f), " 5.000000074505806E-002 "},
                    FormatCase{single(1e16f), " 1.000000027256422E+016 "}));

// The singles next to the form boundaries, large whole singles and denormals.
INSTANTIATE_TEST_SUITE_P(
    SingleBoundaries, FormatText,
    testing::Values(FormatCase{single(0.18f), " .1800000071525574 "},
                    FormatCase{0xCCCCCC0000000000p-67L, " 9.999999403953552E-002 "},  // single below 0.1
                    FormatCase{0xCCCCCE0000000000p-67L, " .1000000089406967 "},       // single above 0.1
                    FormatCase{0xFFFFFF0000000000p-64L, " .9999999403953552 "},       // single below 1
                    FormatCase{0x8000010000000000p-63L, " 1.00000011920929 "},        // single above 1
                    FormatCase{single(1e15f), " 999999986991104 "},
                    FormatCase{0xE35FA80000000000p-14L, " 999999919882240 "},         // below 1e15f
                    FormatCase{0xE35FAA0000000000p-14L, " 1000000054099968 "},        // above 1e15f
                    FormatCase{0x8E1BC90000000000p-10L, " 9999999198822400 "},        // below 1e16f: whole
                    FormatCase{0x8E1BCB0000000000p-10L, " 1.000000134630605E+016 "},  // above 1e16f
                    FormatCase{single(16777216.0f), " 16777216 "}, FormatCase{single(16777218.0f), " 16777218 "},
                    FormatCase{single(33554436.0f), " 33554436 "}, FormatCase{single(123456789.0f), " 123456792 "},
                    FormatCase{single(1e10f), " 10000000000 "},
                    FormatCase{single(9007199254740992.0f), " 9007199254740992 "},
                    FormatCase{single(0x1p60f), " 1.152921504606847E+018 "},
                    FormatCase{single(FLT_MAX), " 3.402823466385289E+038 "},
                    FormatCase{single(FLT_MIN), " 1.175494350822288E-038 "},
                    FormatCase{single(0x1p-130f), " 7.346839692639297E-040 "},
                    FormatCase{single(0x3p-149f), " 4.203895392974451E-045 "},
                    FormatCase{single(FLT_TRUE_MIN), " 1.401298464324817E-045 "}));

// Unstored extended results: the carry cases, both sides of every form boundary, ties
// in the 17th digit (to even), and values no single can hold.
INSTANTIATE_TEST_SUITE_P(
    UnstoredExtended, FormatText,
    testing::Values(FormatCase{0xFFFFFFFFFFFFFFFFp-64L, " 1 "},                  // 1 - 2^-64 carries to 1
                    FormatCase{0x8000000000000001p-63L, " 1 "},                  // 1 + 2^-63 is not whole
                    FormatCase{0xCCCCCCCCCCCCCCCCp-67L, " 1E-001 "},             // just below 0.1
                    FormatCase{0xCCCCCCCCCCCCCCCDp-67L, " .1 "},                 // nearest to 0.1, above it
                    FormatCase{0xCCCCCCCCCCCCCCCEp-67L, " .1 "},
                    FormatCase{0xA3D70A3D70A3D70Ap-70L, " 1E-002 "},             // just below 0.01
                    FormatCase{0x9FFFFFFFFFFFFFFFp-60L, " 10 "},                 // just below 10
                    FormatCase{0xE35FA9319FFFFFFFp-14L, " 1000000000000000 "},   // just below 1e15
                    FormatCase{1e15L, " 1000000000000000 "},
                    FormatCase{0xE35FA931A0000002p-14L, " 1000000000000000 "},   // just above 1e15
                    FormatCase{1000000000000000.5L, " 1000000000000000 "},
                    FormatCase{1000000000000001.5L, " 1000000000000002 "},
                    FormatCase{0x8E1BC9BF03FFFFFFp-10L, " 10000000000000000 "},  // just below 1e16
                    FormatCase{9999999999999999.5L, " 10000000000000000 "},
                    FormatCase{9999999999999998.5L, " 9999999999999998 "},
                    FormatCase{9999999999999999.0L, " 9999999999999999 "},
                    FormatCase{1e16L, " 1E+016 "},
                    FormatCase{10000000000000002.0L, " 1E+016 "},
                    FormatCase{10000000000000005.0L, " 1E+016 "},
                    FormatCase{10000000000000006.0L, " 1.000000000000001E+016 "},
                    FormatCase{10000000000000015.0L, " 1.000000000000002E+016 "},
                    FormatCase{10000000000000025.0L, " 1.000000000000002E+016 "},
                    FormatCase{0xB1A2BC2EC4FFFFFFp-7L, " 1E+017 "},              // just below 1e17
                    FormatCase{12345678901234.125L, " 12345678901234.12 "},
                    FormatCase{12345678901234.375L, " 12345678901234.38 "},
                    FormatCase{1234567890123456.5L, " 1234567890123456 "},
                    FormatCase{1234567890123457.5L, " 1234567890123458 "},
                    FormatCase{static_cast<Extended>(12.75) - 7 * single(0.32143125f), " 10.49998125433922 "},
                    FormatCase{3 * single(0.1f), " .3000000044703484 "},
                    FormatCase{1.0L / 3, " .3333333333333333 "}, FormatCase{2.0L / 3, " .6666666666666667 "},
                    FormatCase{0x1p70L, " 1.180591620717411E+021 "}));

// The ends of the extended range: exponents of four digits, the longest texts.
INSTANTIATE_TEST_SUITE_P(
    ExtendedRangeEnds, FormatText,
    testing::Values(FormatCase{LDBL_MAX, " 1.189731495357232E+4932 "}, FormatCase{LDBL_MIN, " 3.362103143112094E-4932 "},
                    FormatCase{LDBL_TRUE_MIN, " 3.645199531882475E-4951 "}, FormatCase{1e1000L, " 1E+1000 "},
                    FormatCase{1e-999L, " 1E-999 "}));

// The same expression stands in the table above, where it prints as 10.49998125433922 without
// being stored. Rounding it to single first changes the digits from the sixth decimal on, so
// callers get different text depending on whether a result was stored.
TEST(FormatNumber, StoringAnExtendedResultChangesItsDigits) {
    const Extended computed = static_cast<Extended>(12.75) - 7 * single(0.32143125f);
    EXPECT_EQ(formatNumber(single(storeSingle(computed, Location::storeSingle))), " 10.49998092651367 ");
}

// Both infinities and NaN must raise overflow rather than produce a text. formatNumber takes no
// location argument, so the error has to name Location::formatNumber by itself.
TEST(FormatNumber, ValueThatIsNotFiniteIsOverflow) {
    for (const Extended value : {std::numeric_limits<Extended>::infinity(), -std::numeric_limits<Extended>::infinity(),
                                 std::numeric_limits<Extended>::quiet_NaN()}) {
        // The loop runs one source line for several values; the trace adds the current value to a
        // failure message.
        SCOPED_TRACE(describe(value));
        expectError([&] { formatNumber(value); }, errorNumber::overflow, Location::formatNumber);
    }
}

// ---- readNumber ----

struct ReadCase {
    // May hold embedded null characters and bytes above 127. The row with a null passes an
    // explicit length of 3, because a plain literal would end at the null.
    std::string text;
    // Zero stands both for a text that is really zero and for one that is rejected; no row expects
    // an error. Inexact results are given as hexadecimal significands, so they don't depend on how
    // the compiler converts decimal constants.
    Extended value;
};

// The quoted and escaped text keeps tabs, line ends and unprintable bytes recognizable in the test
// output.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << testing::PrintToString(c.text) << " -> " << describe(c.value); }

// The tables separate two outcomes. A character that cannot continue the number ends the reading
// and keeps what came before, so 1,000 gives 1. A broken or oversized number gives 0 as a whole:
// 12EAST is 0, not 12, because the E opens an exponent without digits.
class ReadText : public testing::TestWithParam<ReadCase> {};

// The comparison is exact, with no tolerance, so an error in the last of the 64 significand bits
// fails. It treats 0 and -0 as equal, so the sign of a zero result is not checked here.
TEST_P(ReadText, GivesLeadingNumber) {
    const Extended value = readNumber(GetParam().text);
    EXPECT_EQ(value, GetParam().value) << "read " << describe(value);
}

// The exponent limit applies after the fraction digits are subtracted: 1E307 is rejected, yet
// 0.1E307 in a later table is accepted because 307 - 1 is 306. Radix numbers are taken as signed
// 16-bit values, so &HFFFF is 65535 - 65536 = -1, while &H1FFFF does not fit and gives 0. Without
// a radix letter the digits are octal: &777 is 7 * 64 + 7 * 8 + 7 = 511.
INSTANTIATE_TEST_SUITE_P(
    Typed, ReadText,
    testing::Values(ReadCase{"12", 12}, ReadCase{"  -3.5", -3.5L}, ReadCase{"+7", 7}, ReadCase{".375", 0.375L},
                    ReadCase{"5.", 5}, ReadCase{"1.5E2", 150}, ReadCase{"1.5e-1", 0x999999999999999Ap-66L},
                    ReadCase{"2D2", 200}, ReadCase{"12]", 12}, ReadCase{"1: [W12]", 1}, ReadCase{"12 34", 12},
                    ReadCase{"1,000", 1}, ReadCase{"- 5", 0}, ReadCase{"", 0}, ReadCase{"ABC", 0}, ReadCase{"1E", 0},
                    ReadCase{"12EAST", 0}, ReadCase{"1E400", 0}, ReadCase{"1E307", 0},
                    ReadCase{"1234567890123456789", 0}, ReadCase{"&H1F", 31}, ReadCase{"&hff", 255},
                    ReadCase{"&HFFFF", -1}, ReadCase{"&777", 511}, ReadCase{"&O78", 7}, ReadCase{"&B101", 5},
                    ReadCase{"&H1FFFF", 0}, ReadCase{"&H", 0}));

// Blanks, signs and where the reading stops.
INSTANTIATE_TEST_SUITE_P(
    Decimal, ReadText,
    testing::Values(ReadCase{"\t\n 7", 7}, ReadCase{"\r7", 0}, ReadCase{"7\r\n", 7}, ReadCase{"-.5", -0.5L},
                    ReadCase{".", 0}, ReadCase{"-.", 0}, ReadCase{"+", 0}, ReadCase{"-", 0}, ReadCase{"+-1", 0},
                    ReadCase{"1.5.3", 1.5L}, ReadCase{"-0", 0}, ReadCase{"0.25x", 0.25L}, ReadCase{"-12.5E1", -125},
                    ReadCase{std::string("4\0" "5", 3), 4}, ReadCase{"\xff" "1", 0}, ReadCase{"1\xff", 1}));

// The 18-digit count includes leading zeros and fraction digits.
INSTANTIATE_TEST_SUITE_P(
    DigitCount, ReadText,
    testing::Values(ReadCase{"123456789012345678", 123456789012345678.0L},
                    ReadCase{"000000000000000001", 1}, ReadCase{"0000000000000000001", 0},
                    ReadCase{"0.00000000000000001", 0xB877AA3236A4B449p-120L}, ReadCase{"0.000000000000000001", 0},
                    ReadCase{"1.23456789012345678", 0x9E06521462CFDB3Ap-63L}, ReadCase{"1.234567890123456789", 0},
                    ReadCase{"-123456789.1234567890", 0}, ReadCase{"12345678901234567.8E-290", 0x88C78D1718BE3947p-973L}));

// Exponent letters, exponents without digits, and the 324 and -306..306 limits.
INSTANTIATE_TEST_SUITE_P(
    Exponent, ReadText,
    testing::Values(ReadCase{"2E2", 200}, ReadCase{"2e2", 200}, ReadCase{"2d2", 200}, ReadCase{"2E+2", 200},
                    ReadCase{"2D-2", 0xA3D70A3D70A3D70Ap-69L}, ReadCase{"5.E1", 50}, ReadCase{"3D", 0},
                    ReadCase{"1E+", 0}, ReadCase{"1E-", 0}, ReadCase{"1EE2", 0}, ReadCase{"1E 2", 0},
                    ReadCase{"1E2.5", 100}, ReadCase{"1E0000000000000000000005", 100000},
                    ReadCase{"1E0325", 0}, ReadCase{"1E324", 0}, ReadCase{"1E-324", 0}, ReadCase{"1E306", 0xB6472E511C81471Ep953L},
                    ReadCase{"1E-306", 0xB3C4F1BA87BC8697p-1080L}, ReadCase{"000000000000000001E-306", 0xB3C4F1BA87BC8697p-1080L},
                    ReadCase{"1E-307", 0}, ReadCase{"1.5E-305", 0xA888A29EDF40BE2Dp-1076L}, ReadCase{"1.5E-306", 0},
                    ReadCase{"0.00001E-302", 0}, ReadCase{"999999999999999999E306", 0x9E19DB92B4E31B9Ep1013L},
                    ReadCase{"123456789012345678E288", 0xB4071783F065493Cp950L},
                    ReadCase{"0.1E307", 0xB6472E511C81471Ep953L}, ReadCase{"10E306", 0xE3D8F9E563A198E5p956L}));

// Decimal values that are exactly halfway between two extended values: ties go to the even one.
INSTANTIATE_TEST_SUITE_P(
    RoundedToExtended, ReadText,
    testing::Values(ReadCase{"3E27", 0x9B18AB5DF7180B6Cp28L}, ReadCase{"63E25", 0x8247EC1BBB14328Ep26L},
                    ReadCase{"65E25", 0x866AB6A6C514D6B2p26L}, ReadCase{"-69E25", -0x8EB04BBCD9161EFCp26L},
                    ReadCase{"0.1", 0xCCCCCCCCCCCCCCCDp-67L}));

// Radix numbers: the radix letter, the octal default, valid digits, the 16-bit limit and the sign.
INSTANTIATE_TEST_SUITE_P(
    Radix, ReadText,
    testing::Values(ReadCase{"&h1f", 31}, ReadCase{"&Q17", 15}, ReadCase{"&q17", 15}, ReadCase{"&o17", 15},
                    ReadCase{"&b102", 2}, ReadCase{"&B2", 0}, ReadCase{"&HG", 0}, ReadCase{"&8", 0}, ReadCase{"&", 0},
                    ReadCase{"&H7FFF", 32767}, ReadCase{"&H8000", -32768}, ReadCase{"&H0FFFF", -1},
                    ReadCase{"&177777", -1}, ReadCase{"&200000", 0}, ReadCase{"&B1111111111111111", -1},
                    ReadCase{"&B11111111111111111", 0}, ReadCase{"&H1F.5", 31}, ReadCase{"&HFFFF0", 0},
                    ReadCase{" &H1F", 31}, ReadCase{"-&H1F", 0}, ReadCase{"+&H1F", 0}, ReadCase{"& H1F", 0}));

// ---- storeSingle and quotient ----

struct StoreCase {
    // Written in extended so that a row can sit just beside the midpoint between two singles.
    Extended value;
    // The sign matters even for zero: a tiny negative value is expected as -0.0f.
    float stored;
};

// The stored single is widened, which is exact, so both sides are shown in the same notation.
void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << describe(c.value) << " -> " << describe(static_cast<Extended>(c.stored));
}

class StoreValue : public testing::TestWithParam<StoreCase> {};

// The second check is needed because 0.0f and -0.0f compare equal; without it, losing the sign of
// -1E-50 would go unnoticed.
TEST_P(StoreValue, RoundsToSingle) {
    const float stored = storeSingle(GetParam().value, Location::storeSingle);
    EXPECT_EQ(stored, GetParam().stored);
    EXPECT_EQ(std::signbit(stored), std::signbit(GetParam().stored));
}

// The upper edge is not FLT_MAX but the midpoint between it and 2^128, which is
// 0xFFFFFF8000000000p64. One extended unit below that still rounds to FLT_MAX. At the lower end,
// three quarters of the smallest denormal rounds up to it, and exactly half of it goes to zero.
INSTANTIATE_TEST_SUITE_P(
    RangeEdges, StoreValue,
    testing::Values(StoreCase{single(FLT_MAX), FLT_MAX}, StoreCase{-single(FLT_MAX), -FLT_MAX},
                    StoreCase{0xFFFFFF7FFFFFFFFFp64L, FLT_MAX},  // the largest value that rounds to FLT_MAX
                    StoreCase{-0xFFFFFF7FFFFFFFFFp64L, -FLT_MAX},
                    StoreCase{readNumber("3.4028235E38"), FLT_MAX},
                    StoreCase{readNumber("1E-40"), 0x8B61p-148f},  // denormal
                    StoreCase{single(FLT_TRUE_MIN), FLT_TRUE_MIN},
                    StoreCase{single(FLT_TRUE_MIN) * 3 / 4, FLT_TRUE_MIN},
                    StoreCase{single(FLT_TRUE_MIN) / 2, 0.0f},  // halfway to zero: the even neighbour
                    StoreCase{readNumber("1E-50"), 0.0f}, StoreCase{readNumber("-1E-50"), -0.0f},
                    StoreCase{0.1L, 0.1f}));

// Starts with the midpoint itself, where the tie would go to 2^128, which no single can hold. The
// decimal rows lie close around it: 3.40282357E38 overflows, whereas 3.4028235E38 in the table
// above still gives FLT_MAX. Infinity is an overflow too and is not passed through.
TEST(StoreSingle, BeyondTheSingleRangeIsOverflow) {
    for (const Extended value : {0xFFFFFF8000000000p64L, -0xFFFFFF8000000000p64L, readNumber("1E39"),
                                 readNumber("-1E39"), readNumber("3.40282357E38"), 1e300L,
                                 std::numeric_limits<Extended>::infinity()}) {
        SCOPED_TRACE(describe(value));
        // A location other than the one in the table test shows that the error carries the
        // caller's argument and not a fixed value.
        expectError([&] { storeSingle(value, Location::answerUpperLeftX); }, errorNumber::overflow,
                    Location::answerUpperLeftX);
    }
}

// One third has no exact binary form, so a quotient rounded to double or single on the way would
// differ from 1.0L / 3. The location plays no part when the division succeeds.
TEST(Quotient, DividesInExtended) {
    EXPECT_EQ(quotient(7, 2, Location::quotient), 3.5L);
    EXPECT_EQ(quotient(1, 3, Location::quotient), 1.0L / 3);
}

// Both signs of zero count as a zero divisor, and 0 / 0 is reported as division by zero as well,
// not as overflow or NaN.
TEST(Quotient, ByZeroIsDivisionByZero) {
    for (const Extended numerator : {1.0L, 0.0L, -5.0L}) {
        for (const Extended zero : {0.0L, -0.0L}) {
            SCOPED_TRACE(describe(numerator));
            expectError([&] { quotient(numerator, zero, Location::boxMargin); }, errorNumber::divisionByZero,
                        Location::boxMargin);
        }
    }
}

// ---- floorNumber and roundToInt16 ----

struct WholeCase {
    // Some rows cast a double constant such as 2.7, which keeps the rounding of the double instead
    // of taking the nearest extended value.
    Extended value;
    // An Extended rather than an integer, because results such as 1e20 exceed the range of a
    // 64-bit integer.
    Extended whole;
};

void PrintTo(const WholeCase& c, std::ostream* os) { *os << describe(c.value) << " -> " << describe(c.whole); }

class FloorValue : public testing::TestWithParam<WholeCase> {};

// Rounding goes towards minus infinity, not towards zero, so -0.2 gives -1 and -2.5 gives -3.
TEST_P(FloorValue, GivesGreatestWholeNumberNotAbove) { EXPECT_EQ(floorNumber(GetParam().value), GetParam().whole); }

// The value just below 3 is 3 - 2^-62. Rounded to double it would become 3 and its floor 3, so
// this row fails if the argument loses precision on the way. The row with 0.18f comes to about
// 0.75 + 0.5 = 1.25 and gives 1. The row at -40001 shows that the result is not bound to 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Values, FloorValue,
    testing::Values(WholeCase{static_cast<Extended>(2.7), 2}, WholeCase{-2.5L, -3},
                    WholeCase{static_cast<Extended>(-0.2), -1},
                    WholeCase{-2.5L + static_cast<Extended>(0.5), -2},
                    WholeCase{single(0.18f) * 100 / 24 + static_cast<Extended>(0.5), 1},
                    WholeCase{0xBFFFFFFFFFFFFFFFp-62L, 2},  // just below 3, only in extended
                    WholeCase{3, 3}, WholeCase{0, 0}, WholeCase{1e20L, 1e20L}, WholeCase{-40000.5L, -40001}));

struct RoundCase {
    Extended value;
    // Plain int, so the comparison and the printed case show a number; each expected value lies
    // between -32768 and 32767.
    int rounded;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << describe(c.value) << " -> " << c.rounded; }

class RoundValue : public testing::TestWithParam<RoundCase> {};

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Adding 0.5 and taking the floor
// would give 3 for 2.5.
TEST_P(RoundValue, GivesNearestTiesToEven) {
    EXPECT_EQ(roundToInt16(GetParam().value, Location::roundToInt16), GetParam().rounded);
}

// The range check applies to the rounded number, not to the argument: -32768.5 lies below the
// 16-bit minimum but ties to the even -32768 and is accepted. A row just above 0.5 makes sure that
// only exact halves are treated as ties.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundValue,
    testing::Values(RoundCase{1.5L, 2}, RoundCase{2.5L, 2}, RoundCase{3.5L, 4}, RoundCase{-0.5L, 0},
                    RoundCase{-2.5L, -2}, RoundCase{-1.5L, -2}, RoundCase{0.4L, 0}, RoundCase{0.5000000001L, 1},
                    RoundCase{32767, 32767}, RoundCase{32767.4999L, 32767}, RoundCase{-32768, -32768},
                    RoundCase{-32768.5L, -32768}));

// The two ends are not symmetric. 32767.5 ties to the even 32768 and overflows, while at the lower
// end the argument has to pass -32768.5, as -32768.5000001 does, before it rounds to -32769. NaN
// has to be reported as overflow too, although it compares false against either limit.
TEST(RoundToInt16, OutsideSixteenBitsIsOverflow) {
    for (const Extended value : {32767.5L, 32768.0L, -32768.5000001L, -32769.0L, 1e10L, -1e10L,
                                 std::numeric_limits<Extended>::infinity(), std::numeric_limits<Extended>::quiet_NaN()}) {
        SCOPED_TRACE(describe(value));
        // Passes a different location from the table test, so a fixed location in the error would
        // be noticed.
        expectError([&] { roundToInt16(value, Location::scaleNumber); }, errorNumber::overflow, Location::scaleNumber);
    }
}

}  // namespace
