#include "drawing/SheetBoxLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

// Expected segments are drawn out by hand on the small grids below: every
// boundary's run of edges between two breaks is one segment.

// Beside LineSegment, where GoogleTest looks for it.
static void PrintTo(const LineSegment& line, std::ostream* out) {
    *out << "(" << line.x1 << "," << line.y1 << " - " << line.x2 << "," << line.y2 << ")";
}

namespace {

std::vector<LineSegment> sorted(std::vector<LineSegment> lines) {
    std::sort(lines.begin(), lines.end(), [](const LineSegment& a, const LineSegment& b) {
        return std::tie(a.x1, a.y1, a.x2, a.y2) < std::tie(b.x1, b.y1, b.x2, b.y2);
    });
    return lines;
}

struct BoxCase {
    const char* name;
    std::vector<double> columnEdges;
    std::vector<double> rowEdges;
    std::vector<CellRange> merges;
    std::vector<CellSides> sides;  // empty: every cell boxed
    std::vector<LineSegment> expected;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class BoxLinesTest : public testing::TestWithParam<BoxCase> {};

TEST_P(BoxLinesTest, JoinsEveryRunIntoOneSegment) {
    const BoxCase& c = GetParam();
    const std::vector<LineSegment> lines = c.sides.empty()
        ? boxedTableLines(c.columnEdges, c.rowEdges, c.merges)
        : borderLines(c.columnEdges, c.rowEdges, c.merges, c.sides);
    EXPECT_EQ(sorted(lines), sorted(c.expected));
}

// Four columns 0 | 1 | 2 | 3 | 4 and four rows 4 / 3 / 2 / 1 / 0.
const std::vector<double> fourColumns{0, 1, 2, 3, 4};
const std::vector<double> fourRows{4, 3, 2, 1, 0};
const std::vector<double> threeColumns{0, 1, 2, 3};
const std::vector<double> threeRows{3, 2, 1, 0};
constexpr CellSides none{};
constexpr CellSides all{true, true, true, true};

INSTANTIATE_TEST_SUITE_P(SheetBoxLines, BoxLinesTest, testing::Values(
    // two columns 0 | 2 | 5, three rows: each boundary one segment across the table
    BoxCase{"plainGrid", {0, 2, 5}, {3, 2, 1, 0}, {}, {},
            {{0, 3, 5, 3}, {0, 2, 5, 2}, {0, 1, 5, 1}, {0, 0, 5, 0},
             {0, 3, 0, 0}, {2, 3, 2, 0}, {5, 3, 5, 0}}},
    // rows 1..2 of columns 1..2 merged: y 2 breaks between x 1 and 3, x 2 between y 3 and 1
    BoxCase{"mergeInTheMiddle", fourColumns, fourRows, {{1, 2, 1, 2}}, {},
            {{0, 4, 4, 4}, {0, 3, 4, 3}, {0, 2, 1, 2}, {3, 2, 4, 2}, {0, 1, 4, 1}, {0, 0, 4, 0},
             {0, 4, 0, 0}, {1, 4, 1, 0}, {2, 4, 2, 3}, {2, 1, 2, 0}, {3, 4, 3, 0}, {4, 4, 4, 0}}},
    // rows 0..1 of columns 0..1 in the top left corner
    BoxCase{"mergeAtTheEdge", threeColumns, threeRows, {{0, 1, 0, 1}}, {},
            {{0, 3, 3, 3}, {2, 2, 3, 2}, {0, 1, 3, 1}, {0, 0, 3, 0},
             {0, 3, 0, 0}, {1, 1, 1, 0}, {2, 3, 2, 0}, {3, 3, 3, 0}}},
    // a heading over all three columns 0 | 3 | 5 | 9: the inner lines start below it
    BoxCase{"headingOverThreeColumns", {0, 3, 5, 9}, {6, 4, 2, 0}, {{0, 0, 0, 2}}, {},
            {{0, 6, 9, 6}, {0, 4, 9, 4}, {0, 2, 9, 2}, {0, 0, 9, 0},
             {0, 6, 0, 0}, {3, 4, 3, 0}, {5, 4, 5, 0}, {9, 6, 9, 0}}},
    // rows 2..9 of columns 1..7 are cut to row 2, columns 1..2: only x 2 in the last row goes;
    // a range below the table and one with its ends swapped take nothing
    BoxCase{"mergesPastTheTable", threeColumns, threeRows, {{2, 9, 1, 7}, {5, 6, 0, 1}, {1, 0, 0, 1}}, {},
            {{0, 3, 3, 3}, {0, 2, 3, 2}, {0, 1, 3, 1}, {0, 0, 3, 0},
             {0, 3, 0, 0}, {1, 3, 1, 0}, {2, 3, 2, 1}, {3, 3, 3, 0}}},
    // 2 x 2 cells 0 | 1 | 2 by 2 / 1 / 0: A1 bottom and right, A2 top (the same edge as A1's
    // bottom, drawn once), B2 left and bottom. A1's right and B2's left make one line at x 1.
    BoxCase{"bordersOnSomeSides", {0, 1, 2}, {2, 1, 0}, {},
            {CellSides{false, true, false, true}, none, CellSides{true, false, false, false},
             CellSides{false, true, true, false}},
            {{0, 1, 1, 1}, {1, 0, 2, 0}, {1, 2, 1, 0}}},
    // A1:B1 merged, both cells with every border as a workbook stores them: only the outline
    BoxCase{"bordersOfAMergedRange", {0, 1, 2}, {1, 0}, {{0, 0, 0, 1}}, {all, all},
            {{0, 1, 2, 1}, {0, 0, 2, 0}, {0, 1, 0, 0}, {2, 1, 2, 0}}},
    // a table's outline only, 3 x 3: four segments, nothing inside
    BoxCase{"outlineOnly", threeColumns, threeRows, {},
            {CellSides{true, false, true, false}, CellSides{true, false, false, false}, CellSides{true, false, false, true},
             CellSides{false, false, true, false}, none, CellSides{false, false, false, true},
             CellSides{false, true, true, false}, CellSides{false, true, false, false}, CellSides{false, true, false, true}},
            {{0, 3, 3, 3}, {0, 0, 3, 0}, {0, 3, 0, 0}, {3, 3, 3, 0}}},
    BoxCase{"noRows", threeColumns, {3}, {}, {}, {}}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST(SheetBoxLines, LongTableStreamsRowByRow) {
    // 50,000 rows of 20 columns, all boxed: each row hands out only what it finishes,
    // the line along its top (in two pieces over the merge) and the vertical lines the
    // merge breaks; the 21 lines down and the bottom line come at the end.
    constexpr int rows = 50000;
    constexpr int columns = 20;
    std::vector<double> columnEdges;
    for (int column = 0; column <= columns; ++column) columnEdges.push_back(column * 1.5);
    BoxLineBuilder builder(columnEdges, 0, {{10, 12, 3, 5}});
    std::vector<LineSegment> finished;
    std::size_t handedOut = 0;
    for (int row = 0; row < rows; ++row) {
        builder.addBoxedRow(-0.25 * (row + 1), finished);
        ASSERT_LE(finished.size(), 3u) << "row " << row;
        handedOut += finished.size();
        finished.clear();
    }
    builder.finish(finished);
    handedOut += finished.size();
    // the merge of rows 10..12, columns 3..5 breaks y -2.75 and -3 in two (2 more) and
    // x 6 and 7.5 in two (2 more): 50,001 + 2 + 21 + 2
    EXPECT_EQ(handedOut, 50001u + 2 + 21 + 2);
    EXPECT_EQ(finished.back(), (LineSegment{30, 0, 30, -12500}));
}

TEST(SheetBoxLines, RefusesBordersThatDoNotMatchTheColumns) {
    BoxLineBuilder builder({0, 1, 2}, 0, {});
    std::vector<LineSegment> finished;
    const std::vector<CellSides> oneCell{all};
    EXPECT_THROW(builder.addRow(-1, oneCell, finished), std::invalid_argument);
    builder.finish(finished);
    EXPECT_THROW(builder.addBoxedRow(-1, finished), std::logic_error);
    EXPECT_THROW(borderLines(std::vector<double>{0, 1}, std::vector<double>{1, 0}, {}, {}), std::invalid_argument);
    EXPECT_THROW(BoxLineBuilder({}, 0, {}), std::invalid_argument);
}

}  // namespace
