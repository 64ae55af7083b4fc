// The real program's command line, case by case: exit status, standard output
// and standard error, and the files present afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/EndToEndSupport.h"

namespace {

// Two cells in one row, 9 and 12 characters wide, 21 in all. The X values in the reports below
// follow from that sum.
const std::string worked = "A1: ^Qty\r\nB1: [W12] ^Price\r\n";
// With the default left edge of 0.75 the X is 0.75 + 21 * 100 / 1944, about 1.8302469, rounded to
// single precision and printed with more digits than single holds. Y repeats the upper-left Y, as
// the listing has just one row.
const std::string workedReport = "2 cells, 2 columns x 1 row, lower right X 1.830246925354004 Y 12\n";
const std::string tryHelp = "Try 'cells2dxf --help' for more information.\n";
// A marker compared by value, not text the program prints. The test swaps it for real drawing
// bytes, which are produced while the test runs and so can't stand in the table.
const std::string drawingMark = "(the drawing of PLAN.PRN)";

// One row of the table: what is passed to the program and everything it may leave behind. The rows
// below fill it by position, so a change in the order of the fields must be carried into each of
// them.
struct Outcome {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    std::string name;
    std::vector<std::string> arguments;
    // Without a value the program reads /dev/null. The rows that name "-" as their input and
    // expect a drawing supply the listing here.
    std::optional<std::string> input;
    // In the table 0 means every file was converted, 1 that a file failed even if another
    // succeeded, and 2 that the command line itself was refused.
    int status;
    std::string out;  // drawingMark: the bytes of the plain drawing
    std::string err;
    std::vector<std::string> newFiles;  // beside PLAN.PRN and -x.prn, sorted
};

// Builds the whole standard error text of a refused command line: the program's name, the reason
// and the help hint. The comparison is exact, so the final line end counts too.
std::string usage(const std::string& line) { return "cells2dxf: " + line + "\n" + tryHelp; }

// A refused command line ends with 2, prints nothing to standard output and creates no file, even
// when PLAN is named and could be converted. Rows made here therefore differ only in arguments and
// message.
Outcome usageError(const std::string& name, std::vector<std::string> arguments, const std::string& line) {
    return Outcome{name, std::move(arguments), std::nullopt, 2, "", usage(line), {}};
}

// GoogleTest finds this through the namespace of Outcome and calls it to describe a failing row;
// otherwise it would dump the raw bytes of the struct. The brackets make an empty argument visible
// as [].
void PrintTo(const Outcome& outcome, std::ostream* out) {
    for (const std::string& argument : outcome.arguments) *out << "[" << argument << "] ";
}

class CommandLineOutcome : public testing::TestWithParam<Outcome> {};

// Each row gets a fresh folder, so no row sees the files of another and they can run in any order.
TEST_P(CommandLineOutcome, MatchesTheTable) {
    const Outcome& expected = GetParam();
    TestFolder folder;
    folder.write("PLAN.PRN", worked);
    // Present for every row, so that "-x.prn" is a real file. After "--" it is converted; without
    // it the same word is read as option -x with the value ".prn" and refused.
    folder.write("-x.prn", worked);
    const ProgramRun run = runProgram(folder, expected.arguments, expected.input);

    EXPECT_EQ(run.status, expected.status);
    // The expected bytes come from a second run, in a folder of its own, that writes to a file. A
    // drawing sent to standard output must thus equal the one written to disk, also when the
    // listing came from standard input.
    if (expected.out == drawingMark) {
        EXPECT_EQ(run.out, drawingOfListing(worked));
    } else {
        EXPECT_EQ(run.out, expected.out);
    }
    EXPECT_EQ(run.err, expected.err);
    // Copied because the parameter is shared and const, while the two inputs still have to be
    // added.
    std::vector<std::string> files = expected.newFiles;
    files.insert(files.end(), {"-x.prn", "PLAN.PRN"});
    // Plain byte order, to match names(): "-" comes before capitals, and capitals before small
    // letters. The list must match exactly, so a leftover temporary file or an unexpected output
    // fails the row as surely as a missing drawing.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(folder.names(), files);
    // Matters most where the output is given as PLAN.PRN itself: the refusal must come before the
    // listing is touched.
    EXPECT_EQ(folder.read("PLAN.PRN"), worked);
    // This face never writes an escape sequence.
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
}

// Strings at namespace scope are initialized in order of definition, so the constants above must
// stay above this table. In the position rows X moves with the left edge: 0 gives 1.0802469 and
// 3.5 gives 4.5802469. A name without an extension gets .PRN and .DXF, and "plan" still finds
// PLAN.PRN but writes plan.DXF. For a listing named in full, the drawing's extension follows its
// case, so -x.prn gives -x.dxf. With several files a failure doesn't stop the rest: MISSING is
// reported and PLAN is converted, whichever comes first.
const Outcome outcomes[] = {
    {"Listing", {"PLAN.PRN"}, std::nullopt, 0, "PLAN.PRN -> PLAN.DXF: " + workedReport, "", {"PLAN.DXF"}},
    {"BaseName", {"PLAN"}, std::nullopt, 0, "PLAN.PRN -> PLAN.DXF: " + workedReport, "", {"PLAN.DXF"}},
    {"BaseNameInSmallLetters", {"plan"}, std::nullopt, 0, "plan.PRN -> plan.DXF: " + workedReport, "",
     {"plan.DXF"}},
    {"ZeroPosition", {"-x", "0", "-y", "0", "PLAN"}, std::nullopt, 0,
     "PLAN.PRN -> PLAN.DXF: 2 cells, 2 columns x 1 row, lower right X 1.080246925354004 Y 0\n", "", {"PLAN.DXF"}},
    {"LongPositions", {"--left=3.5", "--top=-2", "PLAN"}, std::nullopt, 0,
     "PLAN.PRN -> PLAN.DXF: 2 cells, 2 columns x 1 row, lower right X 4.580246925354004 Y -2\n", "", {"PLAN.DXF"}},
    {"NegativeNumberAfterShortOption", {"-y", "-2", "PLAN"}, std::nullopt, 0,
     "PLAN.PRN -> PLAN.DXF: 2 cells, 2 columns x 1 row, lower right X 1.830246925354004 Y -2\n", "", {"PLAN.DXF"}},
    {"NoBoxes", {"--no-boxes", "PLAN"}, std::nullopt, 0, "PLAN.PRN -> PLAN.DXF: " + workedReport, "", {"PLAN.DXF"}},
    {"Standalone", {"-s", "PLAN"}, std::nullopt, 0, "PLAN.PRN -> PLAN.DXF: " + workedReport, "", {"PLAN.DXF"}},
    {"LongStandaloneAndPicture", {"--standalone", "--svg=plan.svg", "PLAN"}, std::nullopt, 0,
     "PLAN.PRN -> PLAN.DXF: " + workedReport, "", {"PLAN.DXF", "plan.svg"}},
    {"Output", {"-o", "out.dxf", "PLAN"}, std::nullopt, 0, "PLAN.PRN -> out.dxf: " + workedReport, "", {"out.dxf"}},
    {"LongOutputAfterTheFile", {"PLAN.PRN", "--output=Out.Dxf"}, std::nullopt, 0,
     "PLAN.PRN -> Out.Dxf: " + workedReport, "", {"Out.Dxf"}},
    {"OutputToStandardOutput", {"-o", "-", "PLAN"}, std::nullopt, 0, drawingMark,
     "PLAN.PRN -> standard output: " + workedReport, {}},
    {"StandardInput", {"-o", "in.dxf", "-"}, worked, 0, "standard input -> in.dxf: " + workedReport, "", {"in.dxf"}},
    {"StandardInputToStandardOutput", {"--format=prn", "-o", "-", "-"}, worked, 0, drawingMark,
     "standard input -> standard output: " + workedReport, {}},
    {"Quiet", {"-q", "PLAN"}, std::nullopt, 0, "", "", {"PLAN.DXF"}},
    {"LongQuiet", {"--quiet", "PLAN", "MISSING"}, std::nullopt, 1, "",
     "cells2dxf: MISSING.PRN: the listing does not exist (error 53)\n", {"PLAN.DXF"}},
    {"DashDashBeforeADashName", {"--", "-x.prn"}, std::nullopt, 0, "-x.prn -> -x.dxf: " + workedReport, "",
     {"-x.dxf"}},
    {"OneOfTwoMissing", {"MISSING", "PLAN"}, std::nullopt, 1, "PLAN.PRN -> PLAN.DXF: " + workedReport,
     "cells2dxf: MISSING.PRN: the listing does not exist (error 53)\n", {"PLAN.DXF"}},
    {"MissingWorkbook", {"book.xlsx"}, std::nullopt, 1, "", "cells2dxf: book.xlsx: the file does not exist (error 53)\n",
     {}},
    {"ListingIsTheDrawing", {"-o", "PLAN.PRN", "PLAN.PRN"}, std::nullopt, 1, "",
     "cells2dxf: PLAN.PRN: access denied: it is the input being read (error 75)\n", {}},
    {"FolderMissing", {"-o", "no/such.dxf", "PLAN"}, std::nullopt, 1, "",
     "cells2dxf: no/such.dxf: a folder of the path does not exist (error 76)\n", {}},
    {"EmptyName", {""}, std::nullopt, 1, "",
     "cells2dxf: '': a name the file system cannot take (error 64)\n", {}},
    {"SheetAndDelimiterPassOverAListing", {"--sheet=2", "--delimiter=;", "PLAN"}, std::nullopt, 0,
     "PLAN.PRN -> PLAN.DXF: " + workedReport, "", {"PLAN.DXF"}},
    usageError("UnknownOption", {"--bogus", "PLAN"}, "unrecognized option '--bogus'"),
    usageError("UnknownShortOption", {"-z", "PLAN"}, "invalid option -- 'z'"),
    usageError("AmbiguousOption", {"--s", "PLAN"}, "option '--s' is ambiguous (--standalone, --svg, --sheet)"),
    usageError("MissingNumber", {"PLAN", "-x"}, "option requires an argument -- 'x'"),
    usageError("MissingLongNumber", {"PLAN", "--top"}, "option '--top' requires an argument"),
    usageError("ArgumentNotAllowed", {"--quiet=1", "PLAN"}, "option '--quiet' doesn't allow an argument"),
    usageError("NotANumber", {"-x", "1cm", "PLAN"}, "the upper-left X is not a number: '1cm'"),
    usageError("EmptyNumber", {"-x", "", "PLAN"}, "the upper-left X is not a number: ''"),
    usageError("DashNameWithoutDashDash", {"-x.prn"}, "the upper-left X is not a number: '.prn'"),
    usageError("NumberTooLarge", {"-y", "1E39", "PLAN"},
               "the upper-left Y is out of range, too large for the drawing: '1E39'"),
    usageError("NumberTooLargeForTheFormsReading", {"-x", "1E308", "PLAN"},
               "the upper-left X is out of range, too large for the drawing: '1E308'"),
    // 19 digits, which the form's reading takes as 0: the number 1E19 (FLT_MAX is 3.4E38).
    {"NineteenDigits", {"-y", "9999999999999999999", "PLAN"}, std::nullopt, 0,
     "PLAN.PRN -> PLAN.DXF: 2 cells, 2 columns x 1 row, lower right X 1.830246925354004 Y 9.999999980506448E+018\n",
     "", {"PLAN.DXF"}},
    {"InputIsAFolder", {"/tmp"}, std::nullopt, 1, "", "cells2dxf: /tmp: access denied: it is a folder (error 75)\n",
     {}},
    {"DrawingIsAFolder", {"-o", ".", "PLAN"}, std::nullopt, 1, "",
     "cells2dxf: .: access denied: it is a folder (error 75)\n", {}},
    usageError("TwoFilesOneDrawing", {"PLAN", "./PLAN.PRN"}, "PLAN.PRN and ./PLAN.PRN would both write the drawing PLAN.DXF"),
    usageError("PictureIsTheDrawing", {"-o", "x.dxf", "--svg=./x.dxf", "PLAN"},
               "the drawing x.dxf and the picture ./x.dxf are one file"),
    usageError("OutputWithTwoFiles", {"-o", "x.dxf", "PLAN", "PLAN.PRN"}, "-o names one drawing, but 2 FILEs are given"),
    usageError("PictureWithTwoFiles", {"--svg=p.svg", "PLAN", "PLAN.PRN"},
               "--svg names one picture, but 2 FILEs are given"),
    usageError("DrawingAndPictureBothStandardOutput", {"-o", "-", "--svg=-", "PLAN"},
               "the drawing and the picture have the same name '-'"),
    usageError("StandardInputWithoutOutput", {"-"}, "reading standard input needs -o"),
    usageError("NoFile", {"-q"}, "no FILE given"),
    {"UnknownExtensionIsToldFromTheContent", {"notes.dat"}, std::nullopt, 1, "",
     "cells2dxf: notes.dat: the file does not exist (error 53)\n", {}},
    usageError("UnknownFormat", {"--format=xls", "PLAN"}, "unknown format 'xls' (prn, csv, xlsx, ods or wk)"),
    usageError("LongDelimiter", {"--delimiter=ab", "a.csv"},
               "the delimiter must be one character other than a quote or a line end: 'ab'"),
    usageError("EmptySheet", {"--sheet=", "a.xlsx"}, "--sheet needs a sheet's name or number"),
};

// Must come after the table it reads. The lambda replaces the default numbering with the row's
// name, so a single row can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineOutcome, testing::ValuesIn(outcomes),
                         [](const testing::TestParamInfo<Outcome>& info) { return info.param.name; });

// These outputs depend on no input file, so the folder stays empty.
TEST(CommandLineFace, HelpFitsAScreenAndVersionIsOneLine) {
    TestFolder folder;
    const ProgramRun help = runProgram(folder, {"-h"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: cells2dxf [OPTION]... FILE...\n")) << help.out;
    // At most 23 lines, which leaves one row for the prompt on a terminal of 24.
    EXPECT_LT(std::count(help.out.begin(), help.out.end(), '\n'), 24);
    EXPECT_EQ(help.err, "");
    const ProgramRun version = runProgram(folder, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("cells2dxf ") && version.out.ends_with("\n")) << version.out;
    EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1);
    // The short option must give the same bytes as the long one.
    EXPECT_EQ(runProgram(folder, {"-V"}).out, version.out);
}

// Every write to /dev/full fails as if the disk were full, which makes the report fail while the
// folder itself can still be written.
TEST(CommandLineFace, AReportThatCannotBeWrittenIsAFailure) {
    TestFolder folder;
    folder.write("PLAN.PRN", worked);
    // Goes through the shell directly because runProgram captures standard output and could not
    // point it at a device. With that stream redirected, the captured output holds just the error
    // message.
    const CommandResult result =
        runCommand({"sh", "-c", programCommand() + " PLAN > /dev/full"}, folder.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "cells2dxf: standard output: the report lines could not be written\n");
    // The drawing is finished before the report is written, and a lost report doesn't take it
    // back.
    EXPECT_TRUE(folder.holds("PLAN.DXF"));
}

}  // namespace

namespace {

// The command line names every file exactly: -o, --svg and the drawing named
// after its input, which replaces no other spelling (the form's does) and is
// the one the report names.
TEST(CommandLineFace, OutputNamesTheFileExactlyAndTheDefaultNameToo) {
    // The names below differ only in case, so the test needs a file system that tells them apart.
    TestFolder folder;
    folder.write("PLAN.PRN", worked);
    folder.write("plan.DXF", "last week's drawing");
    folder.write("PICTURE.SVG", "last week's picture");
    // Each output has a neighbour that differs only in case: Plan.dxf beside plan.DXF, picture.svg
    // beside PICTURE.SVG. A lookup that ignores case would overwrite the neighbours, whose old
    // contents are checked next.
    ASSERT_EQ(runProgram(folder, {"-q", "-o", "Plan.dxf", "--svg=picture.svg", "PLAN"}).status, 0);
    EXPECT_EQ(folder.read("plan.DXF"), "last week's drawing");
    EXPECT_EQ(folder.read("PICTURE.SVG"), "last week's picture");
    EXPECT_EQ(folder.read("Plan.dxf"), drawingOfListing(worked));
    // Five names prove that both outputs are new files. The order is by byte, so "PLAN.PRN"
    // precedes "Plan.dxf".
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"PICTURE.SVG", "PLAN.PRN", "Plan.dxf", "picture.svg",
                                                        "plan.DXF"}));
    // Leaves plan.DXF as the only other spelling of the drawing before the default name PLAN.DXF
    // is tried.
    std::filesystem::remove(folder.path() / "Plan.dxf");
    const ProgramRun run = runProgram(folder, {"PLAN"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "PLAN.PRN -> PLAN.DXF: " + workedReport);
    EXPECT_EQ(folder.read("PLAN.DXF"), drawingOfListing(worked));
    EXPECT_EQ(folder.read("plan.DXF"), "last week's drawing");
}

// Same rule for a CSV input: the small letters of .csv lead to pumps.dxf, although Pumps.DXF is
// already there.
TEST(CommandLineFace, TheReportNamesTheDrawingWrittenBesideAnotherSpelling) {
    TestFolder folder;
    folder.write("pumps.csv", "Qty,Price\n");
    folder.write("Pumps.DXF", "last week's drawing");
    const ProgramRun run = runProgram(folder, {"pumps.csv"});
    ASSERT_EQ(run.status, 0);
    // Only the start is compared: the names and the count of two cells, one for each field of the
    // line. The measurements after it are not checked here.
    EXPECT_TRUE(run.out.starts_with("pumps.csv -> pumps.dxf: 2 cells")) << run.out;
    EXPECT_TRUE(isWholeDrawing(folder.read("pumps.dxf")));
    EXPECT_EQ(folder.read("Pumps.DXF"), "last week's drawing");
}

}  // namespace
