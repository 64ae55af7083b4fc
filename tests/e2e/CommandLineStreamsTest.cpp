// The command line on odd standard streams and inputs whose name says nothing:
// standard output that is the input, closed descriptors, descriptor links on
// pipes, the format told from the content, and the warnings of empty tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/EndToEndSupport.h"

namespace {

const std::string worked = "A1: ^Qty\r\nB1: [W12] ^Price\r\n";
const std::string workedReport = "2 cells, 2 columns x 1 row, lower right X 1.830246925354004 Y 12\n";

CommandResult inShell(const TestFolder& folder, const std::string& command) {
    return runCommand({"sh", "-c", command}, folder.path());
}

std::string fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(CELLS2DXF_SOURCE_DIR) / "tests/fixtures" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct StreamCase {
    const char* name;
    std::string command;  // after the program; in the folder that holds PLAN.PRN and keep.dxf
    int status;
    std::string output;  // standard output and standard error together
};

void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.command; }

class OddStandardStream : public testing::TestWithParam<StreamCase> {};

// None may write into the listing or replace the drawing kept.
TEST_P(OddStandardStream, FailsAndLeavesEveryFileAsItWas) {
    if (GetParam().command.find("&-") != std::string::npos && programIsWrapped())
        GTEST_SKIP() << "a wrapper opens descriptors of its own where the closed ones were; skipped";
    TestFolder folder;
    folder.write("PLAN.PRN", worked);
    folder.write("keep.dxf", "last week's drawing");
    const CommandResult result = inShell(folder, programCommand() + " " + GetParam().command);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_EQ(result.output, GetParam().output);
    EXPECT_EQ(folder.read("PLAN.PRN"), worked);
    EXPECT_EQ(folder.read("keep.dxf"), "last week's drawing");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"PLAN.PRN", "keep.dxf"}));
}

const std::string outputIsInput = "cells2dxf: standard output: access denied: it is the input being read (error 75)\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, OddStandardStream,
    testing::Values(
        StreamCase{"DrawingOverTheListing", "-o - PLAN.PRN 2>&1 1<>PLAN.PRN", 1, outputIsInput},
        StreamCase{"DrawingAppendedToTheListing", "-o - PLAN.PRN 2>&1 >>PLAN.PRN", 1, outputIsInput},
        StreamCase{"PictureAppendedToTheListing", "-o keep.dxf --svg=- PLAN.PRN 2>&1 >>PLAN.PRN", 1, outputIsInput},
        StreamCase{"StandardInputAppendedToItself", "-o - - <PLAN.PRN 2>&1 >>PLAN.PRN", 1, outputIsInput},
        StreamCase{"ClosedStandardOutput", "-o - PLAN.PRN 2>&1 >&-", 1,
                   "cells2dxf: standard output: it is closed (error 51)\n"},
        StreamCase{"ClosedStandardInput", "-o keep.dxf - 2>&1 <&-", 1,
                   "cells2dxf: standard input: it is closed (error 51)\n"}),
    [](const testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

// A descriptor's link on a pipe is written like /dev/null: through the pipe.
TEST(DescriptorLink, OnAPipeCarriesTheDrawing) {
    TestFolder folder;
    folder.write("PLAN.PRN", worked);
    for (const std::string link : {"/dev/stdout", "/proc/self/fd/1", "/dev/fd/1"}) {
        const CommandResult result = inShell(folder, programCommand() + " -q -o " + link + " PLAN.PRN | cat");
        EXPECT_EQ(result.status, 0) << link;
        EXPECT_EQ(result.output, drawingOfListing(worked)) << link;
    }
    const CommandResult error = inShell(folder, programCommand() + " -q -o /dev/stderr PLAN.PRN 2>&1 | cat");
    EXPECT_EQ(error.output, drawingOfListing(worked));
    const CommandResult picture = inShell(folder, programCommand() + " -q -o x.dxf --svg=/dev/stdout PLAN.PRN | cat");
    EXPECT_EQ(picture.status, 0);
    EXPECT_TRUE(picture.output.starts_with("<?xml")) << picture.output;
}

// The fixtures' tables through standard input, and in files whose name says nothing.
struct ContentCase {
    const char* name;
    std::string bytes;
    std::string cellsReport;  // from the report line
};

void PrintTo(const ContentCase& c, std::ostream* out) { *out << c.name; }

class FormatOfContent : public testing::TestWithParam<ContentCase> {};

TEST_P(FormatOfContent, IsToldThroughStandardInputAndInAFileNamedOtherwise) {
    TestFolder folder;
    // The classic layout, whose report gives the grid's cells, columns and rows.
    const ProgramRun piped = runProgram(folder, {"--layout=classic", "-o", "piped.dxf", "-"}, GetParam().bytes);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_TRUE(piped.out.starts_with("standard input -> piped.dxf: " + GetParam().cellsReport)) << piped.out;
    folder.write("table.dat", GetParam().bytes);
    const ProgramRun named = runProgram(folder, {"--layout=classic", "table.dat"});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_TRUE(named.out.starts_with("table.dat -> table.dxf: " + GetParam().cellsReport)) << named.out;
    EXPECT_EQ(folder.read("table.dxf"), folder.read("piped.dxf"));
}

// The counts are those of each format read by its extension (the fixtures' own tests).
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatOfContent,
    testing::Values(ContentCase{"Listing", "Parts list, page 1\r\n\r\n" + worked, "2 cells"},
                    ContentCase{"Csv", "Qty;Price\n150;2.5\n", "4 cells"},
                    ContentCase{"TabDelimited", "Qty\tPrice\n150\t2.5\n", "4 cells"},
                    ContentCase{"Xlsx", fixture("table-xlsxwriter.xlsx"), "12 cells"},
                    ContentCase{"Ods", fixture("table-libreoffice.ods"), "12 cells"}),
    [](const testing::TestParamInfo<ContentCase>& info) { return std::string(info.param.name); });

TEST(FormatOfName, TxtAndTsvAreCsv) {
    TestFolder folder;
    folder.write("notes.txt", "a,b\n");
    folder.write("table.tsv", "a\tb\tc\n");
    folder.write("notes.csv", "a,b\n");
    folder.write("table.csv", "a\tb\tc\n");
    for (const std::string base : {"notes", "table"}) {
        const ProgramRun text = runProgram(folder, {base + (base == "notes" ? ".txt" : ".tsv")});
        EXPECT_EQ(text.status, 0) << text.err;
        const std::string drawing = folder.read(base + ".dxf");
        const ProgramRun csv = runProgram(folder, {base + ".csv"});
        EXPECT_EQ(csv.status, 0) << csv.err;
        EXPECT_EQ(drawing, folder.read(base + ".dxf")) << base;
        EXPECT_NE(text.out.find(base == "notes" ? ": 2 cells" : ": 3 cells"), std::string::npos) << text.out;
    }
}

// An empty table is a valid drawing, but rarely what was meant.
TEST(EmptyTable, IsDrawnWithAWarning) {
    TestFolder folder;
    folder.write("empty.csv", "");
    folder.write("notes.prn", "Parts list, page 1\r\nno cell here\r\n");
    const ProgramRun run = runProgram(folder, {"empty.csv", "notes.prn"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "cells2dxf: empty.csv: warning: no cells in empty.csv\n"
                       "cells2dxf: notes.prn: warning: no cells in notes.prn\n");
    EXPECT_TRUE(isWholeDrawing(folder.read("empty.dxf")));
    EXPECT_TRUE(isWholeDrawing(folder.read("notes.dxf")));
    EXPECT_EQ(runProgram(folder, {"-q", "empty.csv"}).err, "");
}

// openpyxl writes a formula without its result: D2 of the types fixture (=B1*2).
TEST(FormulaWithoutResult, IsOneWarningNamingTheCells) {
    TestFolder folder;
    folder.write("types.xlsx", fixture("types-openpyxl.xlsx"));
    const ProgramRun run = runProgram(folder, {"--layout=classic", "types.xlsx"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "cells2dxf: types.xlsx: warning: 2 cells beyond row 100 or column BH not drawn\n"
              "cells2dxf: types.xlsx: warning: D2: formula without a saved result; open and save the workbook in a "
              "spreadsheet program first\n");
}

// Several FILEs that would write one drawing, under any spelling.
TEST(SharedDrawing, IsRefusedBeforeAnythingIsWritten) {
    TestFolder folder;
    folder.write("pumps.csv", "a\n");
    folder.write("pumps.xlsx", fixture("table-xlsxwriter.xlsx"));
    folder.write("pumps.ods", fixture("table-libreoffice.ods"));
    const ProgramRun run = runProgram(folder, {"pumps.csv", "pumps.xlsx", "./pumps.ods"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "cells2dxf: pumps.csv, pumps.xlsx and ./pumps.ods would all write the drawing pumps.dxf\n"
                       "Try 'cells2dxf --help' for more information.\n");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"pumps.csv", "pumps.ods", "pumps.xlsx"}));
}

}  // namespace
