// Number codes against texts a spreadsheet program showed: digits, sections,
// General, text, the codes as workbooks write them; unreadable codes.
// Most expected texts are LibreOffice 7.4's (en-US, cells written "as shown"),
// copied from tests/fixtures/number-formats-libreoffice.csv and
// number-formats-1904-libreoffice.csv, made from the openpyxl workbooks of
// tests/fixtures/number-formats.py. Where Excel shows otherwise, the text is
// Excel's and the row says so; the rest are worked out by hand in their comments.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "sheets/NumberFormat.h"
#include "sheets/NumberFormatTestSupport.h"

namespace {

// LibreOffice's texts, where Excel shows the same.
constexpr NumberCase libreOfficeTexts[] = {
    // Digits, thousands, percent, literal currency, two sections: the examples of the readers' needs.
    {"#,##0.00", 1234.5, "1,234.50"},
    {"#,##0.00", -1234.5, "-1,234.50"},
    {"#,##0.00", 0, "0.00"},
    {"#,##0.00", 1234567.891, "1,234,567.89"},
    {"0%", 0.15, "15%"},
    {"0.00%", 0.1234, "12.34%"},
    {"\"$\"#,##0.00", 12, "$12.00"},
    {"#,##0;(#,##0)", -250, "(250)"},
    {"#,##0;(#,##0)", 250, "250"},
    // Scientific: E+ always signed, E- only below one, ##0 in steps of three, a carry into the exponent.
    {"0.0E+00", 1500000, "1.5E+06"},
    {"0.00E+00", 0.000123, "1.23E-04"},
    {"0.00E-00", 0.000123, "1.23E-04"},
    {"0.00E-00", 12345, "1.23E04"},
    {"##0.0E+0", 12345, "12.3E+3"},
    {"##0.0E+0", 0.00012345, "123.5E-6"},
    {"00.00E+00", 12345, "01.23E+04"},
    {"0.00E+00", 0, "0.00E+00"},
    {"0.00E+00", -1500, "-1.50E+03"},
    {"0.00E+00", 9.999, "1.00E+01"},
    {"0.00E+00", 1e+100, "1.00E+100"},
    // Fractions: the closest with the digits given, a fixed denominator, improper without a whole part;
    // blanks for a whole number.
    {"# ?/?", 3.25, "3 1/4"},
    {"# ?/?", 0.25, " 1/4"},
    {"# ?/?", 3, "3    "},
    {"# ?/?", 0, "0    "},
    {"# ?/?", -3.25, "-3 1/4"},
    {"# ?\?/?\?", 3.14159, "3 14/99"},
    {"# ?\?/?\?", 0.3333333, "  1/3 "},
    {"?/8", 0.3, "2/8"},
    {"# ?/8", 2.5, "2 4/8"},
    {"?/?", 2.5, "5/2"},
    {"?\?/?\?", 0.7, " 7/10"},
    {"# ?\?\?/?\?\?", 3.14159265, "3  16/113"},
    {"# ?\?/100", 1.23, "1 23/100"},
    {"# ?/?", 2.96, "3    "},
    // Rounding half away from zero on the 15 decimal digits kept; no -0; 0 # ? placeholders.
    {"0.00", 0.125, "0.13"},
    {"0.00", 2.675, "2.68"},
    {"0.00", 1.005, "1.01"},
    {"0.00", -0.125, "-0.13"},
    {"0", 0.5, "1"},
    {"0", 1.5, "2"},
    {"0", 2.5, "3"},
    {"0", -0.5, "-1"},
    {"0", -0.4, "0"},
    {"0.0", -0.04, "0.0"},
    {"0.00", 0.30000000000000004, "0.30"},
    {"#", 0, ""},
    {"#.##", 0.5, ".5"},
    {"0.##", 1.5, "1.5"},
    {"0.?\?", 1.5, "1.5 "},
    {"?\?\?.?\?\?", 12.5, " 12.5  "},
    // Zeros padded, thousands scaled by trailing commas, digits past 15 as zeros, digits without
    // placeholders, literal digits between.
    {"000", 7, "007"},
    {"00000", 123, "00123"},
    {"#,##0", 999.5, "1,000"},
    {"#,##0,", 1234567, "1,235"},
    {"#,##0,,", 1234567890, "1,235"},
    {"#.0000,,", 1234567, "1.2346"},
    {"0.0,", 1234, "1.2"},
    {"#,##0,\"K\"", 12345, "12K"},
    {"0", 1e+20, "100000000000000000000"},
    {"#,##0", 1000000000000000.0, "1,000,000,000,000,000"},
    {"0.00", 123456789012345678.0, "123456789012346000.00"},
    {".00", 12.5, "12.50"},
    {"(###) ###-####", 5551234567, "(555) 123-4567"},
    {"000-00-0000", 123456789, "123-45-6789"},
    // Sections and conditions; colours dropped; an empty section shows nothing; the second shows no minus.
    {"0;-0;\"zero\"", 0, "zero"},
    {"0;\"neg \"0;\"zero\";\"text \"@", -5, "neg 5"},
    {"\"pos\";\"neg\";\"zero\"", 5, "pos"},
    {"\"pos\";\"neg\";\"zero\"", -5, "neg"},
    {"\"pos\";\"neg\";\"zero\"", 0, "zero"},
    {"0;;", -5, ""},
    {"0;;", 0, ""},
    {"0.00;[Red]-0.00", -3, "-3.00"},
    {"[Red]0.00", 3, "3.00"},
    {"[Color10]0", 3, "3"},
    {"[Blue]0;[Red]-0", -3, "-3"},
    {"[>=1000]#,##0,\"K\";0", 1500, "2K"},
    {"[>=1000]#,##0,\"K\";0", 999, "999"},
    {"[<-25]General;[>25]General;General", -30, "-30"},
    {"[<-25]General;[>25]General;General", 30, "30"},
    {"[<=100]\"small\";\"big\"", 50, "small"},
    {"[<=100]\"small\";\"big\"", 150, "big"},
    {"[>100]0;[<-100]0;\"mid\"", 5, "mid"},
    {"[>100]0;[<-100]0;\"mid\"", -500, "500"},
    // Escapes, blanks as wide as a character (one blank), fills dropped, quoted text, currency and locale tags.
    {"\\$0", 5, "$5"},
    {"0_)", 5, "5 "},
    {"_(0_)", 5, " 5 "},
    {"0*x", 5, "5"},
    {"**0", 5, "5"},
    {"\"abc\"", 5, "abc"},
    {"\"abc\"", -5, "abc"},
    {"0 \"m²\"", 5, "5 m²"},
    {"[$€-407] #,##0.00", 1234.5, "€ 1,234.50"},
    {"#,##0.00 [$€-407]", 1234.5, "1,234.50 €"},
    {"[$$-409]#,##0.00", 1234.5, "$1,234.50"},
    {"[$-409]#,##0.00", 1234.5, "1,234.50"},
    {"[$-409]#,##0.00", -1234.5, "-1,234.50"},
    // The accounting and currency codes of the built-in list.
    {"_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)", 1234.5, " 1,235 "},
    {"_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)", -1234.5, " (1,235)"},
    {"_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)", 0, " - "},
    {"_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)", 1234.5, " $1,235 "},
    {"_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"?\?_);_(@_)", 1234.5, " 1,234.50 "},
    {"_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"?\?_);_(@_)", 0, " -   "},
    {"_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"?\?_);_(@_)", -1234.5, " $(1,234.50)"},
    {"\"$\"#,##0_);\\(\"$\"#,##0\\)", -1234.5, "($1,235)"},
    {"\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)", 1234.5, "$1,234.50 "},
    {"#,##0 ;(#,##0)", 1234.5, "1,235 "},
    {"#,##0.00;(#,##0.00)", -1234.5, "(1,234.50)"},
    // General where Excel shows the same; its 11-character cases are with Excel's texts below.
    {"General", 1234.5, "1234.5"},
    {"General", 0.30000000000000004, "0.3"},
    {"General", 99999999999, "99999999999"},
    {"General", -1.5, "-1.5"},
    {"General", 1e-20, "1E-20"},
    {"General", 0.0001, "0.0001"},
    {"\"x\"General", 5, "x5"},
    {"General", 0, "0"},
    // More fractions: a negative one, zero without a whole part, thousands, a blank fixed denominator.
    {"# ?/?", -0.25, "- 1/4"},
    {"?/?", 0, "0/1"},
    {"0 ?/?", 0.5, "0 1/2"},
    {"#,### ?/?", 1234.5, "1,234 1/2"},
    {"# ?/4", 3, "3   "},
    // More sections: a second without a condition takes the rest without its minus; sections of tags alone
    // show nothing.
    {"[>=100]0;0", -5, "5"},
    {"[Red][<=100];[Blue][>100]", 50, ""},
    {"[Red][<=100];[Blue][>100]", 150, ""},
    // More placeholders, scaling, hidden values, scientific, and rounding on the decimal digits.
    {"#,###", 0, ""},
    {"0.0%", -0.0001, "0.0%"},
    {"0.0,,\"M\"", 12345678, "12.3M"},
    {";;;", 5, ""},
    {"0;-0;;@", 0, ""},
    {"0.00E+0", 12345, "1.23E+4"},
    {"0.0E+00", 1e-05, "1.0E-05"},
    {"#", 0.4, ""},
    {"?", 5, "5"},
    {"0.000", 1.0005, "1.001"},
    {"0.0", 0.05, "0.1"},
    {"0.0", 0.15, "0.2"},
    {"0.0", 0.25, "0.3"},
    {"0.0", 0.35, "0.4"},
    {"0.00", 1234567.125, "1234567.13"},
    {"#,##0.00_);(#,##0.00)", -5, "(5.00)"},
    {"0.00_-", 5, "5.00 "},
    {"0%", -0.001, "0%"},
    {"#,##0.00;-#,##0.00;\"-\"", 0, "-"},
    {"0.0;(0.0)", -0.01, "(0.0)"},
    {"0 \"kg\"", -3, "-3 kg"},
    // Codes as LibreOffice and Excel write them: capitals, escaped blanks, a condition on a phone number,
    // text in the date, booleans shown by sections.
    {"YYYY-MM-DD HH:MM:SS", 45000.37881944444, "2023-03-15 09:05:30"},
    {"[HH]:MM:SS", 1.25, "30:00:00"},
    {"MM/DD/YY", 45000.37881944444, "03/15/23"},
    {"0.00E+000", 12345, "1.23E+004"},
    {"#,##0.00\\ [$€-407];[RED]-#,##0.00\\ [$€-407]", -1234.5, "-1,234.50 €"},
    {"0.00_ ;[Red]\\-0.00\\ ", -5, "-5.00 "},
    {"0.00_ ;[Red]\\-0.00\\ ", 5, "5.00 "},
    {"[<=9999999]###-####;(###) ###-####", 5551234, "555-1234"},
    {"[<=9999999]###-####;(###) ###-####", 2125551234, "(212) 555-1234"},
    {"00000-0000", 123456789, "12345-6789"},
    {"yyyy\"年\"m\"月\"d\"日\"", 45000.37881944444, "2023年3月15日"},
    {"mmmmm-yy", 45000.37881944444, "M-23"},
    {"# ?/2", 1.6, "1 1/2"},
    {"[mm]:ss.00", 0.0012345, "01:46.66"},
    {"\"TRUE\";\"TRUE\";\"FALSE\"", 0, "FALSE"},
    {"\"TRUE\";\"TRUE\";\"FALSE\"", 1, "TRUE"},
    {"[$-409]mmmm d, yyyy;@", 45000.37881944444, "March 15, 2023"},
    {"dd/mm/yyyy\\ hh:mm", 45000.37881944444, "15/03/2023 09:05"},
    {"#,##0.00\\ \"€\"", 1234.5, "1,234.50 €"},
};

TEST(NumberFormat, ShowsWhatLibreOfficeShows) {
    for (const NumberCase& c : libreOfficeTexts) expectShown(c, DateSystem::from1900);
}

// Where Excel and LibreOffice differ: Excel's text; LibreOffice's in the comment.
constexpr NumberCase excelTexts[] = {
    // A decimal point stays when no digit follows it (LibreOffice: "1", "0").
    {"#0.#", 1, "1."},
    {"0.##", 0, "0."},
    // A section chosen by a condition, other than the second, keeps the minus (LibreOffice: "1").
    {"[<-25]General;[>25]General;General", -1, "-1"},
    // General shows at most 11 characters; LibreOffice up to 15 significant digits
    // ("123456789012", "0.333333333333333", "0.0123456789", "0.0000123456789",
    // "4294967296.5", "0.666666666666667", "123456.7890123"), 1E+020 and 0.00001.
    {"General", 123456789012, "1.23457E+11"},
    {"General", 0.3333333333333333, "0.333333333"},
    {"General", 0.0123456789, "0.012345679"},
    {"General", 1.23456789e-05, "1.23457E-05"},
    {"General", 4294967296.5, "4294967297"},
    {"General", 0.6666666666666666, "0.666666667"},
    {"General", 123456.7890123, "123456.789"},
    {"General", 1e+20, "1E+20"},
    {"General", 1e-05, "1E-05"},
};

TEST(NumberFormat, ShowsWhatExcelShowsWhereLibreOfficeDiffers) {
    for (const NumberCase& c : excelTexts) expectShown(c, DateSystem::from1900);
}

// Worked out by hand: codes beyond reading give General, for the caller to warn about.
constexpr auto from1900 = DateSystem::from1900;
constexpr auto unreadable = ShownValue::Problem::unreadableCode;
constexpr auto none = ShownValue::Problem::none;

constexpr ProblemCase codeCases[] = {
    {"\"abc", 5.5, from1900, "5.5", unreadable},
    {"[Red0.00", 5.5, from1900, "5.5", unreadable},
    {"[Purple]0.00", 5.5, from1900, "5.5", unreadable},
    {"[Color57]0", 5.5, from1900, "5.5", unreadable},
    {"[<x]0", 5.5, from1900, "5.5", unreadable},
    {"0;0;0;@;0", 5.5, from1900, "5.5", unreadable},
    {"0\\", 5.5, from1900, "5.5", unreadable},
    {"0_", 5.5, from1900, "5.5", unreadable},
    {"ss.0000", 5.5, from1900, "5.5", unreadable},
    {"d-mmm General", 5.5, from1900, "5.5", unreadable},
    // Readable: an empty code is General; [$-409] alone is a section of tags,
    // which shows nothing (as [Red][<=100] above); @ alone takes no numbers; a
    // comparison with blanks; Color1 to Color56.
    {"", 5.5, from1900, "5.5", none},
    {"[$-409]", -5.5, from1900, "", none},
    {"@", 5.5, from1900, "5.5", none},
    {"[< 0]\"neg\";0", -2, from1900, "neg", none},
    {"[Color56]0", 5.5, from1900, "6", none},
};

TEST(NumberFormat, TellsOfCodesItCannotRead) {
    for (const ProblemCase& c : codeCases) expectProblem(c);
}

// By hand: -0.001 and -0.0 show no minus; General of -1/3 has the sign and 11
// characters after it; 99999999999.5 rounds to 12 digits, so scientific; a
// mantissa of 9.999995 carries to 1E+100; 0.00009999999999 rounds to 0.0001 in
// scientific; half a second shown to the second rounds up.
constexpr NumberCase handCases[] = {
    {"#,##0.00", -0.001, "0.00"},
    {"0.00", -0.0, "0.00"},
    {"General", -0.0, "0"},
    {"General", -1.0 / 3, "-0.333333333"},
    {"General", 99999999999.5, "1E+11"},
    {"General", 9.999995e99, "1E+100"},
    {"General", 1.5e-300, "1.5E-300"},
    {"General", 0.00009999999999, "1E-04"},
    {"h:mm:ss", 0.5 / 86400, "0:00:01"},
    {"0.0E+0", 1.7976931348623157e308, "1.8E+308"},
    {"0.00E+00", 4.9406564584124654e-324, "4.94E-324"},
};

TEST(NumberFormat, ShowsHandWorkedCases) {
    for (const NumberCase& c : handCases) expectShown(c, DateSystem::from1900);
}

struct TextCase {
    std::string_view code;
    std::string_view text;
    std::string_view shown;
};

// LibreOffice's texts of the fixture's text cells; the last by hand: an
// unreadable code leaves the text as it is.
constexpr TextCase textCases[] = {
    {"_(@_)", "abc", " abc "},
    {"\"x\"@", "abc", "xabc"},
    {"@", "abc", "abc"},
    {"0;0;0;\"t:\"@", "abc", "t:abc"},
    {"0.00", "abc", "abc"},
    {"_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)", "abc", " abc "},
    {"@ @", "ab", "ab ab"},
    {"\"a\"@\"b\"", "x", "axb"},
    {"0;0;0", "x", "x"},
    {"@;\"never\"", "x", "x"},
    {"\"abc", "abc", "abc"},
};

TEST(NumberFormat, ShowsTextThroughTheTextSection) {
    for (const TextCase& c : textCases) EXPECT_EQ(showText(c.text, c.code), c.shown) << "code " << c.code;
}

TEST(NumberFormat, ReadsACodeOnceForManyValues) {
    const NumberFormat format("#,##0.00;[Red](#,##0.00);\"nil\";\"[\"@\"]\"");
    const NumberFormat copy = format;
    EXPECT_TRUE(copy.readable());
    EXPECT_EQ(copy.show(1234.5, DateSystem::from1900).text, "1,234.50");
    EXPECT_EQ(copy.show(-1234.5, DateSystem::from1900).text, "(1,234.50)");
    EXPECT_EQ(copy.show(0, DateSystem::from1900).text, "nil");
    EXPECT_EQ(copy.showText("a"), "[a]");
    EXPECT_FALSE(NumberFormat("[Red").readable());
}

// Work and output stay bounded for any code: a code over Excel's 255
// characters is not read; the widest texts a code of 255 can ask for, 85 times
// [s] of 2.5e11 elapsed seconds and 1.8e308 in 254 placeholders, stay within
// maxShownNumberBytes.
TEST(NumberFormat, BoundsWorkAndOutput) {
    const ShownValue zeros = showNumber(1.5, std::string(10000, '0'), DateSystem::from1900);
    EXPECT_EQ(zeros.problem, ShownValue::Problem::unreadableCode);
    EXPECT_EQ(zeros.text, "1.5");

    std::string seconds;
    while (seconds.size() + 3 <= maxFormatCodeBytes) seconds += "[s]";
    const ShownValue elapsed = showNumber(2958465.5, seconds, DateSystem::from1900);
    EXPECT_EQ(elapsed.text, [] {  // 2958465.5 days are 255611419200 seconds
        std::string all;
        for (int i = 0; i < 85; ++i) all += "255611419200";
        return all;
    }());
    EXPECT_LE(elapsed.text.size(), maxShownNumberBytes);

    const ShownValue wide = showNumber(1.7976931348623157e308, std::string(254, '0') + ",", DateSystem::from1900);
    EXPECT_EQ(wide.problem, ShownValue::Problem::none);
    EXPECT_LE(wide.text.size(), maxShownNumberBytes);
}

}  // namespace
