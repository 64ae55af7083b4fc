// Reading the command line's options: what each option sets, the order and
// grouping getopt_long allows, and one line for every way to get it wrong.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <ostream>
#include <string>
#include <vector>

#include "commandline/CommandLineOptions.h"

namespace {

using Action = ParsedCommandLine::Action;
using Words = std::vector<std::string>;

// One command line and everything it must set. The defaults here are the values expected when an
// option is absent, so a case names just what it changes, and all the other options are still
// checked for staying untouched. Designated initializers must follow the order of these members,
// so moving one breaks the cases below.
struct Accepted {
    Words arguments = {};
    // Unset means no position was given, which differs from a given 0.
    std::optional<float> x = {};
    std::optional<float> y = {};
    bool boxed = true;
    bool standalone = false;
    bool quiet = false;
    std::optional<std::string> output = {};
    std::optional<std::string> picture = {};
    std::optional<SourceFormat> format = {};
    std::string sheet = {};
    std::optional<char> delimiter = {};
    // Expected of every case without --encoding, whatever the input's format.
    std::string encoding = "437";
    std::optional<std::string> layer = {};
    std::optional<std::int16_t> units = {};
    Words files = {};
};

// Used by the overloads for the two case types. The brackets show where each word begins and ends,
// so an empty word or one with blanks can be told apart in a failure.
void PrintTo(const Words& words, std::ostream* out) {
    for (const std::string& word : words) *out << "[" << word << "] ";
}
// GoogleTest finds this overload through the type of its argument and prints the command line of a
// failed case instead of the bytes of the struct.
void PrintTo(const Accepted& c, std::ostream* out) { PrintTo(c.arguments, out); }

class AcceptedCommandLine : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedCommandLine, SetsItsOptionsAndKeepsItsFiles) {
    const Accepted& expected = GetParam();
    const ParsedCommandLine parsed = parseCommandLine(expected.arguments);
    // Stops here when the line was refused, since the options would then say nothing useful; the
    // usage error is printed to tell why.
    ASSERT_EQ(parsed.action, Action::convert) << parsed.usageError;
    const CommandLineOptions& options = parsed.options;
    // Compares the optional as a whole, so a position that was not given fails against 0. The
    // comparison is exact, which is why the cases write their values as single-precision literals.
    EXPECT_EQ(options.upperLeftX, expected.x);
    EXPECT_EQ(options.upperLeftY, expected.y);
    EXPECT_EQ(options.boxed, expected.boxed);
    EXPECT_EQ(options.standalone, expected.standalone);
    EXPECT_EQ(options.quiet, expected.quiet);
    EXPECT_EQ(options.output, expected.output);
    EXPECT_EQ(options.picture, expected.picture);
    EXPECT_EQ(options.format, expected.format);
    EXPECT_EQ(options.source.sheet, expected.sheet);
    EXPECT_EQ(options.source.delimiter, expected.delimiter);
    EXPECT_EQ(options.source.encoding, expected.encoding);
    EXPECT_EQ(options.layer, expected.layer);
    EXPECT_EQ(options.insertionUnits, expected.units);
    // The order counts too: files must come out as they stood on the line, also when options stand
    // between or after them.
    EXPECT_EQ(options.files, expected.files);
}

// Each case passes through the same comparison of all options. The value after -y may start with a
// dash, as -2 does, because the option takes the next word whatever it is. Numbers are rounded to
// single precision: twenty nines less one give 1E19, 5E-61 is too small and gives 0, and the long
// -1.25... gives -1.25. Long names may be cut while they stay unique, so --out means --output and
// --sv means --svg; --s is refused further down.
INSTANTIATE_TEST_SUITE_P(
    Options, AcceptedCommandLine,
    testing::Values(
        Accepted{.arguments = {"plan.prn"}, .files = {"plan.prn"}},
        // 0 is a position like any other; the value is stored in single precision.
        Accepted{.arguments = {"-x", "0", "-y", "-2", "plan"}, .x = 0.0f, .y = -2.0f, .files = {"plan"}},
        Accepted{.arguments = {"--left=0.1", "--top", "1E2", "plan"}, .x = 0.1f, .y = 100.0f, .files = {"plan"}},
        Accepted{.arguments = {"-x", "  3.5", "plan"}, .x = 3.5f, .files = {"plan"}},
        // Numbers the form's reading takes as 0 (19 digits, 61 fraction digits) are read whole.
        Accepted{.arguments = {"-y", "9999999999999999999", "plan"}, .y = 1E19f, .files = {"plan"}},
        Accepted{.arguments = {"-x", "0." + std::string(60, '0') + "5", "plan"}, .x = 0.0f, .files = {"plan"}},
        Accepted{.arguments = {"-x", "-1.2500000000000000000001", "plan"}, .x = -1.25f, .files = {"plan"}},
        // A layer as DXF can hold it; units by their $INSUNITS codes (millimetres 4, feet 2).
        Accepted{.arguments = {"--layer=Table 1-A_$&", "plan"}, .layer = "Table 1-A_$&", .files = {"plan"}},
        Accepted{.arguments = {"-s", "--units=mm", "plan"}, .standalone = true, .units = 4, .files = {"plan"}},
        Accepted{.arguments = {"--units=ft", "-s", "plan"}, .standalone = true, .units = 2, .files = {"plan"}},
        Accepted{.arguments = {"--no-boxes", "-s", "-q", "plan"},
                 .boxed = false, .standalone = true, .quiet = true, .files = {"plan"}},
        Accepted{.arguments = {"-sq", "plan"}, .standalone = true, .quiet = true, .files = {"plan"}},
        Accepted{.arguments = {"--standalone", "--quiet", "plan"}, .standalone = true, .quiet = true,
                 .files = {"plan"}},
        // Options after the files, and abbreviated long options.
        Accepted{.arguments = {"plan.prn", "-o", "out.dxf"}, .output = "out.dxf", .files = {"plan.prn"}},
        Accepted{.arguments = {"--out=Out.DXF", "--sv=p.svg", "plan"}, .output = "Out.DXF", .picture = "p.svg",
                 .files = {"plan"}},
        Accepted{.arguments = {"-oout.dxf", "plan"}, .output = "out.dxf", .files = {"plan"}},
        Accepted{.arguments = {"-o", "-", "-"}, .output = "-", .files = {"-"}},
        // -- ends the options: a name that starts with a dash is a file.
        Accepted{.arguments = {"-q", "--", "-x", "--help"}, .quiet = true, .files = {"-x", "--help"}},
        Accepted{.arguments = {"--format=csv", "--sheet=2", "--delimiter=;", "-o", "t.dxf", "-"},
                 .output = "t.dxf", .format = SourceFormat::csv, .sheet = "2", .delimiter = ';', .files = {"-"}},
        Accepted{.arguments = {"--format", "prn", "notes.txt"}, .format = SourceFormat::listing,
                 .files = {"notes.txt"}},
        Accepted{.arguments = {"--delimiter=\t", "--sheet", "Parts list", "a.csv", "b.ods"},
                 .sheet = "Parts list", .delimiter = '\t', .files = {"a.csv", "b.ods"}},
        Accepted{.arguments = {"A.PRN", "b.csv", "C.XLSX", "d.Ods", "E"}, .files = {"A.PRN", "b.csv", "C.XLSX",
                                                                                    "d.Ods", "E"}},
        // The worksheets' extensions; --format=wk for any other name, the code page as given.
        Accepted{.arguments = {"A.WK1", "b.wks", "c.Wq1", "d.123", "e.wb3"},
                 .files = {"A.WK1", "b.wks", "c.Wq1", "d.123", "e.wb3"}},
        Accepted{.arguments = {"--format=wk", "--encoding=cp850", "old.dat"}, .format = SourceFormat::worksheet,
                 .encoding = "cp850", .files = {"old.dat"}},
        Accepted{.arguments = {"--encoding", "1252", "a.csv"}, .encoding = "1252", .files = {"a.csv"}}));

// One command line that must be refused, with its whole message. The wording is compared exactly,
// so a changed message in the parser needs the same change here.
struct Refused {
    Words arguments;
    std::string message;
};

void PrintTo(const Refused& c, std::ostream* out) { PrintTo(c.arguments, out); }

class RefusedCommandLine : public testing::TestWithParam<Refused> {};

// Each case also runs right after the one before, so a parse that keeps
// getopt_long's state from the last call shows here.
TEST_P(RefusedCommandLine, IsAUsageErrorOfOneLine) {
    // The parser returns the refusal as a value: it must neither end the process nor throw, or the
    // checks below would not be reached.
    const ParsedCommandLine parsed = parseCommandLine(GetParam().arguments);
    // Not an ASSERT, so that the message is compared and shown even when the action is wrong.
    EXPECT_EQ(parsed.action, Action::usageError);
    EXPECT_EQ(parsed.usageError, GetParam().message);
}

// The cases sit on the edges of each rule. In -qz the q is accepted and the z is reported; for
// --bogus=1 the message leaves out the value. 1E39 is a number but beyond single precision, while
// 1E lacks its exponent's digits and is no number. -1D400 is called out of range, which shows that
// D is read as an exponent letter. A layer of 256 letters is one too long. The format names are
// matched in small letters, so PRN is refused. A line end as delimiter is shown escaped, which
// keeps the message on one line.
INSTANTIATE_TEST_SUITE_P(
    UsageErrors, RefusedCommandLine,
    testing::Values(
        Refused{{"-z", "plan"}, "invalid option -- 'z'"},
        Refused{{"-qz", "plan"}, "invalid option -- 'z'"},
        Refused{{"--quiet", "-zq", "plan"}, "invalid option -- 'z'"},
        Refused{{"--bogus=1", "plan"}, "unrecognized option '--bogus'"},
        Refused{{"--s", "plan"}, "option '--s' is ambiguous (--standalone, --svg, --sheet)"},
        Refused{{"plan", "-x"}, "option requires an argument -- 'x'"},
        Refused{{"plan", "-qo"}, "option requires an argument -- 'o'"},
        Refused{{"plan", "--top"}, "option '--top' requires an argument"},
        Refused{{"plan", "--svg"}, "option '--svg' requires an argument"},
        Refused{{"--quiet=yes", "plan"}, "option '--quiet' doesn't allow an argument"},
        Refused{{"--no-boxes=1", "plan"}, "option '--no-boxes' doesn't allow an argument"},
        Refused{{"-x", "1cm", "plan"}, "the upper-left X is not a number: '1cm'"},
        Refused{{"-x", "", "plan"}, "the upper-left X is not a number: ''"},
        Refused{{"--top=3,5", "plan"}, "the upper-left Y is not a number: '3,5'"},
        // Numbers beyond the single range, also those the form's reading takes as 0 (by hand: FLT_MAX is 3.4E38).
        Refused{{"-y", "1E39", "plan"}, "the upper-left Y is out of range, too large for the drawing: '1E39'"},
        Refused{{"-x", "1E308", "plan"}, "the upper-left X is out of range, too large for the drawing: '1E308'"},
        Refused{{"-x", "-1D400", "plan"}, "the upper-left X is out of range, too large for the drawing: '-1D400'"},
        Refused{{"-y", "1" + std::string(40, '0'), "plan"},
                "the upper-left Y is out of range, too large for the drawing: '1" + std::string(40, '0') + "'"},
        Refused{{"-x", "1E", "plan"}, "the upper-left X is not a number: '1E'"},
        Refused{{"-x", "inf", "plan"}, "the upper-left X is not a number: 'inf'"},
        Refused{{"-x", "0x10", "plan"}, "the upper-left X is not a number: '0x10'"},
        Refused{{"-q"}, "no FILE given"},
        // The characters DXF symbol table names may not hold (AutoCAD's naming rules).
        Refused{{"--layer=a/b", "plan"}, "a layer's name is 1 to 255 printable ASCII characters without < > / \\ \" : ; ? * | = ` or a blank at either end: 'a/b'"},
        Refused{{"--layer=", "plan"}, "a layer's name is 1 to 255 printable ASCII characters without < > / \\ \" : ; ? * | = ` or a blank at either end: ''"},
        Refused{{"--layer= K&W", "plan"}, "a layer's name is 1 to 255 printable ASCII characters without < > / \\ \" : ; ? * | = ` or a blank at either end: ' K&W'"},
        Refused{{"--layer=Caf\xC3\xA9", "plan"}, "a layer's name is 1 to 255 printable ASCII characters without < > / \\ \" : ; ? * | = ` or a blank at either end: 'Caf\xC3\xA9'"},
        Refused{{"--layer=" + std::string(256, 'L'), "plan"}, "a layer's name is 1 to 255 printable ASCII characters without < > / \\ \" : ; ? * | = ` or a blank at either end: '" + std::string(256, 'L') + "'"},
        Refused{{"--units=mm", "plan"}, "--units needs -s: the units stand in the header"},
        Refused{{"-s", "--units=yd", "plan"}, "unknown units 'yd' (mm, cm, m, in or ft)"},
        Refused{{"-o", "x.dxf", "a", "b"}, "-o names one drawing, but 2 FILEs are given"},
        Refused{{"--svg=p.svg", "a", "b", "c"}, "--svg names one picture, but 3 FILEs are given"},
        Refused{{"-o", "-", "--svg=-", "plan"}, "the drawing and the picture have the same name '-'"},
        Refused{{"-"}, "reading standard input needs -o"},
        Refused{{"--format=xls", "plan"}, "unknown format 'xls' (prn, csv, xlsx, ods or wk)"},
        Refused{{"--format=PRN", "plan"}, "unknown format 'PRN' (prn, csv, xlsx, ods or wk)"},
        // libwps takes the code pages its WPSDocument.h lists, and no other name.
        Refused{{"--encoding=latin1", "a.wk1"},
                "unknown worksheet encoding 'latin1' (the code pages 424, 437, 737, 775, 850, 852, 855, 856, 857, "
                "860, 861, 862, 863, 864, 865, 866, 869, 874, 932, 950, 1006, 1250, 1251, 1252, 1253, 1254, 1255, "
                "1256, 1257, 1258, with or without CP)"},
        Refused{{"a.wk1", "--encoding="},
                "unknown worksheet encoding '' (the code pages 424, 437, 737, 775, 850, 852, 855, 856, 857, "
                "860, 861, 862, 863, 864, 865, 866, 869, 874, 932, 950, 1006, 1250, 1251, 1252, 1253, 1254, 1255, "
                "1256, 1257, 1258, with or without CP)"},
        Refused{{"--delimiter=", "a.csv"}, "the delimiter must be one character other than a quote or a line end: ''"},
        Refused{{"--delimiter=;;", "a.csv"},
                "the delimiter must be one character other than a quote or a line end: ';;'"},
        Refused{{"--delimiter=\"", "a.csv"},
                "the delimiter must be one character other than a quote or a line end: '\"'"},
        Refused{{"--delimiter=\n", "a.csv"},
                "the delimiter must be one character other than a quote or a line end: $'\\n'"},
        Refused{{"--sheet=", "a.xlsx"}, "--sheet needs a sheet's name or number"}));

// Follows the layout, sizes, range and boxes from the command line into the options, including how
// the two ways to choose boxes affect each other.
TEST(LayoutOptions, SetTheSheetLayoutsChoices) {
    // Without any layout option the layout stays undecided, which is a third state beside sheet
    // (true) and classic (false).
    const ParsedCommandLine none = parseCommandLine({"plan"});
    EXPECT_EQ(none.options.sheetLayout, std::nullopt);  // each file's format decides
    EXPECT_EQ(none.options.boxes, BoxChoice::all);

    // Takes all the layout options at once, with values both after an equals sign and as the next
    // word. The range mixes small and capital letters on purpose: b2 must be read like B2.
    const ParsedCommandLine all = parseCommandLine(
        {"--layout=sheet", "--text-height=.2", "--row-height", "0.5", "--range=b2:F40", "--boxes=sheet", "plan"});
    ASSERT_EQ(all.action, Action::convert) << all.usageError;
    EXPECT_EQ(all.options.sheetLayout, true);
    // Exact against a double: 0.2 held in single precision would differ and fail. The 0.5 below
    // could not show this, because both precisions hold it exactly.
    EXPECT_EQ(all.options.textHeight, 0.2);
    EXPECT_EQ(all.options.rowHeight, 0.5);
    // Must stop the test when there is no range, because the next lines dereference it.
    ASSERT_TRUE(all.options.range);
    EXPECT_EQ(all.options.range->firstRow, 2);
    // F is the sixth letter, so the range's columns count from 1 like its rows.
    EXPECT_EQ(all.options.range->lastColumn, 6);
    EXPECT_EQ(all.options.boxes, BoxChoice::sheet);
    EXPECT_FALSE(all.options.boxed);  // the classic layout knows no borders

    // Classic must be an explicit false and not the unset state, or an .xlsx could not be told to
    // use it against its format's own choice.
    EXPECT_EQ(parseCommandLine({"--layout=classic", "a.xlsx"}).options.sheetLayout, false);
    // The last of --no-boxes and --boxes counts.
    const ParsedCommandLine last = parseCommandLine({"--no-boxes", "--boxes=all", "plan"});
    // Two options record the choice, boxes for the sheet layout and boxed for the classic one. A
    // later --boxes=all must set both back after --no-boxes; restoring just one would leave the
    // layouts in disagreement.
    EXPECT_EQ(last.options.boxes, BoxChoice::all);
    EXPECT_TRUE(last.options.boxed);
    // The same pair in the other order, so that neither option can win by its kind rather than its
    // place.
    const ParsedCommandLine noBoxes = parseCommandLine({"--boxes=sheet", "--no-boxes", "plan"});
    EXPECT_EQ(noBoxes.options.boxes, BoxChoice::none);
    EXPECT_FALSE(noBoxes.options.boxed);
}

// Checks refusals of the layout options in one loop, each with its full message.
TEST(LayoutOptions, RefuseWhatTheyCannotTake) {
    // The sizes exclude 0 and end at 1000000, so 1E7 is too large. XFE is column 24 * 676 + 6 * 26
    // + 5 = 16385, one past the last column XFD. A range with a colon needs its second cell, so
    // A1: is refused rather than read as A1.
    const std::vector<std::pair<Words, std::string>> cases{
        {{"--layout=table", "plan"}, "unknown layout 'table' (sheet or classic)"},
        {{"--text-height=0", "plan"}, "the text height must be a number above 0 and at most 1000000: '0'"},
        {{"--text-height=-1", "plan"}, "the text height must be a number above 0 and at most 1000000: '-1'"},
        {{"--row-height=1cm", "plan"}, "the row height must be a number above 0 and at most 1000000: '1cm'"},
        {{"--row-height=1E7", "plan"}, "the row height must be a number above 0 and at most 1000000: '1E7'"},
        {{"--range=A1:", "plan"}, "the range must be cells such as A1:F40 within XFD1048576: 'A1:'"},
        {{"--range=XFE1", "plan"}, "the range must be cells such as A1:F40 within XFD1048576: 'XFE1'"},
        {{"--boxes=some", "plan"}, "unknown boxes 'some' (all, sheet or none)"},
    };
    for (const auto& [arguments, message] : cases) {
        const ParsedCommandLine parsed = parseCommandLine(arguments);
        // All cases share one test, so the message is printed to tell which one failed. EXPECT
        // lets the loop go on to the remaining cases.
        EXPECT_EQ(parsed.action, Action::usageError) << message;
        EXPECT_EQ(parsed.usageError, message);
    }
}

// The parser works from left to right and the first word that settles the outcome wins, be it
// help, version or an error.
TEST(HelpAndVersion, ActWhereTheyStandSoLaterErrorsAreNotLookedAt) {
    // The unknown option stands after -h and is not reached.
    EXPECT_EQ(parseCommandLine({"-h", "--bogus"}).action, Action::showHelp);
    // A FILE before --help does not prevent the help, and the bad number after it is not reported.
    EXPECT_EQ(parseCommandLine({"plan", "--help", "-x", "1cm"}).action, Action::showHelp);
    // Of the two, the one that stands first is taken.
    EXPECT_EQ(parseCommandLine({"-V", "-h"}).action, Action::showVersion);
    EXPECT_EQ(parseCommandLine({"--version"}).action, Action::showVersion);
    // The reverse of the first case: the error comes first, so the help is not shown.
    EXPECT_EQ(parseCommandLine({"--bogus", "--help"}).action, Action::usageError);
    // After -- the word --help is a file's name, so this is an ordinary conversion.
    EXPECT_EQ(parseCommandLine({"--", "--help"}).action, Action::convert);
}

}  // namespace
