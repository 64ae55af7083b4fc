// Which input, drawing and format one FILE of the command line stands for.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "commandline/CommandLineNames.h"
#include "support/TempFolder.h"

namespace {

struct NamesCase {
    std::string file;               // in the test's folder
    std::vector<std::string> exist;  // files made there first
    std::vector<std::string> options;
    std::string output;   // -o, in the folder; empty: none
    std::string input;    // in the folder; "-" stays "-"
    std::string drawing;  // likewise
    std::optional<SourceFormat> format;  // nothing: told from the content
};

void PrintTo(const NamesCase& c, std::ostream* out) { *out << c.file << " -> " << c.input << ", " << c.drawing; }

class FileNames : public testing::TestWithParam<NamesCase> {};

TEST_P(FileNames, FollowTheExtensionAndTheBaseNameRule) {
    const NamesCase& c = GetParam();
    TempFolder folder;
    folder.makeFolder("drawings");
    folder.makeFolder("my.dir");
    for (const std::string& name : c.exist) folder.write(name, "A1: 'x\r\n");
    const auto inFolder = [&](const std::string& name) { return name == "-" ? name : folder.file(name); };

    std::vector<std::string> arguments = c.options;
    if (!c.output.empty()) arguments.insert(arguments.end(), {"-o", inFolder(c.output)});
    arguments.push_back(inFolder(c.file));
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    ASSERT_EQ(parsed.action, ParsedCommandLine::Action::convert) << parsed.usageError;

    const ConversionFiles files = conversionFiles(parsed.options.files.front(), parsed.options);
    EXPECT_EQ(files.input, inFolder(c.input));
    EXPECT_EQ(files.drawing, inFolder(c.drawing));
    EXPECT_EQ(files.format, c.format);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileNames,
    testing::Values(
        // The extension decides the drawing's: small letters give .dxf, any capital .DXF.
        NamesCase{"plan.prn", {"plan.prn"}, {}, "", "plan.prn", "plan.dxf", SourceFormat::listing},
        NamesCase{"drawings/PLAN.PRN", {"drawings/PLAN.PRN"}, {}, "", "drawings/PLAN.PRN", "drawings/PLAN.DXF",
                  SourceFormat::listing},
        NamesCase{"plan.csv", {"plan.csv"}, {}, "", "plan.csv", "plan.dxf", SourceFormat::csv},
        NamesCase{"Plan.Csv", {}, {}, "", "Plan.Csv", "Plan.DXF", SourceFormat::csv},
        NamesCase{"BOOK.xlsx", {}, {}, "", "BOOK.xlsx", "BOOK.dxf", SourceFormat::xlsx},
        NamesCase{"book.ODS", {}, {}, "", "book.ODS", "book.DXF", SourceFormat::ods},
        NamesCase{"plan.v2.prn", {}, {}, "", "plan.v2.prn", "plan.v2.dxf", SourceFormat::listing},
        NamesCase{"parts.wk1", {}, {}, "", "parts.wk1", "parts.dxf", SourceFormat::worksheet},
        NamesCase{"OLD.WQ1", {}, {}, "", "OLD.WQ1", "OLD.DXF", SourceFormat::worksheet},
        // An extension without small letters is "any other": .DXF.
        NamesCase{"budget.123", {}, {}, "", "budget.123", "budget.DXF", SourceFormat::worksheet},
        // A FILE that does not exist and has no extension is a base name, as in the form.
        NamesCase{"PLAN", {}, {}, "", "PLAN.PRN", "PLAN.DXF", SourceFormat::listing},
        NamesCase{"plan", {"PLAN.PRN"}, {}, "", "plan.PRN", "plan.DXF", SourceFormat::listing},
        NamesCase{"my.dir/plan", {}, {}, "", "my.dir/plan.PRN", "my.dir/plan.DXF", SourceFormat::listing},
        NamesCase{".plan", {}, {}, "", ".plan.PRN", ".plan.DXF", SourceFormat::listing},
        // One that exists is read as it is named, its format told from its content.
        NamesCase{"plan", {"plan"}, {}, "", "plan", "plan.DXF", std::nullopt},
        NamesCase{"my.dir/plan", {"my.dir/plan"}, {}, "", "my.dir/plan", "my.dir/plan.DXF", std::nullopt},
        NamesCase{"notes.txt", {}, {}, "", "notes.txt", "notes.dxf", SourceFormat::csv},
        NamesCase{"TABLE.TSV", {}, {}, "", "TABLE.TSV", "TABLE.DXF", SourceFormat::csv},
        NamesCase{"table.dat", {}, {}, "", "table.dat", "table.dxf", std::nullopt},
        // --format names the format; only a listing has base names.
        NamesCase{"notes.txt", {}, {"--format=prn"}, "", "notes.txt", "notes.dxf", SourceFormat::listing},
        NamesCase{"data", {}, {"--format=csv"}, "", "data", "data.DXF", SourceFormat::csv},
        NamesCase{"table.csv", {}, {"--format=xlsx"}, "", "table.csv", "table.dxf", SourceFormat::xlsx},
        NamesCase{"LEDGER", {}, {"--format=wk"}, "", "LEDGER", "LEDGER.DXF", SourceFormat::worksheet},
        // -o is taken exactly as given.
        NamesCase{"plan.prn", {}, {}, "Out.dxf", "plan.prn", "Out.dxf", SourceFormat::listing},
        NamesCase{"PLAN", {}, {}, "out", "PLAN.PRN", "out", SourceFormat::listing},
        NamesCase{"plan.prn", {}, {}, "-", "plan.prn", "-", SourceFormat::listing},
        NamesCase{"-", {}, {}, "-", "-", "-", std::nullopt},
        NamesCase{"-", {}, {"--format=ods"}, "-", "-", "-", SourceFormat::ods}));

TEST(FileNames, AnEmptyFileIsNoBaseName) {
    const ParsedCommandLine parsed = parseCommandLine({""});
    ASSERT_EQ(parsed.action, ParsedCommandLine::Action::convert);
    EXPECT_EQ(conversionFiles("", parsed.options).input, "");
}

}  // namespace
