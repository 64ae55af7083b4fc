/*
 * Checks that columnWidthOfChars agrees with widthOfChars for 12 and 255 characters, and that 0
 * characters give the width of 9.
 */
#include <gtest/gtest.h>

#include "listing/ColumnWidths.h"
#include "sheets/SourceTestSupport.h"

namespace {

TEST(ColumnWidthOfChars, IsTheListingsWidth) {
    EXPECT_EQ(columnWidthOfChars(12, widthUnit, Location::csvColumnWidth), widthOfChars(12));
    EXPECT_EQ(columnWidthOfChars(255, widthUnit, Location::csvColumnWidth), widthOfChars(255));
    EXPECT_EQ(columnWidthOfChars(0, widthUnit, Location::csvColumnWidth), widthOfChars(9));
}

}  // namespace
