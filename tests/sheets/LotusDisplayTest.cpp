// What 1-2-3 release 2 shows for a value in each of its formats. The expected
// texts follow 1-2-3's own rules as its reference gives them (Fixed, Sci,
// Currency and "," with parentheses for negatives, Percent, General, +/-, the
// dates D1 to D5 and the times D6 to D9, Text, Hidden); the few counts are
// worked by hand beside the case. Where LibreOffice (reading the same value
// from a .wk1 through libwps) shows something else, the case says what:
// 1-2-3's rules win.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sheets/LotusDisplay.h"

namespace {

using Kind = LotusFormatKind;

struct DisplayCase {
    const char* name;
    LotusFormat format;
    double value;
    const char* formula;
    const char* shown;
    friend void PrintTo(const DisplayCase& c, std::ostream* out) { *out << c.name; }
};

class LotusDisplay : public testing::TestWithParam<DisplayCase> {};

TEST_P(LotusDisplay, ShowsTheValueAs123Does) {
    const DisplayCase& c = GetParam();
    EXPECT_EQ(lotusDisplayText(c.format, c.value, c.formula), c.shown);
}

// 45000 is 15 March 2023: 44927 is 1 January 2023 (LibreOffice's DATEVALUE,
// which counts as 1-2-3 does from March 1900), then 31 + 28 + 14 days.
// 0.37881944444444443 is 9:05:30, 32730 of the 86400 seconds of a day.
const std::vector<DisplayCase> cases{
    {"FixedTwo", {Kind::fixed, 2}, 12.5, "", "12.50"},
    {"FixedNegative", {Kind::fixed, 2}, -12.5, "", "-12.50"},
    {"FixedNone", {Kind::fixed, 0}, 2.5, "", "3"},  // half away from zero
    {"FixedHalfUp", {Kind::fixed, 1}, 2.25, "", "2.3"},  // LibreOffice too; printf's even rounding gives 2.2
    {"FixedFifteenDigits", {Kind::fixed, 2}, 1.005, "", "1.01"},  // 1.00499999999999989... to 15 digits is 1.005
    {"FixedSmall", {Kind::fixed, 2}, 0.005, "", "0.01"},
    {"FixedNegativeToZero", {Kind::fixed, 2}, -0.001, "", "0.00"},
    {"FixedCarry", {Kind::fixed, 2}, 9.999, "", "10.00"},
    {"ScientificTwo", {Kind::scientific, 2}, 0.000123, "", "1.23E-04"},
    {"ScientificCarry", {Kind::scientific, 1}, 9.96, "", "1.0E+01"},
    {"ScientificNone", {Kind::scientific, 0}, -1234567, "", "-1E+06"},
    {"ScientificZero", {Kind::scientific, 2}, 0, "", "0.00E+00"},
    {"ScientificHundred", {Kind::scientific, 2}, 1.5e100, "", "1.50E+100"},
    // LibreOffice: $1234.50 and -$7.00.
    {"Currency", {Kind::currency, 2}, 1234.5, "", "$1,234.50"},
    {"CurrencyNegative", {Kind::currency, 2}, -7, "", "($7.00)"},
    {"CurrencyMillion", {Kind::currency, 0}, 1234567.4, "", "$1,234,567"},
    {"CurrencyZero", {Kind::currency, 2}, 0, "", "$0.00"},
    // LibreOffice: -1,234.
    {"Comma", {Kind::comma, 0}, 1234567, "", "1,234,567"},
    {"CommaNegative", {Kind::comma, 0}, -1234, "", "(1,234)"},
    {"CommaHundreds", {Kind::comma, 2}, 999.999, "", "1,000.00"},
    {"Percent", {Kind::percent, 1}, 0.125, "", "12.5%"},
    {"PercentNegative", {Kind::percent, 0}, -0.5, "", "-50%"},
    {"GeneralWhole", {Kind::general}, 42, "", "42"},
    {"GeneralFraction", {Kind::general}, 3.14159, "", "3.14159"},
    {"GeneralNegative", {Kind::general}, -0.000123, "", "-0.000123"},
    {"GeneralFifteenDigits", {Kind::general}, 0.1 + 0.2, "", "0.3"},
    {"GeneralLarge", {Kind::general}, 1.5e20, "", "1.5E+20"},
    {"GeneralTiny", {Kind::general}, 1e-7, "", "1E-07"},
    {"GeneralZero", {Kind::general}, 0, "", "0"},
    // LibreOffice shows TRUE for all three.
    {"PlusMinusPositive", {Kind::plusMinus}, 3.7, "", "+++"},
    {"PlusMinusNegative", {Kind::plusMinus}, -2, "", "--"},
    {"PlusMinusZero", {Kind::plusMinus}, 0.5, "", "."},
    // LibreOffice: 15 March 23, 15 March, March 23, 3/15/23, 3/15.
    {"D1", {Kind::dayMonthYear}, 45000, "", "15-Mar-23"},
    {"D1TimeOfDay", {Kind::dayMonthYear}, 45000.75, "", "15-Mar-23"},
    {"D1FirstDay", {Kind::dayMonthYear}, 1, "", "01-Jan-00"},
    {"D1MissingDay", {Kind::dayMonthYear}, 60, "", "29-Feb-00"},
    {"D1DayZero", {Kind::dayMonthYear}, 0.5, "", "00-Jan-00"},  // a time alone, as @TIME gives it
    {"D1LastDay", {Kind::dayMonthYear}, 73050, "", "31-Dec-99"},
    {"D1PastLastDay", {Kind::dayMonthYear}, 73051, "", "*********"},
    {"D1Negative", {Kind::dayMonthYear}, -1, "", "*********"},
    {"D2", {Kind::dayMonth}, 45000, "", "15-Mar"},
    {"D3", {Kind::monthYear}, 45000, "", "Mar-23"},
    {"D4", {Kind::longDate}, 45000, "", "03/15/23"},
    {"D5", {Kind::shortDate}, 45000, "", "03/15"},
    // LibreOffice: 9:05:30 AM, 9:05 AM, 09:05:30, 09:05.
    {"D6", {Kind::timeSeconds}, 0.37881944444444443, "", "09:05:30 AM"},
    {"D7", {Kind::time}, 0.37881944444444443, "", "09:05 AM"},
    {"D8", {Kind::longTime}, 0.37881944444444443, "", "09:05:30"},
    {"D9", {Kind::shortTime}, 0.37881944444444443, "", "09:05"},
    {"D6Midnight", {Kind::timeSeconds}, 45000, "", "12:00:00 AM"},
    {"D7Noon", {Kind::time}, 0.5, "", "12:00 PM"},
    {"D8Evening", {Kind::longTime}, 45000 + 83845.0 / 86400, "", "23:17:25"},  // 23 * 3600 + 17 * 60 + 25
    // LibreOffice shows the value, 8, and the hidden 99.
    {"TextFormula", {Kind::text}, 8, "+B1+5", "+B1+5"},
    {"TextValue", {Kind::text}, 8, "", "8"},
    {"Hidden", {Kind::hidden}, 99, "", ""},
    {"NotANumber", {Kind::fixed, 2}, std::nan(""), "", "ERR"},
};

INSTANTIATE_TEST_SUITE_P(Formats, LotusDisplay, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<DisplayCase>& info) { return info.param.name; });

TEST(LotusDisplayBar, StopsAtTheWidestColumn) {
    EXPECT_EQ(lotusDisplayText({Kind::plusMinus}, 1e300), std::string(240, '+'));
}

// 1-2-3 fills the cell with a repeating label's characters, in turn, to the
// column's width exactly (hand-counted).
TEST(LotusRepeatedLabel, FillsItsColumn) {
    EXPECT_EQ(lotusRepeatedLabel("=", 10), "==========");
    EXPECT_EQ(lotusRepeatedLabel("-=", 9), "-=-=-=-=-");
    EXPECT_EQ(lotusRepeatedLabel("abcdef", 4), "abcd");  // longer than its column: cut there
    EXPECT_EQ(lotusRepeatedLabel("\xC3\xA9*", 5), "\xC3\xA9*\xC3\xA9*\xC3\xA9");  // a character, not a byte
    EXPECT_EQ(lotusRepeatedLabel("", 9), "");
}

}  // namespace
