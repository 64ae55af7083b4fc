// A DOS worksheet through the one entry, into the grid as its listing would
// fill it: the reader's texts (tests/sheets/WorksheetReaderTest.cpp holds them
// to 1-2-3's rules), the widths of the columns set wider, every other column
// the listing's default 9, and the cells beyond the grid counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheets/SourceTestSupport.h"

namespace {

#if CELLS2DXF_WORKSHEET_MODULE

std::string fixturePath(const char* name) { return std::string(CELLS2DXF_SOURCE_DIR) + "/tests/fixtures/" + name; }

TEST(WorksheetSource, FillsTheGridAsTheListingWould) {
    const SourceRead read = readSourceFile(fixturePath("labels.wk1"), SourceFormat::worksheet);
    ASSERT_FALSE(read.error) << read.error->detail;
    EXPECT_EQ(gridCells(*read.grid),
              (std::vector<std::string>{"A1=Name", "B1=Qty", "C1=Price", "A2=Bolt", "B2=12.50", "C2=$1,234.50",
                                        "A3=Nut", "B3=($7.00)", "C3=1,234,567", "A4=Rate", "B4=12.5%",
                                        "C4=1.23E-04", "A5=Due", "B5=15-Mar-23", "C5=42", "A6=Caf\\U+00E9 \\U+00A2",
                                        "B6=(1,234)", "C6=50.00"}));
    EXPECT_EQ(gridWidths(*read.grid), "A12 B9 C15");
    EXPECT_EQ(read.outside, 0);
}

// edges.wk1: wks2csv shows Corner at BH100, Below at A101, Right at BI1 and 7
// at IV8192; the last three lie beyond the grid, and BI's width is not looked at.
TEST(WorksheetSource, CountsTheCellsBeyondRow100OrColumnBH) {
    const SourceRead read = readSourceFile(fixturePath("edges.wk1"), SourceFormat::worksheet);
    ASSERT_FALSE(read.error) << read.error->detail;
    EXPECT_EQ(gridCells(*read.grid), (std::vector<std::string>{"A1=In", "BH100=Corner"}));
    EXPECT_EQ(gridWidths(*read.grid), "A9 BH12");
    EXPECT_EQ(read.outside, 3);
}

TEST(WorksheetSource, ReadsTheCodePageGiven) {
    SourceOptions options;
    options.encoding = "850";
    const SourceRead read = readSourceFile(fixturePath("labels.wk1"), SourceFormat::worksheet, options);
    ASSERT_FALSE(read.error) << read.error->detail;
    EXPECT_EQ(read.text(6, 1), "Caf\\U+00E9 \\U+00F8");
}

#endif

TEST(WorksheetSource, NamesTheWorksheetsByTheirExtensionsAndByWk) {
    for (const char* name : {"a.wk1", "A.WKS", "a.wk3", "a.Wk4", "a.123", "a.wq1", "a.wq2", "a.wb1", "a.wb2",
                             "a.wb3", "a.qpw", "a.wrk", "a.wr1"})
        EXPECT_EQ(formatOfFileName(name), SourceFormat::worksheet) << name;
    for (const char* name : {"a.wk", "a.wk5", "a.wq", "a.1234"}) EXPECT_EQ(formatOfFileName(name), std::nullopt) << name;
    EXPECT_EQ(formatNamed("wk"), SourceFormat::worksheet);
    EXPECT_EQ(formatNamed("wk1"), std::nullopt);
}

}  // namespace
