#include "drawing/SheetGeometry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "drawing/FontMetric.h"
#include "drawing/SheetTextPlacement.h"

// Expected sizes worked out by hand; the digit 0 of standard.lff reaches x 4
// (its right arc bulges 1 past x 3) and advances 4 + 3 = 7 font units.

namespace {

// Columns 0 | 4 | 7 | 12, rows 10 / 8 / 6 / 4 (top to bottom).
const std::vector<double> columnEdges{0, 4, 7, 12};
const std::vector<double> rowEdges{10, 8, 6, 4};

TEST(SheetGeometry, RangeBoxSpansItsCells) {
    // rows 1..2 of columns 0..1: x 0..7, y 8..4
    const CellBox range = rangeBox(columnEdges, rowEdges, CellRange{1, 2, 0, 1});
    EXPECT_DOUBLE_EQ(range.left, 0);
    EXPECT_DOUBLE_EQ(range.top, 8);
    EXPECT_DOUBLE_EQ(range.width, 7);
    EXPECT_DOUBLE_EQ(range.height, 4);
}

TEST(SheetGeometry, RangeOutsideTheTableIsRefused) {
    for (const CellRange range : {CellRange{0, 3, 0, 0}, CellRange{0, 0, 0, 3}, CellRange{-1, 0, 0, 0},
                                  CellRange{1, 0, 0, 0}, CellRange{0, 0, 2, 1}}) {
        EXPECT_THROW(rangeBox(columnEdges, rowEdges, range), std::out_of_range);
    }
}

TEST(SheetGeometry, ColumnWidthCountsDigitZeros) {
    // the digit 0 advances 7 font units: 7 / 9 * H each, plus H / 2 on each side
    EXPECT_DOUBLE_EQ(columnWidth(9, 0.125), 9 * 7.0 / 9 * 0.125 + 0.125);  // 1
    EXPECT_DOUBLE_EQ(columnWidth(8.43, 1), 8.43 * 7 / 9 + 1);
    EXPECT_DOUBLE_EQ(columnWidth(0, 0.25), 0.25);
    EXPECT_DOUBLE_EQ(defaultRowHeight(0.125), 0.25);
    // nine zeros fill a nine-character column's room less the last letter spacing
    const double width = textWidth("000000000", 0.125);
    const CellBox column{0, 0, columnWidth(9, 0.125), 0.25};
    EXPECT_EQ(placeText(column, HorizontalAlignment::left, width, 0.125).fit, TextFit::fits);
    EXPECT_NEAR(columnWidth(9, 0.125) - 0.125 - width, 3.0 / 9 * 0.125, 1e-12);
}

}  // namespace
