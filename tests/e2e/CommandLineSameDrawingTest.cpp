// The two faces of the real program draw the same bytes for the same listing and place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/EndToEndSupport.h"

namespace {

// Converts each listing twice, once through the form's questions on standard input and once
// through command line options, then compares the two DXF files. A SameDrawing case holds the
// listing and the place, which the one test turns into typed lines for the first run and into
// arguments for the second. Both runs get the same bytes under the same name, so only the way of
// asking differs.
const std::string workedListing = "A1: ^Qty\r\nB1: [W12] ^Price\r\n";
// Numbers and formulas as a listing holds them, and cells below row 100 and right of column BH.
const std::string numbersListing =
    "A1: [W6] 'Pos\r\nB1: ^Value\r\nA2: [W6] 1\r\nB2: (F2) 0.125\r\nC2: (C2) U +B2*3\r\n"
    "A3: [W6] 2\r\nB3: 1E-05\r\nC3: PR @SUM(B2..B3)\r\nA101: 'below\r\nBI2: 'right\r\nZZ9999: 7\r\n";

struct SameDrawing {
    std::string name;
    std::string listing;
    std::string x;  // as typed into the form and given to -x; empty: the default
    std::string y;
};

void PrintTo(const SameDrawing& c, std::ostream* out) { *out << c.name; }

class FacesDrawTheSame : public testing::TestWithParam<SameDrawing> {};

TEST_P(FacesDrawTheSame, ByteForByte) {
    const SameDrawing& c = GetParam();
    TestFolder formFolder;
    formFolder.write("PLAN.PRN", c.listing);
    // The form takes one line per answer, so an empty x or y still sends its line end. For
    // WorkedElsewhere the lines are PLAN, 3.5, -2 and n.
    const CommandResult form =
        runCommand({"sh", "-c", programCommand()}, formFolder.path(), "PLAN\n" + c.x + "\n" + c.y + "\nn\n");
    ASSERT_EQ(form.status, 0) << form.output;

    // Both runs write PLAN.DXF, so in a shared folder the second would overwrite the first.
    TestFolder lineFolder;
    lineFolder.write("PLAN.PRN", c.listing);
    std::vector<std::string> arguments;
    if (!c.x.empty()) arguments.insert(arguments.end(), {"-x", c.x});
    // Joined by the equals sign, a negative y stays in one argument: -2 becomes --top=-2.
    if (!c.y.empty()) arguments.insert(arguments.end(), {"--top=" + c.y});
    arguments.push_back("PLAN");
    const ProgramRun line = runProgram(lineFolder, arguments);
    ASSERT_EQ(line.status, 0) << line.err;

    const std::string drawing = formFolder.read("PLAN.DXF");
    // Two empty drawings would compare equal and prove nothing.
    ASSERT_FALSE(drawing.empty());
    EXPECT_TRUE(drawing == lineFolder.read("PLAN.DXF")) << "the drawings differ";
}

INSTANTIATE_TEST_SUITE_P(Listings, FacesDrawTheSame,
                         testing::Values(SameDrawing{"Worked", workedListing, "", ""},
                                         SameDrawing{"WorkedElsewhere", workedListing, "3.5", "-2"},
                                         SameDrawing{"Sample", sampleListing(), "", ""},
                                         SameDrawing{"SampleElsewhere", sampleListing(), "-1E3", ".001"},
                                         SameDrawing{"NumbersAndOutsideCells", numbersListing, "", ""},
                                         SameDrawing{"NumbersElsewhere", numbersListing, "12.345678", "99"}),
                         [](const testing::TestParamInfo<SameDrawing>& info) { return info.param.name; });

}  // namespace
