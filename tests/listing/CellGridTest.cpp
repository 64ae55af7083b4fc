/*
 * Checks the grid that takes a listing's cells by row and column and answers with texts, column
 * widths and the extents of what was entered. Cells go in through storeCell, which throws for a
 * place outside the grid, while the queries answer there with an empty text or width 0. Each test
 * starts from a grid of its own, but the texts of all grids are charged to the one textStore().
 * Tests that measure the charge therefore note used() before they build a grid or store a text and
 * compare against that figure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "listing/CellGrid.h"
#include "services/NumberText.h"

namespace {

constexpr float u = 0.375f;  // drawing units per character of column width

// 0.375 is 3/8 and exact in binary, so these widths are exact too (12 characters give 4.5, 9 give
// 3.375) and can be compared with EXPECT_EQ.
float widthOf(int chars) { return storeSingle(static_cast<Extended>(u) * chars, Location::listingWidth); }

// The text is seen where the caller keeps it, as a listing line's is.
ListedCell cellAt(int row, int column, float width, std::string_view text) {
    return ListedCell{row, column, width, text};
}

// The minimum starts high and the maximum at 0, so the first cell stored replaces both. A minimum
// above the maximum thus tells that nothing was entered.
TEST(CellGrid, EmptyGridHoldsStartValues) {
    const CellGrid grid;
    EXPECT_EQ(grid.minRow(), 1000);
    EXPECT_EQ(grid.maxRow(), 0);
    EXPECT_EQ(grid.minColumn(), 1000);
    EXPECT_EQ(grid.maxColumn(), 0);
    for (int row = 0; row <= CellGrid::lastGridRow; ++row) {
        for (int column = 0; column <= CellGrid::lastGridColumn; ++column) {
            ASSERT_EQ(grid.cellText(row, column), "") << row << "," << column;
        }
    }
    // Runs one column further than the grid holds, to 61, where the answer must be 0 as well.
    for (int column = 0; column <= CellGrid::lastGridColumn + 1; ++column) EXPECT_EQ(grid.columnWidth(column), 0);
}

TEST(CellGrid, OneCellSetsExtentsWidthAndText) {
    CellGrid grid;
    grid.storeCell(cellAt(5, 3, widthOf(12), "Sales"));
    EXPECT_EQ(grid.minRow(), 5);
    EXPECT_EQ(grid.maxRow(), 5);
    EXPECT_EQ(grid.minColumn(), 3);
    EXPECT_EQ(grid.maxColumn(), 3);
    EXPECT_EQ(grid.columnWidth(3), widthOf(12));
    EXPECT_EQ(grid.columnWidth(4), 0);
    EXPECT_EQ(grid.cellText(5, 3), "Sales");
}

// Replacing a text must leave the extents at the one position, as no second cell was entered.
TEST(CellGrid, SecondTextAtOnePositionReplacesTheFirst) {
    CellGrid grid;
    grid.storeCell(cellAt(2, 4, widthOf(9), "first"));
    grid.storeCell(cellAt(2, 4, widthOf(9), "2nd"));
    EXPECT_EQ(grid.cellText(2, 4), "2nd");
    EXPECT_EQ(grid.minRow(), 2);
    EXPECT_EQ(grid.maxRow(), 2);
    EXPECT_EQ(grid.minColumn(), 4);
    EXPECT_EQ(grid.maxColumn(), 4);
}

// The width goes from 4.5 down to 3.375: the later cell decides, not the wider one.
TEST(CellGrid, ColumnKeepsTheWidthOfItsLastCell) {
    CellGrid grid;
    grid.storeCell(cellAt(1, 7, widthOf(12), "a"));
    grid.storeCell(cellAt(2, 7, widthOf(9), "b"));
    EXPECT_EQ(grid.columnWidth(7), widthOf(9));
}

// The extents must not depend on the order of entry. Columns 3 and 4 lie within the span 2 to 5
// but got no cell, so their width stays 0.
TEST(CellGrid, ExtentsSpanCellsEnteredInEitherOrder) {
    const ListedCell lowerRight = cellAt(3, 5, widthOf(9), "x");
    const ListedCell upperLeft = cellAt(1, 2, widthOf(9), "y");
    for (const bool lowerRightFirst : {true, false}) {
        SCOPED_TRACE(lowerRightFirst ? "lower right first" : "upper left first");
        CellGrid grid;
        grid.storeCell(lowerRightFirst ? lowerRight : upperLeft);
        grid.storeCell(lowerRightFirst ? upperLeft : lowerRight);
        EXPECT_EQ(grid.minRow(), 1);
        EXPECT_EQ(grid.maxRow(), 3);
        EXPECT_EQ(grid.minColumn(), 2);
        EXPECT_EQ(grid.maxColumn(), 5);
        EXPECT_EQ(grid.columnWidth(3), 0);
        EXPECT_EQ(grid.columnWidth(4), 0);
        for (int row = 1; row <= 3; ++row) {
            for (int column = 2; column <= 5; ++column) {
                // Of the 3 x 4 = 12 positions spanned, the ten that got no cell must answer with
                // an empty text.
                const bool entered = (row == 3 && column == 5) || (row == 1 && column == 2);
                if (!entered) {
                    EXPECT_EQ(grid.cellText(row, column), "") << row << "," << column;
                }
            }
        }
    }
}

// A cell without text still moves the last row from 2 to 9, although cellText cannot tell it from
// a place never filled.
TEST(CellGrid, EmptyTextCountsForTheExtents) {
    CellGrid grid;
    grid.storeCell(cellAt(2, 1, widthOf(9), "x"));
    grid.storeCell(cellAt(9, 1, widthOf(9), ""));
    EXPECT_EQ(grid.maxRow(), 9);
}

TEST(CellGrid, HoldsLastRowAndColumnAndAnswersZeroPastThem) {
    CellGrid grid;
    grid.storeCell(cellAt(100, 60, widthOf(15), "corner"));
    EXPECT_EQ(grid.cellText(100, 60), "corner");
    EXPECT_EQ(grid.columnWidth(60), widthOf(15));
    EXPECT_EQ(grid.columnWidth(61), 0);
    EXPECT_EQ(grid.maxRow(), 100);
    EXPECT_EQ(grid.maxColumn(), 60);
}

// Trailing blanks, a tab and bytes above 127 are kept. So is 0x1A, which ends a listing file but
// is an ordinary byte here.
TEST(CellGrid, KeepsTextsByteForByte) {
    CellGrid grid;
    const std::string text("Total  \t\xff\x1a end  ", 15);
    grid.storeCell(cellAt(4, 4, widthOf(9), text));
    EXPECT_EQ(grid.cellText(4, 4), text);
}

TEST(CellGrid, HoldsOnlyRows0To100AndColumns0To60) {
    EXPECT_TRUE(CellGrid::holds(0, 0));
    EXPECT_TRUE(CellGrid::holds(100, 60));
    EXPECT_FALSE(CellGrid::holds(101, 1));
    EXPECT_FALSE(CellGrid::holds(1, 61));
    EXPECT_FALSE(CellGrid::holds(-1, 1));
    EXPECT_FALSE(CellGrid::holds(1, -1));
}

// Covers a row too high, a column too high and a negative row. The error must carry the location
// of storeCell itself.
TEST(CellGrid, CellOutsideTheGridIsRefused) {
    CellGrid grid;
    for (const auto& [row, column] : {std::pair{101, 1}, std::pair{1, 61}, std::pair{-1, 1}}) {
        try {
            grid.storeCell(cellAt(row, column, widthOf(9), "x"));
            ADD_FAILURE() << "stored " << row << "," << column;
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.number, errorNumber::argumentOutOfRange);
            EXPECT_EQ(error.location, Location::gridStoreCell);
        }
    }
    // The refusal comes before the extents are touched, so they still hold the start values after
    // three attempts.
    EXPECT_EQ(grid.maxRow(), 0);
    EXPECT_EQ(grid.minColumn(), 1000);
}

TEST(CellGrid, QueriesOutsideTheGridAnswerEmpty) {
    const CellGrid grid;
    EXPECT_EQ(grid.cellText(101, 1), "");
    EXPECT_EQ(grid.cellText(1, 61), "");
    EXPECT_EQ(grid.columnWidth(-1), 0);
    EXPECT_EQ(grid.columnWidth(62), 0);
}

// A text costs its length plus 8: "Sales" 13, then "Net" in its place 11. An empty text costs
// nothing, and storing one over "Net" gives the whole charge back.
TEST(CellGrid, TextsAreChargedToTheStoreWhileHeld) {
    const std::size_t before = textStore().used();
    {
        CellGrid grid;
        grid.storeCell(cellAt(1, 1, widthOf(9), "Sales"));
        EXPECT_EQ(textStore().used(), before + 5 + 8);
        grid.storeCell(cellAt(1, 1, widthOf(9), "Net"));
        EXPECT_EQ(textStore().used(), before + 3 + 8);
        grid.storeCell(cellAt(2, 1, widthOf(9), ""));
        EXPECT_EQ(textStore().used(), before + 3 + 8);
        grid.storeCell(cellAt(1, 1, widthOf(9), ""));
        EXPECT_EQ(textStore().used(), before);
        // Left in the grid on purpose, so that its 12 bytes must be given back by the grid's
        // destructor.
        grid.storeCell(cellAt(3, 3, widthOf(9), "kept"));
    }
    EXPECT_EQ(textStore().used(), before);
}

// Texts replaced over and over, longer and shorter, leave bytes over that the
// grid gathers away now and then: every text must come through whole, and the
// store's charge must stay that of the texts held (each its length plus 8).
TEST(CellGrid, TextsStayWholeThroughManyReplacements) {
    const std::size_t before = textStore().used();
    {
        const auto grid = std::make_unique<CellGrid>();
        std::string held[3];
        for (int n = 0; n < 3000; ++n) {
            const int column = n % 3;
            // 37 and 255 have no common factor, so 255 rounds run through every length from 0 to
            // 254: 0, 37, 74 and so on, with 259 wrapping to 4 at n = 7.
            const std::size_t length = static_cast<std::size_t>((n * 37) % 255);
            // The letter differs from the one this column held three rounds before, so bytes left
            // from the old text would show.
            held[column] = std::string(length, static_cast<char>('a' + n % 26));
            grid->storeCell(cellAt(2, column, widthOf(9), held[column]));
            // All three columns are compared after each store, since gathering the bytes may move
            // texts other than the one just replaced.
            for (int c = 0; c < 3; ++c) ASSERT_EQ(grid->cellText(2, c), held[c]) << n << "," << c;
            std::size_t charged = 0;
            for (const std::string& text : held) charged += text.empty() ? 0 : text.size() + 8;
            ASSERT_EQ(textStore().used(), before + charged) << n;
        }
    }
    EXPECT_EQ(textStore().used(), before);
}

TEST(CellGrid, FullTextStoreIsError14) {
    const auto grid = std::make_unique<CellGrid>();
    const std::string longText(254, 'x');
    const std::size_t before = textStore().used();
    // Rounded down, so this many texts fit and the next does not. What is left over is less than
    // one text's cost.
    const std::size_t fitting = (TextStore::capacity - before) / TextStore::textCost(longText.size());
    // There must be fewer texts than the 101 x 61 = 6161 positions of the grid, as each needs a
    // place of its own to add to the charge.
    ASSERT_LT(fitting, 101u * 61u);
    int stored = 0;
    for (std::size_t n = 0; n < fitting; ++n, ++stored) {
        // Fills row by row from row 1: text 60 goes to row 1 column 60, text 61 to row 2 column 0.
        grid->storeCell(cellAt(1 + stored / 61, stored % 61, widthOf(9), longText));
    }
    try {
        grid->storeCell(cellAt(1 + stored / 61, stored % 61, widthOf(9), longText));
        FAIL() << "no error";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number, errorNumber::textStoreFull);
        EXPECT_EQ(error.location, Location::gridCellText);
    }
    // The text that did not fit must leave its position empty.
    EXPECT_EQ(grid->cellText(1 + stored / 61, stored % 61), "");
}

}  // namespace
