/*
 * Checks the CSV reader from raw bytes to grid cells. A case passes its bytes through
 * readSourceBytes, and the grid is compared as a list of entries such as A1=text, with the column
 * widths where a case names them. The groups cover quoting, the choice of delimiter, encodings,
 * line ends and widths. Further tests count cells that fall outside the grid and check the number
 * and wording of errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheets/CsvReader.h"
#include "sheets/SourceTestSupport.h"

namespace {

struct CsvCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> cells;
    // Left empty, the widths are not compared.
    std::string widths = "";
    // Without a value the reader picks the delimiter from the bytes.
    std::optional<char> delimiter = std::nullopt;
    friend void PrintTo(const CsvCase& c, std::ostream* out) { *out << c.name; }
};

class CsvReading : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvReading, GivesTheCells) {
    const CsvCase& c = GetParam();
    const SourceRead read = readSourceBytes(c.bytes, SourceFormat::csv, SourceOptions{"", c.delimiter});
    // ASSERT, because the lines below use the grid and would mean nothing after an error.
    ASSERT_FALSE(read.error) << read.error->detail;
    EXPECT_EQ(gridCells(*read.grid), c.cells);
    if (!c.widths.empty()) {
        EXPECT_EQ(gridWidths(*read.grid), c.widths);
    }
    EXPECT_EQ(read.outside, 0);
}

using Cells = std::vector<std::string>;

// Empty fields and lines make no cell but still move the position: after a line of commas and a
// blank line, the d behind an empty quoted field lands in B4. A quote opens quoting only at the
// start of a field; later in an unquoted one it is an ordinary character.
INSTANTIATE_TEST_SUITE_P(
    Quoting, CsvReading,
    testing::Values(CsvCase{"Plain", "a,b,c\r\n1,2,3\r\n", Cells{"A1=a", "B1=b", "C1=c", "A2=1", "B2=2", "C2=3"},
                            "A9 B9 C9"},
                    CsvCase{"QuotedDelimiterQuoteAndLineBreak", "\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\nx",
                            Cells{"A1=a,b", "B1=say \"hi\"", "C1=two lines", "A2=x"}},
                    CsvCase{"EmptyFieldsAndLinesAreNoCells", "a,,c\n,,\n\n\"\",d", Cells{"A1=a", "C1=c", "B4=d"}},
                    CsvCase{"BlanksStay", " a , b ", Cells{"A1= a ", "B1= b "}},
                    CsvCase{"TextAfterTheClosingQuoteJoins", "\"a\"b,c", Cells{"A1=ab", "B1=c"}},
                    CsvCase{"QuoteInsideAnUnquotedField", "a\"b,c\"", Cells{"A1=a\"b", "B1=c\""}},
                    CsvCase{"EmptyFile", "", Cells{}}, CsvCase{"OnlyLineEnds", "\r\n\r\n", Cells{}}),
    [](const auto& info) { return std::string(info.param.name); });

// The most frequent of comma, semicolon and tab in the first line wins, and ties go in that order.
// a;b,c;d has two semicolons to one comma. Quoted text is not counted, and a line break inside
// quotes does not end the first line. A delimiter given in the options overrides the count.
INSTANTIATE_TEST_SUITE_P(
    Delimiters, CsvReading,
    testing::Values(CsvCase{"SemicolonMostOften", "a;b,c;d\n1,5;2", Cells{"A1=a", "B1=b,c", "C1=d", "A2=1,5", "B2=2"}},
                    CsvCase{"TabMostOften", "a\tb\tc,d", Cells{"A1=a", "B1=b", "C1=c,d"}},
                    CsvCase{"TieGoesToComma", "a,b;c", Cells{"A1=a", "B1=b;c"}},
                    CsvCase{"TieOfSemicolonAndTabGoesToSemicolon", "a;b\tc", Cells{"A1=a", "B1=b c"}},
                    CsvCase{"QuotedDelimitersDoNotCount", "\"a;b;c\",d\n", Cells{"A1=a;b;c", "B1=d"}},
                    CsvCase{"OnlyTheFirstLineCounts", "a,b\nc;d;e;f", Cells{"A1=a", "B1=b", "A2=c;d;e;f"}},
                    CsvCase{"FirstLineEndsOutsideQuotes", "\"x\n;;;\",a,b\n", Cells{"A1=x ;;;", "B1=a", "C1=b"}},
                    CsvCase{"GivenDelimiter", "a|b,c;d", Cells{"A1=a", "B1=b,c;d"}, "", '|'},
                    CsvCase{"GivenComma", "a;b;c,d", Cells{"A1=a;b;c", "B1=d"}, "", ','}),
    [](const auto& info) { return std::string(info.param.name); });

// The encoding is settled once for the whole file: the lone E9 on the second line turns the C3 A9
// before it into two characters instead of one. With A9 as delimiter, C3 A9 C3 A9 splits into two
// fields of C3 and an empty third.
INSTANTIATE_TEST_SUITE_P(
    Encodings, CsvReading,
    testing::Values(CsvCase{"Utf8", "caf\xC3\xA9,\xE2\x82\xAC", Cells{"A1=caf\\U+00E9", "B1=\\U+20AC"}},
                    CsvCase{"Utf8WithMark",
                            "\xEF\xBB\xBF"
                            "a,b",
                            Cells{"A1=a", "B1=b"}},
                    CsvCase{"OnlyTheMark", "\xEF\xBB\xBF", Cells{}},
                    CsvCase{"Windows1252", "caf\xE9,\x80,\x9F", Cells{"A1=caf\\U+00E9", "B1=\\U+20AC", "C1=\\U+0178"}},
                    // One byte that is not UTF-8 makes the whole file Windows-1252.
                    CsvCase{"OneBadByteDecidesForTheFile", "\xC3\xA9\n\xE9",
                            Cells{"A1=\\U+00C3\\U+00A9", "A2=\\U+00E9"}},
                    CsvCase{"CutSequenceAtTheEnd", "ok,\xC3", Cells{"A1=ok", "B1=\\U+00C3"}},
                    // Valid UTF-8 (two letters e with acute), but a delimiter beyond ASCII cuts
                    // characters apart: its bytes are read as Windows-1252.
                    CsvCase{"DelimiterBeyondAscii", "\xC3\xA9\xC3\xA9", Cells{"A1=\\U+00C3", "B1=\\U+00C3"}, "", '\xA9'},
                    CsvCase{"AboveTheBasicPlane", "\xF0\x9F\x98\x80", Cells{"A1=\\U+D83D\\U+DE00"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A carriage return alone ends a line, so two in a row leave row 2 empty and put c in A3. Inside
// quotes each kind of line end becomes one blank.
INSTANTIATE_TEST_SUITE_P(LineEnds, CsvReading,
                         testing::Values(CsvCase{"Mixed", "a\rb\nc\r\nd", Cells{"A1=a", "A2=b", "A3=c", "A4=d"}},
                                         CsvCase{"CarriageReturnsOnly", "a,b\r\rc", Cells{"A1=a", "B1=b", "A3=c"}},
                                         CsvCase{"LineEndsInsideQuotes", "\"a\rb\nc\r\nd\"", Cells{"A1=a b c d"}},
                                         CsvCase{"TabInAField", "\"a\tb\"", Cells{"A1=a b"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A column is as wide as its longest text but at least 9, and a column without cells is not
// listed. 10000000000 has 11 digits, hence B11.
INSTANTIATE_TEST_SUITE_P(
    Widths, CsvReading,
    testing::Values(
        // Characters, not bytes or escapes: Café au lait is 12; a line break in quotes is one.
        CsvCase{"LongestTextInCharacters", "Item,Qty\nCaf\xC3\xA9 au lait,3\n\"two\nlines\",10000000000",
                Cells{"A1=Item", "B1=Qty", "A2=Caf\\U+00E9 au lait", "B2=3", "A3=two lines", "B3=10000000000"},
                "A12 B11"},
        CsvCase{"AtLeastNine", "a,,b", Cells{"A1=a", "C1=b"}, "A9 C9"},
        CsvCase{"CutTextCountsWhatIsDrawn", std::string(300, 'x'), Cells{"A1=" + std::string(254, 'x')}, "A254"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReading, CountsTheCellsBeyondTheGrid) {
    std::string bytes;
    for (int row = 1; row <= 150; ++row) {
        // Only odd columns are filled. Of each row's 31 cells, columns 1 to 59 give the 30 that
        // are kept, and column 61 is outside.
        for (int column = 1; column <= 62; ++column)
            bytes += (column > 1 ? "," : "") + std::string(column % 2 ? "x" : "");
        bytes += "\n";
    }
    const SourceRead read = readSourceBytes(bytes, SourceFormat::csv);
    ASSERT_FALSE(read.error);
    // 31 filled columns a row (A, C, ... BJ): BJ (62) is beyond BH in every row, all of them beyond row 100.
    EXPECT_EQ(read.outside, 100 * 1 + 50 * 31);
    EXPECT_EQ(read.grid->maxRow(), 100);
    // Column 60 belongs to the grid but is empty, so the last used column is 59.
    EXPECT_EQ(read.grid->maxColumn(), 59);
    EXPECT_EQ(read.grid->cellCount(), 100 * 30);
}

struct CsvFailure {
    const char* name;
    std::string bytes;
    int number;
    std::string detail;
    std::optional<char> delimiter = std::nullopt;
    friend void PrintTo(const CsvFailure& c, std::ostream* out) { *out << c.name; }
};

class CsvRefusing : public testing::TestWithParam<CsvFailure> {};

TEST_P(CsvRefusing, SaysWhatIsWrong) {
    const CsvFailure& c = GetParam();
    const SourceRead read = readSourceBytes(c.bytes, SourceFormat::csv, SourceOptions{"", c.delimiter});
    // ASSERT, since the error is dereferenced next.
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->number, c.number);
    EXPECT_EQ(read.error->detail, c.detail);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvRefusing,
    testing::Values(
        CsvFailure{"NulByte", std::string("a\nb\r\nc\0d", 8), 13, "a NUL byte on line 3"},
        CsvFailure{"NulByteAfterLinesInQuotes", std::string("\"a\r\nb\rc\"\n\0", 11), 13, "a NUL byte on line 4"},
        CsvFailure{"QuoteNeverClosed", "a\n\"b\nc", 13, "the quote opened on line 2 is never closed"},
        CsvFailure{"Utf16",
                   "\xFF\xFE"
                   "a\0",
                   13, "UTF-16 text; save it as UTF-8"},
        CsvFailure{"QuoteAsDelimiter", "a", 5, "a delimiter cannot be a double quote, a line end or a NUL byte", '"'},
        CsvFailure{"LineEndAsDelimiter", "a", 5, "a delimiter cannot be a double quote, a line end or a NUL byte",
                   '\n'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvDelimiterOf, LooksAtTheFirstMebibyteOnly) {
    std::string bytes(1 << 20, 'x');
    bytes += ";;;,";
    // The delimiters start just past the first 1048576 bytes, so none is counted and the comma
    // wins the tie, although semicolons lead three to one further on. Below, a single semicolon
    // near the start is enough to decide.
    EXPECT_EQ(csvDelimiterOf(bytes), ',');
    EXPECT_EQ(csvDelimiterOf("a;b" + bytes), ';');
}

}  // namespace
