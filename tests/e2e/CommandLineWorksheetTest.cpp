// The real program on DOS worksheets (tests/fixtures/worksheets.md says how
// each was made): the drawing of a worksheet beside the drawing of the cell
// listing 1-2-3 would print from it, a user's parts list beside what
// LibreOffice shows for it, and the files it refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "e2e/EndToEndSupport.h"

namespace {

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(CELLS2DXF_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

// Copies the fixtures into the folder, so that messages name them plainly.
void copyFixtures(const TestFolder& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) folder.write(name, fixture(name));
}

#if CELLS2DXF_WORKSHEET_MODULE

// labels-listing.prn is written by hand as 1-2-3's /Print File of cell
// formulas gives labels.wk1: [W12] and [W15] on the cells of the columns set
// wider, format codes, every value as stored and the formula's text, the
// labels' bytes in code page 437. The two drawings must be the same line for
// line (every position, width, box and label text) but for these texts: the
// values as stored against 1-2-3's display of them (worked out by hand from
// its rules for each cell's format), and A6, whose code page 437 bytes the
// listing keeps as they are, while the worksheet's characters become escapes.
TEST(WorksheetAndItsListing, DrawTheSamePositionsWidthsAndLabels) {
    TestFolder folder;
    copyFixtures(folder, {"labels.wk1", "labels-listing.prn"});
    const ProgramRun worksheet = runProgram(folder, {"--layout=classic", "-o", "worksheet.dxf", "labels.wk1"});
    const ProgramRun listing = runProgram(folder, {"--layout=classic", "-o", "listing.dxf", "labels-listing.prn"});
    ASSERT_EQ(worksheet.status, 0) << worksheet.err;
    ASSERT_EQ(listing.status, 0) << listing.err;
    const std::string report = ": 18 cells, 3 columns x 6 rows, lower right X 2.601851940155029 Y 11\n";
    EXPECT_EQ(worksheet.out, "labels.wk1 -> worksheet.dxf" + report);
    EXPECT_EQ(listing.out, "labels-listing.prn -> listing.dxf" + report);

    const std::vector<std::string> fromWorksheet = drawingLines(folder.read("worksheet.dxf"));
    const std::vector<std::string> fromListing = drawingLines(folder.read("listing.dxf"));
    ASSERT_EQ(fromWorksheet.size(), fromListing.size());
    std::vector<std::pair<std::string, std::string>> differing;
    for (std::size_t i = 0; i < fromListing.size(); ++i)
        if (fromListing[i] != fromWorksheet[i]) differing.emplace_back(fromListing[i], fromWorksheet[i]);
    // In the order drawn, column by column.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Caf\x82 \x9b", "Caf\\U+00E9 \\U+00A2"},  // A6
        {"12.5", "12.50"},                         // B2 fixed 2
        {"-7", "($7.00)"},                         // B3 currency 2: a negative in parentheses
        {"0.125", "12.5%"},                        // B4 percent 1
        {"45000", "15-Mar-23"},                    // B5 D1: day 45000 from 1899-12-31 is 2023-03-15
        {"-1234", "(1,234)"},                      // B6 comma 0
        {"1234.5", "$1,234.50"},                   // C2 currency 2
        {"1234567", "1,234,567"},                  // C3 comma 0
        {"0.000123", "1.23E-04"},                  // C4 scientific 2
        {"+B2*4", "50.00"},                        // C6 the formula's saved result, fixed 2
    };
    EXPECT_EQ(differing, expected);
}

// parts.wk1 converted as a new user would. What LibreOffice Calc 7.4.7 shows
// for it (soffice --convert-to csv with its filter's "as shown" option, see
// worksheets.md), row by row, beside what the drawing holds. Two texts are
// 1-2-3's own: D6's date, which LibreOffice shows "15 March 23", and the
// rule \- of row 2, which LibreOffice shows once and 1-2-3 repeats to its
// column's width: 14 in A and 11 in D (their COLW records), the sheet's
// default 9 in B and C (its WINDOW1), as make_worksheets.py wrote them.
TEST(WorksheetTrial, DrawsThePartsListAsLibreOfficeShowsItButTheDate) {
    TestFolder folder;
    copyFixtures(folder, {"parts.wk1"});
    const ProgramRun run = runProgram(folder, {"--layout=classic", "-o", "parts.dxf", "parts.wk1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "parts.wk1 -> parts.dxf: 20 cells, 4 columns x 6 rows, lower right X 2.961934089660645 Y 11\n");
    EXPECT_EQ(run.err, "");

    const std::vector<std::vector<std::string>> libreOffice{
        {"Part", "Qty", "Price", "Total"},
        {"-", "-", "-", "-"},
        {"Bolt M8", "150", "$0.35", "$52.50"},
        {"Washer", "1,200", "$0.05", "$60.00"},
        {"Discount", "", "", "12.5%"},
        {"Ordered", "", "", "15 March 23"},
    };
    std::vector<std::vector<std::string>> drawn(libreOffice.size(), std::vector<std::string>(4));
    const std::vector<DrawnText> texts = drawnTexts(folder.read("parts.dxf"));
    ASSERT_EQ(texts.size(), 24u);  // every cell of the used rectangle, column by column
    for (std::size_t i = 0; i < texts.size(); ++i) drawn[i % 6][i / 6] = texts[i].text;
    std::vector<std::vector<std::string>> expected = libreOffice;
    expected[5][3] = "15-Mar-23";  // 1-2-3's D1
    expected[1] = {std::string(14, '-'), std::string(9, '-'), std::string(9, '-'), std::string(11, '-')};
    EXPECT_EQ(drawn, expected);
}

struct Refusal {
    std::vector<std::string> arguments;
    std::string err;
};

TEST(WorksheetRefusals, EndWithError13AndWhatIsWrong) {
    TestFolder folder;
    copyFixtures(folder, {"password.wk1", "truncated.wk1"});
    folder.write("notes.wk1", "A1: 'Name\r\n");
    const std::vector<Refusal> refusals{
        {{"password.wk1"},
         "cells2dxf: password.wk1: the worksheet is protected by a password, and cells2dxf reads none (error 13)\n"},
        {{"truncated.wk1"}, "cells2dxf: truncated.wk1: the worksheet ends inside a record (error 13)\n"},
        {{"notes.wk1"}, "cells2dxf: notes.wk1: the file is no worksheet that libwps reads (error 13)\n"},
    };
    for (const Refusal& refusal : refusals) {
        const ProgramRun run = runProgram(folder, refusal.arguments);
        EXPECT_EQ(run.status, 1) << refusal.arguments[0];
        EXPECT_EQ(run.err, refusal.err);
    }
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"notes.wk1", "password.wk1", "truncated.wk1"}));
}

// A6 holds the bytes 82 and 9B: é and ¢ in code page 437, é and ø in 850.
TEST(WorksheetOptions, ReadTheCodePageNamedAndStandardInput) {
    TestFolder folder;
    copyFixtures(folder, {"labels.wks"});
    const auto a6 = [](const std::string& drawing) {
        const std::vector<DrawnText> texts = drawnTexts(drawing);
        return texts.size() == 18 ? texts[5].text : "(" + std::to_string(texts.size()) + " texts)";
    };
    ASSERT_EQ(runProgram(folder, {"--layout=classic", "labels.wks"}).status, 0);
    EXPECT_EQ(a6(folder.read("labels.dxf")), "Caf\\U+00E9 \\U+00A2");
    ASSERT_EQ(runProgram(folder, {"--layout=classic", "--encoding=CP850", "-o", "850.dxf", "labels.wks"}).status, 0);
    EXPECT_EQ(a6(folder.read("850.dxf")), "Caf\\U+00E9 \\U+00F8");

    const ProgramRun piped = runProgram(folder, {"--layout=classic", "--format=wk", "-o", "-", "-"}, fixture("labels.wks"));
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_TRUE(piped.out == folder.read("labels.dxf")) << "the drawing from standard input differs";
}

#else

// Built without libwps-dev: no module, and a worksheet is an error that names the package.
TEST(WorksheetWithoutLibwps, IsAnErrorNamingThePackage) {
    TestFolder folder;
    copyFixtures(folder, {"labels.wk1"});
    const ProgramRun run = runProgram(folder, {"labels.wk1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("libwps-0.4-4"), std::string::npos) << run.err;
}

#endif

}  // namespace
