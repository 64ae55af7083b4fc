/*
 * Checks how cell contents become the text that is drawn. UTF-8 input turns into plain ASCII with
 * \U+ escapes and is cut at 254 bytes, workbook strings first have their _xHHHH_ escapes decoded,
 * and numbers are printed with 15 significant digits. The reverse step, reading a number from
 * text, is checked last. The groups of cases run through parameterized suites, one named case per
 * row.
 */
#include <gtest/gtest.h>

#include <string>

#include "sheets/CellText.h"

namespace {

struct TextCase {
    const char* name;
    std::string input;  // UTF-8
    std::string drawn;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name instead
    // of dumping its members.
    friend void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }
};

class DrawingTextOfUtf8 : public testing::TestWithParam<TextCase> {};

TEST_P(DrawingTextOfUtf8, Converts) { EXPECT_EQ(drawingTextOfUtf8(GetParam().input), GetParam().drawn); }

// The limit of 254 counts output bytes, and an escape goes in whole or not at all: 247 letters and
// 7 bytes fill it exactly, while 249 letters and 7 do not fit. The Euro literal is split because
// the hex escape would otherwise swallow the digit 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingTextOfUtf8,
    testing::Values(TextCase{"Ascii", "Total, 3 & 4 ~", "Total, 3 & 4 ~"},
                    TextCase{"Latin", "Caf\xC3\xA9", "Caf\\U+00E9"},
                    TextCase{"Euro",
                             "\xE2\x82\xAC"
                             "5",
                             "\\U+20AC5"},
                    TextCase{"AboveBmpIsAPair", "\xF0\x9F\x98\x80", "\\U+D83D\\U+DE00"}, TextCase{"Tab", "a\tb", "a b"},
                    TextCase{"LineFeed", "a\nb", "a b"}, TextCase{"CarriageReturn", "a\rb", "a b"},
                    TextCase{"CrLfIsOneBlank", "a\r\nb", "a b"}, TextCase{"LfCrIsTwo", "a\n\rb", "a  b"},
                    TextCase{"OtherControls", std::string("a\x01\x7F", 3), "a\\U+0001\\U+007F"},
                    TextCase{"NoBreakSpace", "\xC2\xA0", "\\U+00A0"}, TextCase{"BackslashStays", "C:\\dir", "C:\\dir"},
                    TextCase{"CutAt254", std::string(300, 'x'), std::string(254, 'x')},
                    // 249 letters leave 5 bytes: no room for a 7-byte escape, nor for anything after it.
                    TextCase{"CutBeforeAnEscape", std::string(249, 'x') + "\xC3\xA9yz", std::string(249, 'x')},
                    TextCase{"EscapeThatFitsExactly", std::string(247, 'x') + "\xC3\xA9y",
                             std::string(247, 'x') + "\\U+00E9"},
                    // A pair (14 bytes) does not fit whole in 8: neither half is written.
                    TextCase{"CutBeforeAPair", std::string(246, 'x') + "\xF0\x9F\x98\x80", std::string(246, 'x')},
                    TextCase{"BrokenSequenceEndsTheText", "ab\xC3", "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawingText, CountsCharactersNotBytes) {
    DrawingText text;
    text.addUtf8("Caf\xC3\xA9 \xF0\x9F\x98\x80\r\n!");
    EXPECT_EQ(text.text(), "Caf\\U+00E9 \\U+D83D\\U+DE00 !");
    // Eight: C, a, f, the accented e, a blank, the emoji, one blank for the line end, and the
    // exclamation mark. A surrogate pair counts once, although it is drawn as two escapes.
    EXPECT_EQ(text.characters(), 8);
}

struct WorkbookStringCase {
    const char* name;
    std::string input;
    std::string drawn;
    friend void PrintTo(const WorkbookStringCase& c, std::ostream* out) { *out << c.name; }
};

class DrawingTextOfWorkbookString : public testing::TestWithParam<WorkbookStringCase> {};

TEST_P(DrawingTextOfWorkbookString, DecodesEscapes) {
    EXPECT_EQ(drawingTextOfWorkbookString(GetParam().input), GetParam().drawn);
}

// A decoded character is treated like a plain one, so an escaped carriage return joins the line
// feed after it into one blank. An underscore that came from an escape does not begin another:
// _x005F_x0041_ stays _x0041_. Anything but four hex digits between _x and _ is left as written.
INSTANTIATE_TEST_SUITE_P(Cases, DrawingTextOfWorkbookString,
                         testing::Values(WorkbookStringCase{"CarriageReturnBeforeLineFeed", "a_x000D_\nb", "a b"},
                                         WorkbookStringCase{"Tab", "a_x0009_b", "a b"},
                                         WorkbookStringCase{"EscapedUnderscore", "_x005F_x0041_", "_x0041_"},
                                         WorkbookStringCase{"LowerCaseHex", "_x00e9_", "\\U+00E9"},
                                         WorkbookStringCase{"PairOfUnits", "_xD83D__xDE00_", "\\U+D83D\\U+DE00"},
                                         WorkbookStringCase{"LoneHighSurrogate", "_xD83D_x", "\\U+D83Dx"},
                                         WorkbookStringCase{"NotAnEscape", "_x12_ and _xZZZZ_", "_x12_ and _xZZZZ_"},
                                         WorkbookStringCase{"Utf8AsUsual", "\xC3\xA9_x0041_", "\\U+00E9A"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* name;
    double value;
    const char* text;
    friend void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.name; }
};

class NumberCellText : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberCellText, IsPrintfFifteenG) { EXPECT_EQ(numberCellText(GetParam().value), GetParam().text); }

// 0.1 + 0.2 is really 0.30000000000000004, which 15 digits round to 0.3. The G form turns to an
// exponent below 1E-04, or once the exponent reaches 15: fifteen digits stay plain, while sixteen
// give E+15 and lose the last one to rounding.
INSTANTIATE_TEST_SUITE_P(Cases, NumberCellText,
                         testing::Values(NumberCase{"SumOfTenths", 0.1 + 0.2, "0.3"},
                                         NumberCase{"Small", 1E-5, "1E-05"}, NumberCase{"Whole", 150, "150"},
                                         NumberCase{"Negative", -2.5, "-2.5"},
                                         NumberCase{"FifteenDigits", 123456789012345.0, "123456789012345"},
                                         NumberCase{"SixteenDigits", 1234567890123456.0, "1.23456789012346E+15"},
                                         NumberCase{"Third", 1.0 / 3, "0.333333333333333"},
                                         NumberCase{"Large", 1E300, "1E+300"}, NumberCase{"Zero", 0, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CellNumber, TakesWholeDecimalNumbersOnly) {
    // Seventeen digits are enough to name the very same double, so exact comparison is right here.
    EXPECT_EQ(cellNumber("0.30000000000000004"), 0.1 + 0.2);
    EXPECT_EQ(cellNumber(" 1E-5 "), 1E-5);
    EXPECT_EQ(cellNumber("+7"), 7.0);
    EXPECT_EQ(cellNumber("-.5"), -0.5);
    // A plain strtod would accept inf, nan and 0x10, and stop quietly before the comma or the x.
    // The whole text must be a decimal number within the range of a double: 1E400 overflows and is
    // refused.
    for (const char* notANumber : {"", " ", "abc", "1,5", "1.5x", "inf", "nan", "1E400", "+-1", "0x10", "++1"})
        EXPECT_FALSE(cellNumber(notANumber).has_value()) << notANumber;
}

}  // namespace
