// A drawing complete in itself: the HEADER and TABLES before the ENTITIES
// section, which stays byte for byte the plain drawing's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "drawing/DrawingTestSupport.h"
#include "drawing/StandaloneSections.h"
#include "support/DxfLibrary.h"

namespace {

using namespace drawingTest;

// The path is built from the source directory, so the test finds the sample whatever folder it
// runs in. listingCases reads it during static initialisation, and objects in one source file are
// initialised in the order they are defined, so this must stay above that table.
const std::filesystem::path sampleListing = std::filesystem::path(CELLS2DXF_SOURCE_DIR) / "examples" / "PARTS.PRN";

// Binary mode keeps the CR LF pairs as they are on disk. A file that cannot be opened gives an
// empty string, with no error here.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The extents spelled out in OfTheWorkedListingAreTheseLines hold for exactly these two cells, so
// a change of label or width here changes those numbers too.
const std::string workedListing = "A1: ^Qty\r\nB1: [W12] ^Price\r\n";
// Number cells beside labels, widths on some lines only, a row left empty.
const std::string numberListing =
    "A1: [W16] 'Item\r\nB1: [W8] ^Qty\r\nC1: (F2) [W10] \"Price\r\n"
    "A2: [W16] 'Bolt\r\nB2: [W8] 150\r\nC2: (F2) [W10] 0.12\r\n"
    "A4: [W16] 'Total\r\nC4: (F2) [W10] @SUM(C2..C3)\r\n";

// The lines of the HEADER and TABLES sections, with the extents given.
std::vector<std::string> standaloneSections(const std::string& minX, const std::string& minY,
                                            const std::string& maxX, const std::string& maxY) {
    // Lines come in pairs, a group code and then its value; the empty string after " 4 " is a
    // value and has to stay, or every later pair shifts by one. The number after each table's " 70
    // " is the count of entries that follow: 1 line type, 2 layers, 2 styles. A new entry needs
    // its count raised as well.
    return {" 0 ", "SECTION", " 2 ", "HEADER",
            " 9 ", "$ACADVER", " 1 ", "AC1009",
            " 9 ", "$INSBASE", " 10 ", " 0 ", " 20 ", " 0 ", " 30 ", " 0 ",
            " 9 ", "$EXTMIN", " 10 ", minX, " 20 ", minY, " 30 ", " 0 ",
            " 9 ", "$EXTMAX", " 10 ", maxX, " 20 ", maxY, " 30 ", " 0 ",
            " 9 ", "$CLAYER", " 8 ", "K&W",
            " 9 ", "$TEXTSTYLE", " 7 ", "1",
            " 0 ", "ENDSEC",
            " 0 ", "SECTION", " 2 ", "TABLES",
            " 0 ", "TABLE", " 2 ", "LTYPE", " 70 ", " 1 ",
            " 0 ", "LTYPE", " 2 ", "CONTINUOUS", " 70 ", " 0 ", " 3 ", "Solid line", " 72 ", " 65 ", " 73 ", " 0 ",
            " 40 ", " 0 ",
            " 0 ", "ENDTAB",
            " 0 ", "TABLE", " 2 ", "LAYER", " 70 ", " 2 ",
            " 0 ", "LAYER", " 2 ", "0", " 70 ", " 0 ", " 62 ", " 7 ", " 6 ", "CONTINUOUS",
            " 0 ", "LAYER", " 2 ", "K&W", " 70 ", " 0 ", " 62 ", " 7 ", " 6 ", "CONTINUOUS",
            " 0 ", "ENDTAB",
            " 0 ", "TABLE", " 2 ", "STYLE", " 70 ", " 2 ",
            " 0 ", "STYLE", " 2 ", "STANDARD", " 70 ", " 0 ", " 40 ", " 0 ", " 41 ", " 1 ", " 50 ", " 0 ", " 71 ", " 0 ",
            " 42 ", " .2 ", " 3 ", "txt", " 4 ", "",
            " 0 ", "STYLE", " 2 ", "1", " 70 ", " 0 ", " 40 ", " 0 ", " 41 ", " 1 ", " 50 ", " 0 ", " 71 ", " 0 ",
            " 42 ", " .2 ", " 3 ", "txt", " 4 ", "",
            " 0 ", "ENDTAB",
            " 0 ", "ENDSEC"};
}

// Adds nothing to DrawingFolder; the name only gives these tests a suite of their own.
class StandaloneSections : public DrawingFolder {};

// Left box line, bottom box line, Price's reach (x2 + 5 * .125), top box line.
TEST_F(StandaloneSections, OfTheWorkedListingAreTheseLines) {
    // The last argument chooses between the standalone drawing (true) and the plain one (false).
    const std::string drawing = drawGrid(*gridOfListing(workedListing, builtInSettings()), builtInSettings(), true);
    // Price is inserted at 1.212962985038757; its five characters of height .125 add .625, which
    // gives the maximum X of 1.837962985038757.
    const std::string sections = joinLines(standaloneSections(" .7083333134651184 ", " 12.65178489685059 ",
                                                              " 1.837962985038757 ", " 12.97321605682373 "));
    // Only the front of the drawing is compared; the ENTITIES part is left to StandaloneEntities.
    // A drawing shorter than the sections simply compares unequal.
    EXPECT_EQ(drawing.substr(0, sections.size()), sections);
}

// Extents of nothing, as CAD programs write them: the minimum far above the maximum.
TEST_F(StandaloneSections, OfAnEmptyListingGiveNoExtents) {
    const std::string drawing = drawGrid(*gridOfListing("", builtInSettings()), builtInSettings(), true);
    const std::string plain = drawGrid(*gridOfListing("", builtInSettings()), builtInSettings(), false);
    // Here the whole drawing is compared, since nothing but the plain drawing may follow the
    // sections. The minus sign of the maximum takes the place of the leading blank the positive
    // numbers have.
    EXPECT_EQ(drawing, joinLines(standaloneSections(" 1E+020 ", " 1E+020 ", "-1E+020 ", "-1E+020 ")) + plain);
}

// A style name other than the built-in one has to reach the header variable, the TEXT entities and
// the STYLE table alike, because a TEXT refers to its style by name.
TEST_F(StandaloneSections, TakeTheStyleNameTheEntitiesUse) {
    ConversionSettings settings = builtInSettings();
    settings.textStyleName = "ROMANS";
    const std::string drawing = drawGrid(*gridOfListing(workedListing, settings), settings, true);
    const std::vector<std::string> lines = splitLines(drawing);
    // Steps from pair to pair, so a value that happens to look like a group code is never taken
    // for one. The bound i + 1 < size also covers an empty drawing and an odd last line.
    const auto styleNamed = [&](std::string_view code, std::string_view name) {
        for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
            if (lines[i] == code && lines[i + 1] == name) return true;
        return false;
    };
    EXPECT_TRUE(styleNamed(" 7 ", "ROMANS"));  // $TEXTSTYLE and every TEXT
    EXPECT_TRUE(styleNamed(" 2 ", "ROMANS"));  // the STYLE entry
    // Code 2 names sections, tables and their entries, and none of the others is called 1, so a
    // match could only be a STYLE entry left under the built-in name.
    EXPECT_FALSE(styleNamed(" 2 ", "1"));
}

// One listing and whether its cells are drawn with boxes. The name becomes the last part of the
// test's name, so it must be unique and made of letters and digits.
struct ListingCase {
    const char* name;
    std::string listing;
    bool boxed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ListingCase. Without it a failure would show the struct as raw bytes.
void PrintTo(const ListingCase& listingCase, std::ostream* out) { *out << listingCase.name; }

// The suites further down pick cases by index (0, 1, 3 and 4), so add new cases at the end: one
// inserted earlier would silently change what those suites run.
const std::vector<ListingCase> listingCases{
    {"WorkedListing", workedListing, true},
    {"NumberCells", numberListing, true},
    {"WorkedListingNoBoxes", workedListing, false},
    {"NumberCellsNoBoxes", numberListing, false},
    {"Sample", fileBytes(sampleListing), true},
    {"Empty", "", true},
};

// DrawingFolder supplies the fixture, WithParamInterface supplies GetParam().
class StandaloneEntities : public DrawingFolder, public testing::WithParamInterface<ListingCase> {};

TEST_P(StandaloneEntities, AreThePlainDrawingByteForByte) {
    ConversionSettings settings = builtInSettings();
    settings.boxed = GetParam().boxed;
    // Both drawings come from the same grid and settings, so the flag is the only thing that can
    // make them differ.
    const auto grid = gridOfListing(GetParam().listing, settings);
    const std::string plain = drawGrid(*grid, settings, false);
    const std::string standalone = drawGrid(*grid, settings, true);
    // Has to be an ASSERT: were the standalone drawing the shorter one, the unsigned subtraction
    // below would wrap round and substr would throw.
    ASSERT_GT(standalone.size(), plain.size());
    EXPECT_EQ(standalone.substr(standalone.size() - plain.size()), plain);

    // What stands before them is the two sections and nothing else, CR LF throughout.
    const std::vector<std::string> before = splitLines(standalone.substr(0, standalone.size() - plain.size()));
    std::vector<std::string> sectionNames;
    // With i on the " 0 " of a section's start, i + 1 is SECTION, i + 2 the code " 2 " and i + 3
    // the section's name, hence the bound of i + 3.
    for (std::size_t i = 0; i + 3 < before.size(); i += 2)
        if (before[i + 1] == "SECTION") sectionNames.push_back(before[i + 3]);
    EXPECT_EQ(sectionNames, (std::vector<std::string>{"HEADER", "TABLES"}));
    // Stops before the index below, which would wrap round if nothing stood before the entities.
    ASSERT_GE(before.size(), 2u);
    // ENDSEC as the last line shows that no stray pair stands between the TABLES section and the
    // plain drawing.
    EXPECT_EQ(before[before.size() - 1], "ENDSEC");
}

INSTANTIATE_TEST_SUITE_P(Listings, StandaloneEntities, testing::ValuesIn(listingCases),
                         [](const testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

// ---- Read back by dxflib ----

#ifdef CELLS2DXF_HAVE_DXFLIB

struct Reach {
    double minX, minY, maxX, maxY;
};

// Keeps what dxflib reports while DL_Dxf::in reads a drawing. The adapter's own handlers do
// nothing, so kinds of entry without an override here are ignored. getAttributes() describes the
// entry being read at that moment and is therefore asked inside the handlers.
class TableCollector : public DL_CreationAdapter {
public:
    void addLayer(const DL_LayerData& data) override {
        // Folds the layer into one string to compare, such as "K&W colour 7 CONTINUOUS"; a layer
        // switched off gets " off" at the end and so fails the comparison.
        layers.push_back(data.name + " colour " + std::to_string(getAttributes().getColor()) + " " +
                         getAttributes().getLinetype() + (data.off ? " off" : ""));
    }
    void addLinetype(const DL_LinetypeData& data) override { lineTypes.push_back(data.name); }
    void addTextStyle(const DL_StyleData& data) override { styles.push_back(data); }
    void setVariableVector(const std::string& key, double v1, double v2, double v3, int) override {
        vectors[key] = {v1, v2, v3};
    }
    void setVariableString(const std::string& key, const std::string& value, int) override { strings[key] = value; }
    void addText(const DL_TextData& data) override {
        ++texts;
        // One height up and one height per character to the right (the texts here have no escapes).
        take(data.ipx, data.ipy);
        // The opposite corner: for Price at 1.212962985038757 with height .125 that is 5 * .125
        // further right, 1.837962985038757, the same reach the header's $EXTMAX is expected to
        // give.
        take(data.ipx + data.height * static_cast<double>(data.text.size()), data.ipy + data.height);
        textLayers.push_back(getAttributes().getLayer());
    }
    void addLine(const DL_LineData& data) override {
        ++lines;
        take(data.x1, data.y1);
        take(data.x2, data.y2);
    }

    std::vector<std::string> layers, lineTypes, textLayers;
    std::vector<DL_StyleData> styles;
    std::map<std::string, std::vector<double>> vectors;
    std::map<std::string, std::string> strings;
    int texts = 0, lines = 0;
    // Tells a drawing without entities from one whose reach is really zero.
    bool anything = false;
    Reach reach{};

private:
    void take(double x, double y) {
        // The first point becomes the whole rectangle. Starting from the zeros in reach would pull
        // the origin into every result.
        if (!anything) {
            reach = {x, y, x, y};
            anything = true;
        }
        reach = {std::min(reach.minX, x), std::min(reach.minY, y), std::max(reach.maxX, x), std::max(reach.maxY, y)};
    }
};

class StandaloneReadBack : public DrawingFolder, public testing::WithParamInterface<ListingCase> {};

TEST_P(StandaloneReadBack, FindsTheLayerTheStyleAndExtentsEnclosingEveryEntity) {
    ConversionSettings settings = builtInSettings();
    settings.boxed = GetParam().boxed;
    const auto grid = gridOfListing(GetParam().listing, settings);
    // The returned text is not needed here; the reader below takes the file this call leaves at
    // drawingPath().
    drawGrid(*grid, settings, true);

    TableCollector read;
    DL_Dxf reader;
    ASSERT_TRUE(reader.in(drawingPath().string(), &read));

    // A variable missing from the header is inserted by operator[] as an empty string, so it shows
    // up as an ordinary mismatch.
    EXPECT_EQ(read.strings["$ACADVER"], "AC1009");
    EXPECT_EQ(read.strings["$CLAYER"], "K&W");
    EXPECT_EQ(read.strings["$TEXTSTYLE"], "1");
    EXPECT_EQ(read.vectors["$INSBASE"], (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(read.lineTypes, (std::vector<std::string>{"CONTINUOUS"}));
    EXPECT_EQ(read.layers, (std::vector<std::string>{"0 colour 7 CONTINUOUS", "K&W colour 7 CONTINUOUS"}));
    // An ASSERT, because the next lines index both entries.
    ASSERT_EQ(read.styles.size(), 2u);
    EXPECT_EQ(read.styles[0].name, "STANDARD");
    EXPECT_EQ(read.styles[1].name, "1");
    for (const DL_StyleData& style : read.styles) {
        SCOPED_TRACE(style.name);
        EXPECT_EQ(style.primaryFontFile, "txt");
        EXPECT_EQ(style.widthFactor, 1.0);
        EXPECT_EQ(style.fixedTextHeight, 0.0);
        EXPECT_EQ(style.obliqueAngle, 0.0);
    }
    for (const std::string& layer : read.textLayers) EXPECT_EQ(layer, "K&W");

    // Without a single entity there is no reach to compare, which is why the Empty case is not in
    // this suite.
    ASSERT_TRUE(read.anything);
    EXPECT_GT(read.texts, 0);
    // Checks both ways: boxed drawings must have lines, the others must have none.
    EXPECT_EQ(read.lines > 0, GetParam().boxed);
    // Adding $EXTMAX to the map leaves this reference valid, as std::map does not move its
    // elements. A missing variable gives an empty vector, which the size checks catch before any
    // index.
    const std::vector<double>& min = read.vectors["$EXTMIN"];
    const std::vector<double>& max = read.vectors["$EXTMAX"];
    ASSERT_EQ(min.size(), 3u);
    ASSERT_EQ(max.size(), 3u);
    // Enclosing every entity, and no larger: the 16 digits of the file are all the slack there is.
    const double slack = 1e-12;
    EXPECT_LE(min[0], read.reach.minX + slack);
    EXPECT_LE(min[1], read.reach.minY + slack);
    EXPECT_GE(max[0], read.reach.maxX - slack);
    EXPECT_GE(max[1], read.reach.maxY - slack);
    // A number such as 12.97321605682373 is rounded by at most 5e-15, far inside the slack, so a
    // larger difference means the extents were computed from something else than the entities.
    EXPECT_NEAR(min[0], read.reach.minX, slack);
    EXPECT_NEAR(min[1], read.reach.minY, slack);
    EXPECT_NEAR(max[0], read.reach.maxX, slack);
    EXPECT_NEAR(max[1], read.reach.maxY, slack);
    EXPECT_EQ(min[2], 0.0);
    EXPECT_EQ(max[2], 0.0);
}

INSTANTIATE_TEST_SUITE_P(Listings, StandaloneReadBack,
                         testing::Values(listingCases[0], listingCases[1], listingCases[3], listingCases[4]),
                         [](const testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

#else

// Bears the name of the suite it stands in for, so a build without dxflib reports the read-back as
// skipped instead of leaving it out unnoticed.
TEST(StandaloneReadBack, NeedsDxflib) {
    GTEST_SKIP() << "dxflib (libdxflib-dev) is not installed: standalone drawings are not read back";
}

#endif

// ---- ezdxf's audit ----

const char* const python = "/usr/bin/python3";

// Per drawing: errors, fixes, and how many of them are about an undefined text style.
const char* const auditScript = R"(import sys, ezdxf
from ezdxf.audit import AuditError
for name in sys.argv[1:]:
    auditor = ezdxf.readfile(name).audit()
    found = auditor.errors + auditor.fixes
    undefined = sum(1 for entry in found if entry.code == AuditError.UNDEFINED_TEXT_STYLE)
    print(len(auditor.errors), len(auditor.fixes), undefined)
)";

// No count can be -1, so an audit that never ran cannot pass for one that found nothing.
struct Audit {
    int errors = -1, fixes = -1, undefinedStyle = -1;
};

// Runs ezdxf in a Python process of its own; the drawing, the script and the output all pass
// through files in the test's folder.
class EzdxfAudit : public DrawingFolder, public testing::WithParamInterface<ListingCase> {
protected:
    void SetUp() override {
        // The exit status is zero only if the interpreter exists and the import works, so one
        // probe answers both. Skipping in SetUp keeps the test body from running.
        const std::string probe = std::string(python) + " -c 'import ezdxf' >/dev/null 2>&1";
        if (std::system(probe.c_str()) != 0)
            GTEST_SKIP() << python << " cannot import ezdxf (python3-ezdxf): the drawings are not audited";
    }

    // Writes the drawing, then audits a copy of it.
    Audit audit(const CellGrid& grid, const ConversionSettings& settings, bool standalone, const char* copy) {
        folder_.write(copy, drawGrid(grid, settings, standalone));
        folder_.write("audit.py", auditScript);
        // Error output goes into the same file, so the failure message below can show Python's
        // traceback.
        const std::string command = std::string(python) + " " + folder_.file("audit.py") + " " + folder_.file(copy) +
                                    " >" + folder_.file("audit.out") + " 2>&1";
        Audit result;
        if (std::system(command.c_str()) != 0) {
            ADD_FAILURE() << "the audit failed: " << folder_.read("audit.out");
            return result;
        }
        // One drawing on the command line means one line of output; the order read here must match
        // the script's print.
        std::istringstream(folder_.read("audit.out")) >> result.errors >> result.fixes >> result.undefinedStyle;
        return result;
    }
};

TEST_P(EzdxfAudit, FindsNothingToFixWhereThePlainDrawingLacksTheStyle) {
    ConversionSettings settings = builtInSettings();
    settings.boxed = GetParam().boxed;
    const auto grid = gridOfListing(GetParam().listing, settings);
    // Counts the whole rectangle of used cells, empty ones too, as each gets a TEXT. NumberCells
    // spans columns A to C and rows 1 to 4, so 3 * 4 = 12 although row 3 is empty.
    const int texts = (grid->maxColumn() - grid->minColumn() + 1) * (grid->maxRow() - grid->minRow() + 1);

    const Audit standalone = audit(*grid, settings, true, "STANDALONE.DXF");
    EXPECT_EQ(standalone.errors, 0);
    EXPECT_EQ(standalone.fixes, 0);

    const Audit plain = audit(*grid, settings, false, "PLAIN.DXF");
    // The plain drawing has no STYLE table, so the style named by each TEXT is undefined. Its
    // other findings are only printed below, not checked.
    EXPECT_EQ(plain.undefinedStyle, texts);  // one for every TEXT
    std::cout << GetParam().name << ": standalone " << standalone.errors << " errors, " << standalone.fixes
              << " fixes; plain " << plain.errors << " errors, " << plain.fixes << " fixes, " << plain.undefinedStyle
              << " of them the undefined style\n";
}

INSTANTIATE_TEST_SUITE_P(Listings, EzdxfAudit,
                         testing::Values(listingCases[0], listingCases[3], listingCases[4]),
                         [](const testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

}  // namespace
