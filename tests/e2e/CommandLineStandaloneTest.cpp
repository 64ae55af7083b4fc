// -s and --svg with the other options of the real program: the ENTITIES
// section stays the plain drawing's, standard output gets the same bytes as a
// file, and the picture is the same whichever drawing goes with it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/EndToEndSupport.h"

namespace {

// Runs the real program on small listings and takes one of its own outputs as the reference for
// another: what is made with an option may differ from what is made without it only in a stated
// way. drawingOfListing gives a drawing straight from a listing and options; tests that need
// standard error, chosen file names or several runs in one folder use a TestFolder with
// runProgram. Fixed text is expected only for error messages and short DXF fragments.
const std::string workedListing = "A1: ^Qty\r\nB1: [W12] ^Price\r\n";
// A101 lies below row 100, the last that the classic layout of a .prn file draws, so it brings a
// warning. Row 3 has no cells, and the sum in C4 reaches across it.
const std::string numberListing =
    "A1: [W16] 'Item\r\nB1: [W8] ^Qty\r\nC1: (F2) [W10] \"Price\r\nA2: [W16] 'Bolt\r\nB2: [W8] 150\r\n"
    "C2: (F2) [W10] 0.12\r\nA4: [W16] 'Total\r\nC4: (F2) [W10] @SUM(C2..C3)\r\nA101: 'outside\r\n";

// The last table closes, then the section that holds it. Each group code and each value has a line
// of its own, ended by CR LF.
const std::string sectionsEnd = " 0 \r\nENDTAB\r\n 0 \r\nENDSEC\r\n";

struct StandaloneCase {
    std::string name;
    std::string listing;
    std::vector<std::string> options;
};

// GoogleTest finds this through the namespace of its argument; without it a failure would show the
// case as raw bytes.
void PrintTo(const StandaloneCase& c, std::ostream* out) { *out << c.name; }

class StandaloneDrawing : public testing::TestWithParam<StandaloneCase> {};

TEST_P(StandaloneDrawing, IsThePlainDrawingAfterItsHeaderAndTables) {
    const StandaloneCase& c = GetParam();
    const std::string plain = drawingOfListing(c.listing, c.options);
    std::vector<std::string> options = c.options;
    options.push_back("-s");
    const std::string standalone = drawingOfListing(c.listing, options);

    // Sizes are unsigned, so with a shorter standalone drawing the subtraction below would wrap
    // round to a huge length.
    ASSERT_GT(standalone.size(), plain.size());
    // The cut is made by length: with 1000 bytes plain and 1600 standalone, the first 600 are the
    // sections and the last 1000 must equal the plain drawing.
    const std::string sections = standalone.substr(0, standalone.size() - plain.size());
    EXPECT_EQ(standalone.substr(sections.size()), plain) << "the ENTITIES section is not the plain drawing's";
    EXPECT_TRUE(sections.starts_with(" 0 \r\nSECTION\r\n 2 \r\nHEADER\r\n")) << sections;
    // The plain drawing starts right after this point, so nothing can stand between the tables and
    // the entities.
    EXPECT_TRUE(sections.ends_with(sectionsEnd)) << sections;
    EXPECT_NE(sections.find(" 0 \r\nSECTION\r\n 2 \r\nTABLES\r\n"), std::string::npos);

    // The same bytes on standard output.
    TestFolder folder;
    folder.write("plan.prn", c.listing);
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"-o", "-", "plan.prn"});
    const ProgramRun piped = runProgram(folder, arguments);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_TRUE(piped.out == standalone) << "standard output differs from the file";
    // With the drawing on standard output, the report goes to standard error. It is searched for,
    // not compared whole, because a warning such as the one for A101 may stand beside it.
    EXPECT_NE(piped.err.find("plan.prn -> standard output: "), std::string::npos) << piped.err;
}

INSTANTIATE_TEST_SUITE_P(Listings, StandaloneDrawing,
                         testing::Values(StandaloneCase{"Worked", workedListing, {}},
                                         StandaloneCase{"Numbers", numberListing, {"-x", "2", "-y", "0"}},
                                         StandaloneCase{"NoBoxes", numberListing, {"--no-boxes"}}),
                         [](const testing::TestParamInfo<StandaloneCase>& info) { return info.param.name; });

TEST(CommandLinePicture, IsTheSameBesideEitherDrawingAndOnStandardOutput) {
    TestFolder folder;
    folder.write("plan.prn", numberListing);
    const ProgramRun plain = runProgram(folder, {"-q", "--svg=plain.svg", "plan.prn"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    // The name s.dxf keeps this run from replacing plan.dxf, which the first run wrote and the
    // checks below still read.
    const ProgramRun standalone = runProgram(folder, {"-q", "-s", "--svg=standalone.svg", "-o", "s.dxf", "plan.prn"});
    ASSERT_EQ(standalone.status, 0) << standalone.err;
    const std::string picture = folder.read("plain.svg");
    EXPECT_TRUE(picture.starts_with("<?xml")) << picture.substr(0, 100);
    EXPECT_NE(picture.find("<svg"), std::string::npos);
    EXPECT_EQ(folder.read("standalone.svg"), picture);
    // Asking for a picture must not change the drawing written beside it.
    EXPECT_EQ(folder.read("plan.dxf"), drawingOfListing(numberListing));

    const ProgramRun piped = runProgram(folder, {"--svg=-", "-o", "piped.dxf", "plan.prn"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, picture);
    EXPECT_NE(piped.err.find("plan.prn -> piped.dxf: "), std::string::npos) << piped.err;
    EXPECT_EQ(folder.read("piped.dxf"), folder.read("plan.dxf"));
}

TEST(CommandLinePicture, AFailedConversionWritesNoPicture) {
    TestFolder folder;
    folder.write("old.svg", "old picture");
    const ProgramRun run = runProgram(folder, {"--svg=old.svg", "MISSING"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(folder.read("old.svg"), "old picture");
    // Here the listing and the picture's folder are both missing; the exact comparison below
    // allows the listing's error alone.
    const ProgramRun unwritable = runProgram(folder, {"--svg=no/such.svg", "-o", "x.dxf", "MISSING"});
    EXPECT_EQ(unwritable.err, "cells2dxf: MISSING.PRN: the listing does not exist (error 53)\n");
    folder.write("PLAN.PRN", workedListing);
    const ProgramRun picture = runProgram(folder, {"--svg=no/such.svg", "PLAN"});
    EXPECT_EQ(picture.status, 1);
    EXPECT_EQ(picture.err, "cells2dxf: no/such.svg: a folder of the path does not exist (error 76)\n");
    // Neither x.dxf nor a drawing of PLAN is there: a picture that cannot be written leaves no
    // drawing behind either.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"PLAN.PRN", "old.svg"}));
}

}  // namespace

namespace {

// --layer names every entity's layer (and, with -s, the header's and the
// table's); --units writes $INSUNITS, whose codes AutoCAD's DXF reference
// gives: 1 inches, 2 feet, 4 millimetres, 5 centimetres, 6 metres.
TEST(LayerAndUnits, AreWrittenWhereCadProgramsLookForThem) {
    const std::vector<std::string> plain = drawingLines(drawingOfListing(workedListing, {}));
    const std::vector<std::string> layered = drawingLines(drawingOfListing(workedListing, {"--layer=Table 1"}));
    // Equal counts keep layered[i] in range below and show that a layer name adds or removes no
    // line.
    ASSERT_EQ(layered.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(layered[i], plain[i] == "K&W" ? "Table 1" : plain[i]) << "line " << i + 1;

    const std::string standalone = drawingOfListing(workedListing, {"-s", "--layer=Table 1", "--units=mm"});
    EXPECT_NE(standalone.find(" 9 \r\n$CLAYER\r\n 8 \r\nTable 1\r\n"), std::string::npos);
    EXPECT_NE(standalone.find(" 9 \r\n$INSUNITS\r\n 70 \r\n 4 \r\n"), std::string::npos);
    EXPECT_NE(standalone.find(" 0 \r\nLAYER\r\n 2 \r\nTable 1\r\n"), std::string::npos);
    // The default name must be gone from the header, the tables and the entities alike.
    EXPECT_EQ(standalone.find("K&W"), std::string::npos);
    EXPECT_EQ(drawingOfListing(workedListing, {"-s"}).find("$INSUNITS"), std::string::npos);

    // The code for mm is checked above. Numbers stand between spaces in the file, so ft is looked
    // for as 2 with a space on each side.
    const std::pair<const char*, const char*> codes[] = {{"in", " 1 "}, {"ft", " 2 "}, {"cm", " 5 "}, {"m", " 6 "}};
    for (const auto& [word, code] : codes)
        EXPECT_NE(drawingOfListing(workedListing, {"-s", std::string("--units=") + word})
                      .find(std::string("$INSUNITS\r\n 70 \r\n") + code + "\r\n"),
                  std::string::npos)
            << word;
}

// The layer "0" is the one every drawing has: the table holds it once.
TEST(LayerAndUnits, TheBaseLayerIsDefinedOnce) {
    const std::string standalone = drawingOfListing(workedListing, {"-s", "--layer=0"});
    // Group 2 with LAYER is the head of the table, while an entry begins with group 0; the 70 that
    // follows the head gives the number of entries, here 1.
    EXPECT_NE(standalone.find(" 2 \r\nLAYER\r\n 70 \r\n 1 \r\n"), std::string::npos) << describedDrawing(standalone);
    EXPECT_EQ(standalone.find("K&W"), std::string::npos);
}

}  // namespace
