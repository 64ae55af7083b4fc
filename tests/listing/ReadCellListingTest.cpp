/*
 * Reads whole listings from a file on disk into a grid and checks what arrives there. The
 * fixture's read() writes the bytes, opens them as a TextFile and hands that to readCellListing,
 * which stores the cells the grid has room for and returns the count of those outside it. The last
 * test checks the capped arithmetic for such counts without any file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "listing/CellCounts.h"
#include "listing/CellListingParser.h"
#include "services/NumberText.h"
#include "services/TextFile.h"
#include "support/TempFolder.h"

namespace {

// 100 / 1944, about 0.05144, rounded once to a single.
const float u = static_cast<float>(100.0 / (81 * 24));

// The product of a single and a small whole number is exact in double, so it is rounded only once,
// on the way back to single.
float widthOf(int chars) { return static_cast<float>(static_cast<double>(u) * chars); }

// Each test gets a new folder and a new grid. A second read() within one test would add to the
// cells of the first.
class ReadCellListing : public testing::Test {
protected:
    // Reads a listing of these bytes into the grid; gives the count of cells outside it.
    std::int64_t read(std::string_view bytes) {
        folder.write("PLAN.PRN", bytes);
        const std::unique_ptr<TextFile> listing = TextFile::openForReading(folder.file("PLAN.PRN"));
        const std::int64_t outside = readCellListing(*listing, u, *grid);
        // Reading must have used up the listing, also where a data end mark stops it before the
        // last byte.
        EXPECT_TRUE(listing->atEnd());
        listing->close();
        return outside;
    }

    TempFolder folder;
    std::unique_ptr<CellGrid> grid = std::make_unique<CellGrid>();
};

TEST_F(ReadCellListing, MixedListing) {
    const std::string bytes =
        "                                                            Page 1\r\n"
        "\r\n"
        "     A1: 'Sales\r\n"
        "     A100: 'hundred\r\n"
        "     A1001: 'thousand\r\n"
        "          \r\n"
        "BA1: 'x\r\n"
        "AB1: 'y\r\n"
        "C4: 150\r\n"
        "B3: (C2) U 150\r\n"
        "B5: [W12] ^Qty\r\n"
        "A:D1:(C2) U [W15] 6500\r\n"
        "JZ1: 'x\r\n"
        "BI2: 'beyond BH\r\n"
        "A101: [W20] 'beyond 100, its width not column A's\r\n"
        "a header [W 1E40] too wide for any width\r\n"
        "BH7: \"last column\n"
        "AB12: [W20] 'Total  \n"
        "\n\n"
        "E2: 'no line end";
    // The four outside are A1001 and A101 (rows past 100), JZ1 (column 286) and BI2 (column 61).
    // The header line is no cell, so its width of 1E40 is not read and raises no overflow.
    EXPECT_EQ(read(bytes), 4);

    // The four cells outside the grid must not stretch the extents past row 100 and column 60.
    EXPECT_EQ(grid->minRow(), 1);
    EXPECT_EQ(grid->maxRow(), 100);
    EXPECT_EQ(grid->minColumn(), 1);
    EXPECT_EQ(grid->maxColumn(), 60);

    EXPECT_EQ(grid->cellText(1, 1), "Sales");
    EXPECT_EQ(grid->cellText(100, 1), "hundred");
    EXPECT_EQ(grid->cellText(1, 28), "y");
    // BA is 2 x 26 + 1 = 53 and AB is 26 + 2 = 28, so the two do not share a column.
    EXPECT_EQ(grid->cellText(1, 53), "x");
    EXPECT_EQ(grid->cellText(4, 3), "150");
    EXPECT_EQ(grid->cellText(3, 2), "150");
    EXPECT_EQ(grid->cellText(5, 2), "Qty");
    EXPECT_EQ(grid->cellText(1, 4), "6500");
    EXPECT_EQ(grid->cellText(7, 60), "last column");
    EXPECT_EQ(grid->cellText(12, 28), "Total  ");
    EXPECT_EQ(grid->cellText(2, 5), "no line end");

    // A101 asks for 20 characters but lies outside, so column A keeps 9. B3 gives column B 9 and
    // the later B5 makes it 12; AB goes from 9 to 20 likewise.
    EXPECT_EQ(grid->columnWidth(1), widthOf(9));
    EXPECT_EQ(grid->columnWidth(2), widthOf(12));
    EXPECT_EQ(grid->columnWidth(3), widthOf(9));
    EXPECT_EQ(grid->columnWidth(4), widthOf(15));
    EXPECT_EQ(grid->columnWidth(28), widthOf(20));
    EXPECT_EQ(grid->columnWidth(53), widthOf(9));
    EXPECT_EQ(grid->columnWidth(6), 0);

    int held = 0;
    for (int row = 0; row <= CellGrid::lastGridRow; ++row) {
        for (int column = 0; column <= CellGrid::lastGridColumn; ++column) {
            const std::string_view text = grid->cellText(row, column);
            if (!text.empty()) ++held;
            EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << row << "," << column;
        }
    }
    // Equal to the number of texts checked one by one above, so no line left a text anywhere else.
    EXPECT_EQ(held, 11);
}

TEST_F(ReadCellListing, EmptyFileLeavesTheGridEmpty) {
    EXPECT_EQ(read(""), 0);
    EXPECT_EQ(grid->minRow(), 1000);
    EXPECT_EQ(grid->maxRow(), 0);
    EXPECT_EQ(grid->minColumn(), 1000);
    EXPECT_EQ(grid->maxColumn(), 0);
}

TEST_F(ReadCellListing, OnlyEmptyLinesLeaveTheGridEmpty) {
    EXPECT_EQ(read("\r\n\r\n\n\r\n"), 0);
    EXPECT_EQ(grid->maxRow(), 0);
    EXPECT_EQ(grid->minColumn(), 1000);
}

TEST_F(ReadCellListing, EmptyLinesBetweenCellsChangeNothing) {
    EXPECT_EQ(read("A1: 'a\r\n\r\n\r\nA2: 'b\r\n"), 0);
    EXPECT_EQ(grid->cellText(1, 1), "a");
    EXPECT_EQ(grid->cellText(2, 1), "b");
    EXPECT_EQ(grid->minRow(), 1);
    EXPECT_EQ(grid->maxRow(), 2);
}

TEST_F(ReadCellListing, StopsAtTheDataEndMark) {
    // The literal is split because "A" is a hex digit and would be taken into the \x escape. A2
    // stands after the mark and must not be read.
    EXPECT_EQ(read("A1: 'a\r\n\x1a" "A2: 'b\r\n"), 0);
    EXPECT_EQ(grid->cellText(1, 1), "a");
    EXPECT_EQ(grid->maxRow(), 1);
}

}  // namespace

namespace {

// A listing of more than 2^31 cells beyond the grid (13 GB of lines) takes
// minutes; the count's arithmetic is what overflowed, checked at its edge.
TEST(CellCounts, StopAtTheLargestCountInsteadOfWrappingAround) {
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(addCounts(std::int64_t{2147483647}, 1), std::int64_t{2147483648});  // one past a 32-bit int
    EXPECT_EQ(addCounts(most - 1, 1), most);
    EXPECT_EQ(addCounts(most, 1), most);
    // 2^32 x 2^32 is 2^64, past the largest count of 2^63 - 1, so the answer stops there.
    EXPECT_EQ(multiplyCounts(std::int64_t{1} << 32, std::int64_t{1} << 32), most);
    EXPECT_EQ(multiplyCounts(0, most), 0);
}

}  // namespace
