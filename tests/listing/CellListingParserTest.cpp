#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "listing/CellListingParser.h"
#include "services/NumberText.h"

namespace {

// The factor of the built-in half scale: the single nearest to 100 / (81 * 24).
const float u = static_cast<float>(100.0 / (81 * 24));

// The single nearest to u times a number of characters (exact in double first).
float widthOf(int chars) { return static_cast<float>(static_cast<double>(u) * chars); }

struct LineCase {
    std::string_view line;
    bool isCell;
    int row;
    int column;
    int chars;
    std::string_view text;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << '"' << c.line << '"'; }

constexpr LineCase noCell(std::string_view line) { return LineCase{line, false, 0, 0, 0, ""}; }

class ListingLine : public testing::TestWithParam<LineCase> {};

TEST_P(ListingLine, DecodesAsListed) {
    const LineCase& expected = GetParam();
    const std::optional<ListedCell> cell = parseListingLine(expected.line, u);
    ASSERT_EQ(cell.has_value(), expected.isCell);
    if (!cell) return;
    EXPECT_EQ(cell->row, expected.row);
    EXPECT_EQ(cell->column, expected.column);
    EXPECT_EQ(cell->columnWidth, widthOf(expected.chars));
    EXPECT_EQ(cell->text, expected.text);
}

using namespace std::string_view_literals;

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ListingLine,
    testing::Values(
        LineCase{"A1: 'Sales", true, 1, 1, 9, "Sales"},
        LineCase{"B3: [W12] ^Qty", true, 3, 2, 12, "Qty"},
        LineCase{"C4: [W8] 150", true, 4, 3, 8, "150"},
        LineCase{"AB12: [W20] 'Total  ", true, 12, 28, 20, "Total  "},
        // Moved by the spreadsheet numbering of two letters: BA was 28, on AB's place.
        LineCase{"BA12: 'x", true, 12, 53, 9, "x"},
        LineCase{"D7: [W0] 'x", true, 7, 4, 9, "x"},
        LineCase{"E2: '", true, 2, 5, 9, ""},
        // The prefix stands in the separator's place and goes with it.
        LineCase{"F5: [W12]'Net", true, 5, 6, 12, "Net"},
        // The first character after the "]" is the separator.
        LineCase{"F5: [W12]Net", true, 5, 6, 12, "et"},
        LineCase{"A100: 'x", true, 100, 1, 9, "x"},
        LineCase{"G3: \"Jan", true, 3, 7, 9, "Jan"},
        LineCase{"G3: 'Jan", true, 3, 7, 9, "Jan"},
        // Nothing after the text start is scanned.
        LineCase{"H2: 'a [W30] b] 'c", true, 2, 8, 9, "a [W30] b] 'c"},
        LineCase{"H3: [W15] ^[x] y", true, 3, 8, 15, "[x] y"},
        // The column letters, one or two capitals.
        LineCase{"B1: 'x", true, 1, 2, 9, "x"},
        LineCase{"Z1: 'x", true, 1, 26, 9, "x"},
        LineCase{"AA1: 'x", true, 1, 27, 9, "x"},
        LineCase{"AZ1: 'x", true, 1, 52, 9, "x"},
        // Moved: BB was 29, BZ 53, IA 35, IV 56, IZ 60, ZZ 77. Beyond BH the grid
        // has no place, and the width of such a cell is not read (0).
        LineCase{"BB1: 'x", true, 1, 54, 9, "x"},
        LineCase{"BZ1: 'x", true, 1, 78, 0, "x"},
        LineCase{"IA1: 'x", true, 1, 235, 0, "x"},
        LineCase{"IV1: 'x", true, 1, 256, 0, "x"},
        LineCase{"IZ1: 'x", true, 1, 260, 0, "x"},
        LineCase{"ZZ1: 'x", true, 1, 702, 0, "x"},
        LineCase{"BH7: 'x", true, 7, 60, 9, "x"},
        // Moved: a small letter or a blank before the digit was column 33 or -32; now no address.
        noCell("a1: 'x"),
        noCell(" 1: 'x"),
        // Moved: a character two before the digit with a code above "A" joined as a first
        // letter; now a line is a cell only when it begins with its address.
        noCell("_A1: 'x"),
        noCell("aB1: 'x"),
        // Moved: the row was read from three characters, 123 here.
        LineCase{"A1234: 'x", true, 1234, 1, 0, "x"}));

INSTANTIATE_TEST_SUITE_P(
    NoAddress, ListingLine,
    testing::Values(noCell("Page 1"), noCell("      "), noCell("1: 'x"), noCell("- 2 -"), noCell("Sales report"),
                    // No digit 1 to 9 begins a row 0.
                    noCell("A0: 'x"), noCell("A0: 150"),
                    // A width attribute of a line without an address is not read.
                    noCell("header [W 1E40] of page"),
                    // The first digit lies beyond the text start.
                    noCell("'A1"), noCell("x] A1: 'y"),
                    // A line that does not begin with an address holds no cell, whatever digits
                    // and capitals stand further on: these were cells Q3 and W12.
                    noCell("Page header: Q3 SALES"), noCell("A0: [W12] 'zero"), noCell("Totals for B7: 150"),
                    noCell("\tA1: 'x"), noCell("A1 : 'x"), noCell("A1E2: 'x"), noCell("A1"), noCell("A01: 'x"),
                    // One or two capitals only, for the address and for a sheet prefix.
                    noCell("AAA1: 'x"), noCell("XAB1: 'x"), noCell("ABC:A1: 'x"), noCell("A:B:C3: 'x"),
                    noCell(":A1: 'x")));

INSTANTIATE_TEST_SUITE_P(
    Addresses, ListingLine,
    testing::Values(
        // The left margin of a formatted print file.
        LineCase{"     A1: 'Sales", true, 1, 1, 9, "Sales"},
        LineCase{"   B3: [W12] ^Qty", true, 3, 2, 12, "Qty"},
        // The whole run of digits is the row.
        LineCase{"A1001: 'x", true, 1001, 1, 0, "x"},
        LineCase{"A99999999999999999999: 'x", true, 1000000, 1, 0, "x"},
        // A sheet prefix is passed over.
        LineCase{"A:B1:(C2) U [W15] 6500", true, 1, 2, 15, "6500"},
        LineCase{"A:B3: 'x", true, 3, 2, 9, "x"},
        LineCase{"  AB:C3: 'x", true, 3, 3, 9, "x"},
        LineCase{"A1:'x", true, 1, 1, 9, "x"},
        LineCase{"JZ1: 'x", true, 1, 286, 0, "x"},
        // A width out of range on a cell outside the grid is not read.
        LineCase{"JZ1: [W1E40] 'far", true, 1, 286, 0, "far"},
        LineCase{"A101: [W20] 'x", true, 101, 1, 0, "x"}));

INSTANTIATE_TEST_SUITE_P(
    WithoutTextStart, ListingLine,
    testing::Values(
        LineCase{"C4: 150", true, 4, 3, 9, "150"},
        LineCase{"C4: 150  ", true, 4, 3, 9, "150  "},
        LineCase{"D4: (C2) +B4*C4", true, 4, 4, 9, "+B4*C4"},
        LineCase{"B3: (C2) U 150", true, 3, 2, 9, "150"},
        LineCase{"B3: PR (F2) 12.5", true, 3, 2, 9, "12.5"},
        LineCase{"E1: @SUM(A1..A5)", true, 1, 5, 9, "@SUM(A1..A5)"},
        LineCase{"A1: (F2) 1", true, 1, 1, 9, "1"},
        LineCase{"A1: (C0) 1", true, 1, 1, 9, "1"},
        LineCase{"A1: (,2) 1", true, 1, 1, 9, "1"},
        LineCase{"A1: (P1) 1", true, 1, 1, 9, "1"},
        LineCase{"A1: (S3) 1", true, 1, 1, 9, "1"},
        LineCase{"A1: (F15) 1", true, 1, 1, 9, "1"},
        LineCase{"A1: (+) 1", true, 1, 1, 9, "1"},
        LineCase{"A1: (G) 1", true, 1, 1, 9, "1"},
        LineCase{"A1: (D4) 1", true, 1, 1, 9, "1"},
        LineCase{"A1: (T) +A2>0", true, 1, 1, 9, "+A2>0"},
        LineCase{"A1: (H) 1", true, 1, 1, 9, "1"},
        // A formula that begins with a parenthesis keeps it.
        LineCase{"A1: (C2)*2", true, 1, 1, 9, "(C2)*2"},
        LineCase{"A1: (B1+C1)/2", true, 1, 1, 9, "(B1+C1)/2"},
        LineCase{"A1: (C2)", true, 1, 1, 9, "(C2)"},
        LineCase{"A1: U", true, 1, 1, 9, "U"},
        LineCase{"A1: Up", true, 1, 1, 9, "Up"},
        LineCase{"A1:", true, 1, 1, 9, ""},
        // A width attribute without its "]" still gives the width.
        LineCase{"A1: [W12 150", true, 1, 1, 12, "[W12 150"}));

INSTANTIATE_TEST_SUITE_P(
    WidthAttribute, ListingLine,
    testing::Values(
        // The last "[" before the scan ends decides.
        LineCase{"A1: [W12 [W15] 'x", true, 1, 1, 15, "x"},
        LineCase{"A1: [W15 [W0] 'x", true, 1, 1, 9, "x"},
        LineCase{"A1: [W 12] 'x", true, 1, 1, 12, "x"},
        LineCase{"A1: [X7] 'x", true, 1, 1, 7, "x"},
        LineCase{"A1: [W] 'x", true, 1, 1, 9, "x"},
        // A final "]" gives the empty text, a final "[" reads no width.
        LineCase{"A1: [W12]", true, 1, 1, 12, ""},
        LineCase{"A1: [W12] ", true, 1, 1, 12, ""},
        LineCase{"A1: 150 [", true, 1, 1, 9, "150 ["},
        LineCase{"A1: [W", true, 1, 1, 9, "[W"}));

TEST(ListingLineText, IsKeptByteForByte) {
    const std::string line("A1: '\tx\xff\x80\0y  ", 14);
    const std::optional<ListedCell> cell = parseListingLine(line, u);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text, line.substr(5));
}

TEST(ListingLineWidth, BeyondTheSingleRangeIsError6) {
    try {
        parseListingLine("A1: [W1E40] 'x", u);
        FAIL() << "no error";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number, errorNumber::overflow);
        EXPECT_EQ(error.location, Location::listingWidth);
    }
}

// Every short line made of the characters that matter: no fault, and a cell's
// row and column come from its address and its text is the line's tail.
TEST(ListingLineText, AnyShortLineDecodesSoundly) {
    const std::string_view alphabet = "AZa019:[]'^\"W( )U";
    std::string line(4, ' ');
    for (const char a : alphabet) {
        for (const char b : alphabet) {
            for (const char c : alphabet) {
                for (const char d : alphabet) {
                    line = {a, b, c, d};
                    const std::optional<ListedCell> cell = parseListingLine(line, u);
                    if (!cell) continue;
                    ASSERT_GE(cell->row, 1) << line;
                    ASSERT_GE(cell->column, 1) << line;
                    ASSERT_LE(cell->text.size(), line.size()) << line;
                    ASSERT_EQ(cell->text, line.substr(line.size() - cell->text.size())) << line;
                }
            }
        }
    }
}

}  // namespace
