// The sheet layout on the real program's command line: which layout each
// format gets, the report's true corner, the geometry options, the squeeze
// warning, the header's extents and the range. Expected corners worked out by
// hand: a column of c characters is c * 7/9 H + H wide (the digit 0 of
// standard.lff advances 7 of the font's 9 units), a row 2 H high.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/EndToEndSupport.h"

namespace {

struct SheetCase {
    std::string name;
    std::string file;
    std::string bytes;
    std::vector<std::string> options;
    std::string report;   // standard output
    std::string warning;  // standard error
};

void PrintTo(const SheetCase& c, std::ostream* out) { *out << c.name; }

class SheetLayoutRun : public testing::TestWithParam<SheetCase> {};

TEST_P(SheetLayoutRun, ReportsTheTablesTrueCorner) {
    const SheetCase& c = GetParam();
    TestFolder folder;
    folder.write(c.file, c.bytes);
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"-o", "out.dxf", c.file});
    const ProgramRun run = runProgram(folder, arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.report);
    EXPECT_EQ(run.err, c.warning);
}

const std::string csv = "Item,Qty\nBolt,150\n";
const std::string listing = "A1: [W16] 'Item\nB1: ^Qty\nA2: [W16] 'Bolt\nB2: 150\n";

INSTANTIATE_TEST_SUITE_P(
    CommandLine, SheetLayoutRun,
    testing::Values(
        // two CSV columns of 9 characters at H .125: 1 wide each, from .75; two rows of .25 from 12.75
        SheetCase{"CsvIsSheetByDefault", "a.csv", csv, {},
                  "a.csv -> out.dxf: 4 cells, 2 columns x 2 rows, lower right X 2.75 Y 12.25\n", ""},
        // a listing keeps the classic layout and its report, as the program wrote it before the sheet layout
        SheetCase{"ListingIsClassicByDefault", "a.prn", listing, {},
                  "a.prn -> out.dxf: 4 cells, 2 columns x 2 rows, lower right X 2.03600811958313 Y 12\n", ""},
        // 16 characters: 16 * 7/72 + .125 = 1.680555..., 9: 1; from .75, added up in double precision
        SheetCase{"ListingInTheSheetLayout", "a.prn", listing, {"--layout=sheet"},
                  "a.prn -> out.dxf: 4 cells, 2 columns x 2 rows, lower right X 3.430555555555555 Y 12.25\n", ""},
        SheetCase{"CsvInTheClassicLayout", "a.csv", csv, {"--layout=classic"},
                  "a.csv -> out.dxf: 4 cells, 2 columns x 2 rows, lower right X 1.675925970077515 Y 12\n", ""},
        // H .25: columns 2 wide, rows .5; the row height given: .3
        SheetCase{"TextHeightSizesEverything", "a.csv", csv, {"--text-height=.25"},
                  "a.csv -> out.dxf: 4 cells, 2 columns x 2 rows, lower right X 4.75 Y 11.75\n", ""},
        SheetCase{"RowHeightGiven", "a.csv", csv, {"--row-height=.3", "-x", "0", "-y", "0"},
                  "a.csv -> out.dxf: 4 cells, 2 columns x 2 rows, lower right X 2 Y -.6\n", ""},
        // nine W (advance 11, the last 8 wide): 96 units in a room of 9 * 7 = 63, a factor of 0.656
        SheetCase{"SqueezedTextsAreNamed", "w.csv", "WWWWWWWWW,x\n", {},
                  "w.csv -> out.dxf: 2 cells, 2 columns x 1 row, lower right X 2.75 Y 12.5\n",
                  "cells2dxf: w.csv: warning: A1 squeezed to 65%: widen column A\n"},
        SheetCase{"QuietSaysNothing", "w.csv", "WWWWWWWWW,x\n", {"-q"}, "", ""},
        // 300 letters in B1 and 255 in A2: cut at the 254 bytes a TEXT holds; both columns as wide
        // as the 254 characters kept, 254 * 7/72 + .125 = 24.819444... each, from .75
        SheetCase{"LongTextsAreCutAndNamed", "l.csv",
                  "short," + std::string(300, 'x') + "\n" + std::string(255, 'y') + "\n", {},
                  "l.csv -> out.dxf: 3 cells, 2 columns x 2 rows, lower right X 50.38888888888889 Y 12.25\n",
                  "cells2dxf: l.csv: warning: B1, A2 cut at 254 bytes, the most a TEXT holds\n"},
        // field 16385 of its line lies beyond column XFD, the last a sheet can hold
        SheetCase{"BeyondTheLargestSheet", "b.csv", std::string(16384, ',') + "x\n", {},
                  "b.csv -> out.dxf: 0 cells, 0 columns x 0 rows, lower right X .75 Y 12.75\n",
                  // Nothing left to draw: the table without a cell is warned of too.
                  "cells2dxf: b.csv: warning: 1 cell beyond row 1048576 or column XFD not drawn\n"
                  "cells2dxf: b.csv: warning: no cells in b.csv\n"},
        // B2:B3 of a 3 by 3 CSV: one column, two rows, whatever lies around them
        SheetCase{"RangeDrawsPartOfTheSheet", "r.csv", "a,b,c\nd,e,f\ng,h,i\n", {"--range=B2:B3"},
                  "r.csv -> out.dxf: 2 cells, 1 column x 2 rows, lower right X 1.75 Y 12.25\n", ""},
        // the classic grid holds rows 150 to 249 of the range, the last 11 are beyond its row 100;
        // 100 rows of the classic pitch 0.32143125 below 12.75, rounded: -19
        SheetCase{"RangeInTheClassicLayout", "l.prn", [] {
                      std::string rows;
                      for (int row = 1; row <= 300; ++row) rows += "A" + std::to_string(row) + ": 'x\n";
                      return rows;
                  }(), {"--range=A150:A260"},
                  "l.prn -> out.dxf: 100 cells, 1 column x 100 rows, lower right X 1.212962985038757 Y -19\n",
                  "cells2dxf: l.prn: warning: 11 cells beyond row 100 or column BH not drawn\n"}),
    [](const testing::TestParamInfo<SheetCase>& info) { return info.param.name; });

TEST(SheetLayoutStandalone, HeaderExtentsEncloseTheTable) {
    TestFolder folder;
    folder.write("a.csv", csv);
    const ProgramRun run = runProgram(folder, {"-s", "-q", "-o", "out.dxf", "a.csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string drawing = folder.read("out.dxf");
    // The table .75 .. 2.75 by 12.25 .. 12.75; its texts stay inside it.
    EXPECT_NE(drawing.find(" 9 \r\n$EXTMIN\r\n 10 \r\n .75 \r\n 20 \r\n 12.25 \r\n"), std::string::npos);
    EXPECT_NE(drawing.find(" 9 \r\n$EXTMAX\r\n 10 \r\n 2.75 \r\n 20 \r\n 12.75 \r\n"), std::string::npos);
}

}  // namespace

namespace {

// The README's pictures in docs/ are what the program writes today, made by
// the commands the README shows beside them.
TEST(DocsPictures, AreWhatTheProgramWrites) {
    if (programIsWrapped())
        GTEST_SKIP() << "valgrind carries out x87 arithmetic in double precision only: other digits; skipped";
    const std::string source = CELLS2DXF_SOURCE_DIR;
    struct Picture {
        std::string file;
        std::vector<std::string> arguments;
    };
    const std::vector<Picture> pictures{
        {"parts-classic.svg", {"--layout=classic", source + "/examples/PARTS.PRN"}},
        {"parts-sheet.svg", {"--layout=sheet", source + "/examples/PARTS.PRN"}},
        {"looks-sheet.svg", {source + "/tests/fixtures/looks-openpyxl.xlsx"}},
    };
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.file);
        TestFolder folder;
        std::vector<std::string> arguments{"-q", "-o", "/dev/null", "--svg=picture.svg"};
        arguments.insert(arguments.end(), picture.arguments.begin(), picture.arguments.end());
        const ProgramRun run = runProgram(folder, arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        std::ifstream committed(source + "/docs/" + picture.file, std::ios::binary);
        const std::string expected{std::istreambuf_iterator<char>(committed), {}};
        EXPECT_TRUE(folder.read("picture.svg") == expected)
            << "docs/" << picture.file << " is not what the program writes: make it again as the README shows";
    }
}

}  // namespace
