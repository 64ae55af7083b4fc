// Conversions of the command line in this process: each FILE on its own, a
// failure reported and passed over, the form's settings and bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commandline/CommandLine.h"
#include "form/ConversionDriver.h"
#include "conversion/ConversionSettings.h"
#include "conversion/ScaleTable.h"
#include "services/TextStore.h"
#include "support/TempFolder.h"

namespace {

// Two cells in one row, A1 without a width and B1 with 12. The line break at the end matters
// because some tests append further cells.
const std::string worked = "A1: ^Qty\r\nB1: [W12] ^Price\r\n";

struct RunOutcome {
    int status = 0;
    std::string out;
    std::string err;
};

// Runs in the test's own process, so textStore(), read before and after, is the store the
// conversion filled.
RunOutcome run(const std::vector<std::string>& arguments) {
    RunOutcome outcome;
    MessageOutput out(outcome.out);
    MessageOutput err(outcome.err);
    outcome.status = runCommandLine(arguments, out, err);
    return outcome;
}

// Cells of 240 bytes in three columns of 100 rows: more than the 64 KB text store holds.
std::string overfullListing() {
    // 3 columns x 100 rows x 240 bytes are 72,000 bytes against the store's 65,536. Rows stop at
    // 100 because cells below that are not drawn.
    std::string listing;
    for (const char column : {'A', 'B', 'C'})
        for (int row = 1; row <= 100; ++row)
            listing += std::string(1, column) + std::to_string(row) + ": '" + std::string(240, column) + "\r\n";
    return listing;
}

// The drawing the form's conversion writes for the listing at these positions.
std::string formDrawing(const TempFolder& folder, const std::string& listing, const std::string& x,
                        const std::string& y) {
    folder.write("FORM.PRN", listing);
    ConversionSettings settings = makeStartupSettings();
    takeBaseName(settings, folder.file("FORM"));
    // Scaling sets the default position, .75 and 12.75, so the answers must come after it or they
    // would be overwritten. An empty answer keeps the default.
    applyScale(settings, ScaleTable(), "1", "y");
    applyPositionAnswer(settings.upperLeftX, x, Location::answerUpperLeftX);
    applyPositionAnswer(settings.upperLeftY, y, Location::answerUpperLeftY);
    const auto grid = std::make_unique<CellGrid>();
    convertListing(settings, *grid);
    return folder.read("FORM.DXF");
}

TEST(CommandLineRun, AFailingFileIsReportedAndTheNextIsConverted) {
    TempFolder folder;
    folder.write("PLAN.PRN", worked);
    const std::size_t storeBefore = textStore().used();
    // The missing FILE comes first, so a drawing of PLAN proves that the run went on. One failure
    // is enough for status 1.
    const RunOutcome result = run({folder.file("MISSING"), folder.file("PLAN")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "cells2dxf: " + folder.file("MISSING.PRN") + ": the listing does not exist (error 53)\n");
    // A1 counts 9 characters and B1 12: 21 x 100 / 1944 = 1.0802, and from the start at 0.75 that
    // gives X 1.8302.
    EXPECT_EQ(result.out, folder.file("PLAN.PRN") + " -> " + folder.file("PLAN.DXF") +
                              ": 2 cells, 2 columns x 1 row, lower right X 1.830246925354004 Y 12\n");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"PLAN.DXF", "PLAN.PRN"}));
    EXPECT_EQ(textStore().used(), storeBefore);
}

TEST(CommandLineRun, AFullTextStoreEndsOnlyItsOwnFile) {
    // The grid of the failed file must give its texts back, or the next file finds the store full too.
    TempFolder folder;
    folder.write("full.prn", overfullListing());
    folder.write("plan.prn", worked);
    folder.write("again.prn", overfullListing());  // a drawing of its own: one drawing for two FILEs is refused
    // Stands for an earlier result, which a failed conversion must leave as it was.
    folder.write("full.dxf", "old drawing");
    const std::size_t storeBefore = textStore().used();
    // A name typed with .prn is taken as it stands and its drawing ends in .dxf, whereas a bare
    // name such as PLAN gets .PRN and .DXF.
    const RunOutcome result = run({"-q", folder.file("full.prn"), folder.file("plan.prn"), folder.file("again.prn")});
    EXPECT_EQ(result.status, 1);
    const auto message = [&](const std::string& name) {
        return "cells2dxf: " + folder.file(name) + ": the texts fill the 64 KB text store (error 14)\n";
    };
    EXPECT_EQ(result.err, message("full.prn") + message("again.prn"));
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(folder.read("full.dxf"), "old drawing");
    EXPECT_TRUE(folder.exists("plan.dxf"));
    EXPECT_EQ(textStore().used(), storeBefore);
}

TEST(CommandLineRun, CellsOutsideTheGridAreAWarningThatQuietSilences) {
    TempFolder folder;
    // A101 and BI1 lie just one row and one column past the edge (BH is column 60, BI 61), so a
    // limit off by one would change the count of 3.
    folder.write("far.prn", worked + "A101: 'below\r\nBI1: 'right\r\nZZ9: 'far\r\n");
    const RunOutcome loud = run({folder.file("far.prn")});
    EXPECT_EQ(loud.status, 0);
    EXPECT_EQ(loud.err, "cells2dxf: " + folder.file("far.prn") + ": warning: 3 cells beyond row 100 or column BH not drawn\n");
    EXPECT_NE(loud.out, "");
    const RunOutcome quiet = run({"--quiet", folder.file("far.prn")});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out + quiet.err, "");
}

TEST(CommandLineRun, AUsageErrorConvertsNothing) {
    TempFolder folder;
    folder.write("a.prn", worked);
    // The wrong option stands after a good FILE, so the whole command line must be checked before
    // anything is converted. A number with a unit is refused here, while the form reads 2.5ft as
    // 2.5.
    const RunOutcome result = run({folder.file("a.prn"), "-x", "1cm"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "cells2dxf: the upper-left X is not a number: '1cm'\nTry 'cells2dxf --help' for more information.\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"a.prn"});
}

struct Positions {
    std::vector<std::string> options;
    std::string formX;  // the form's answers for the same place
    std::string formY;
};

class SameDrawingAsTheForm : public testing::TestWithParam<Positions> {};

TEST_P(SameDrawingAsTheForm, ForTheSamePlace) {
    TempFolder folder;
    const std::string listing = worked + "A3: [W4] 12.5\r\nC2: (F2) 3.25\r\nA101: 'out\r\n";
    folder.write("plan.prn", listing);
    std::vector<std::string> arguments = GetParam().options;
    arguments.push_back(folder.file("plan.prn"));
    ASSERT_EQ(run(arguments).status, 0);
    EXPECT_EQ(folder.read("plan.dxf"), formDrawing(folder, listing, GetParam().formX, GetParam().formY));
}

// The -2 after -y is an argument of its own and must count as the value, not as an option. The
// last case spells out the defaults and must match a form left unanswered.
INSTANTIATE_TEST_SUITE_P(Positions, SameDrawingAsTheForm,
                         testing::Values(Positions{{}, "", ""}, Positions{{"-x", "3.5", "-y", "-2"}, "3.5", "-2"},
                                         Positions{{"--left=1E-3", "--top=.1"}, "1E-3", ".1"},
                                         Positions{{"-x", ".75", "-y", "12.75"}, "", ""}));

// The form cases cannot cover zero: a 0 typed there keeps the default, while on the command line
// it is a real position.
TEST(CommandLineRun, ZeroIsAPositionAndNoBoxesLeavesTheLinesOut) {
    TempFolder folder;
    folder.write("plan.prn", worked);
    ASSERT_EQ(run({"-q", "-x", "0", "-y", "0", "--no-boxes", folder.file("plan.prn")}).status, 0);
    const std::string drawing = folder.read("plan.dxf");
    EXPECT_NE(drawing.find(" 10 \r\n 0 \r\n 20 \r\n 0 \r\n"), std::string::npos) << drawing;
    EXPECT_EQ(drawing.find("LINE"), std::string::npos);
    // The line before it, a 0 between two blanks plus CR and LF, is five bytes long, so SECTION
    // starts at offset 5.
    EXPECT_EQ(drawing.find("SECTION"), 5u);
    EXPECT_TRUE(drawing.ends_with(" 0 \r\nENDSEC\r\n 0 \r\nEOF\r\n"));
}

}  // namespace
