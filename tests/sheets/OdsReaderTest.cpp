/*
 * Builds small spreadsheet packages in memory, reads them back as ODS and compares the grid, the
 * column widths and the count of cells left outside with what is expected. The string helpers
 * nest: cells go into rows, rows into tables, tables into an OdsBuild, which is turned into
 * package parts and zipped before the reader sees it. Two parameterized suites carry the bulk, one
 * for readings that succeed and one for refusals with their error number and text. Plain tests
 * cover the choice of a sheet and its columns. The helpers paste their arguments into the XML
 * unescaped, so callers pass finished markup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheets/SourceTestSupport.h"
#include "sheets/WorkbookBuilders.h"

namespace {

using Cells = std::vector<std::string>;

// The numbers as stored (--values) unless the test asks for them as shown.
SourceRead readOds(const OdsBuild& build, const std::string& sheet = "", bool storedValues = true) {
    // An empty sheet name makes the reader take the first table, as PicksTheSheet shows.
    return readSourceBytes(zipArchive(odsParts(build)), SourceFormat::ods, SourceOptions{sheet, std::nullopt, storedValues});
}

// The column elements go ahead of the rows.
std::string table(const std::string& rows, const std::string& name = "Sheet1", const std::string& columns = "") {
    return "<table:table table:name=\"" + name + "\">" + columns + rows + "</table:table>";
}

// The attributes follow the element name directly, so a caller must start them with a blank, as in
// " table:number-rows-repeated=\"2\"".
std::string row(const std::string& cells, const std::string& attributes = "") {
    return "<table:table-row" + attributes + ">" + cells + "</table:table-row>";
}

// Here the blank before the attributes is already written, unlike in row(). An empty string leaves
// only that blank in the tag, which is still well-formed XML.
std::string cell(const std::string& attributes, const std::string& paragraphs = "") {
    return "<table:table-cell " + attributes + ">" + paragraphs + "</table:table-cell>";
}

// The same text serves as stored value and as paragraph, so a case made with it cannot tell which
// of the two was read. The percentage and currency cells below use cell() with differing texts for
// that.
std::string number(const std::string& value) {
    return cell("office:value-type=\"float\" office:value=\"" + value + "\"", "<text:p>" + value + "</text:p>");
}

// There is no office:string-value here, so the content can come only from the paragraph. The
// argument may hold elements such as text:s and entities such as &amp;.
std::string text(const std::string& paragraph) {
    return cell("office:value-type=\"string\"", "<text:p>" + paragraph + "</text:p>");
}

// One package and what reading it must give. The cells are compared as an ordered list, so they
// have to be written row by row, from left to right.
struct OdsCase {
    // Becomes part of the test's name, so it must be unique within its instantiation and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    OdsBuild build;
    Cells cells;
    // Empty means the widths are not checked, not that none are expected.
    std::string widths = "";
    // Cells with content beyond the grid's limits. It is compared in every case, so the default
    // asserts that nothing was left out.
    std::int64_t outside = 0;
    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const OdsCase& c, std::ostream* out) { *out << c.name; }
};

// GoogleTest puts the instantiation's prefix before the suite name, as in ValueTypes/OdsReading,
// which keeps these cases apart from the plain TEST(OdsReading, ...) ones further down.
class OdsReading : public testing::TestWithParam<OdsCase> {};

TEST_P(OdsReading, GivesTheCells) {
    const OdsCase& c = GetParam();
    const SourceRead read = readOds(c.build);
    // Ends the test on an error, before the grid is looked at.
    ASSERT_FALSE(read.error) << read.error->detail;
    EXPECT_EQ(gridCells(*read.grid), c.cells);
    if (!c.widths.empty()) {
        EXPECT_EQ(gridWidths(*read.grid), c.widths);
    }
    EXPECT_EQ(read.outside, c.outside);
}

// For cases that need no column styles: both style strings of the build, before and after the
// tables, stay empty.
OdsBuild tableOf(const std::string& rows) { return OdsBuild{"", table(rows), ""}; }

// Cells without content still take their column but give no entry: in the formula case C1 and D1
// are missing and the error lands in E1. Times drop their seconds (12:30:45 gives 12:30) and may
// pass 24 hours (PT36H gives 36:00). Paragraphs are joined by one blank; a tab or a line break is
// one blank too, and blanks in the source are not collapsed: the blank, newline and three blanks
// between "as" and "written" give five. Characters beyond ASCII are listed as UTF-16 units, so the
// emoji appears as a surrogate pair.
INSTANTIATE_TEST_SUITE_P(
    ValueTypes, OdsReading,
    testing::Values(
        OdsCase{"Numbers",
                tableOf(row(number("150") + number("0.30000000000000004") + number("1E-05") +
                            cell("office:value-type=\"percentage\" office:value=\"0.25\"", "<text:p>25%</text:p>") +
                            cell("office:value-type=\"currency\" office:currency=\"EUR\" office:value=\"-2.5\"",
                                 "<text:p>-2,50 \xE2\x82\xAC</text:p>"))),
                Cells{"A1=150", "B1=0.3", "C1=1E-05", "D1=0.25", "E1=-2.5"}},
        OdsCase{"DatesTimesBooleans",
                tableOf(row(
                    cell("office:value-type=\"date\" office:date-value=\"2023-03-15\"", "<text:p>15.03.23</text:p>") +
                    cell("office:value-type=\"date\" office:date-value=\"2023-03-15T12:30:45\"") +
                    cell("office:value-type=\"time\" office:time-value=\"PT12H30M00S\"", "<text:p>12:30 PM</text:p>") +
                    cell("office:value-type=\"time\" office:time-value=\"PT36H00M00S\"") +
                    cell("office:value-type=\"boolean\" office:boolean-value=\"true\"", "<text:p>WAHR</text:p>") +
                    cell("office:value-type=\"boolean\" office:boolean-value=\"false\""))),
                Cells{"A1=2023-03-15", "B1=2023-03-15 12:30", "C1=12:30", "D1=36:00", "E1=TRUE", "F1=FALSE"}},
        OdsCase{
            "FormulasKeepTheirSavedResult",
            tableOf(row(cell("table:formula=\"of:=1+1\" office:value-type=\"float\" office:value=\"2\"",
                             "<text:p>2</text:p>") +
                        cell("table:formula=\"of:=1/0\" office:string-value=\"\"", "<text:p>#DIV/0!</text:p>") +
                        cell("table:formula=\"of:=&quot;&quot;\" office:value-type=\"string\" office:string-value=\"\"",
                             "<text:p/>") +
                        cell("table:formula=\"of:=[.A1]\"") +
                        // LibreOffice's form of an error: a string of no value, its text in the paragraph.
                        cell("table:formula=\"of:=NA()\" office:value-type=\"string\" office:string-value=\"\" "
                             "calcext:value-type=\"error\"",
                             "<text:p>#N/A</text:p>"))),
            Cells{"A1=2", "B1=#DIV/0!", "E1=#N/A"}},
        OdsCase{
            "Strings",
            tableOf(row(text("plain") +
                        cell("office:value-type=\"string\" office:string-value=\"from the attribute\"",
                             "<text:p>shown</text:p>") +
                        cell("", "<text:p>no value type</text:p>") + cell("office:value-type=\"string\"", "<text:p/>") +
                        cell("office:value-type=\"string\"") + text("Caf\xC3\xA9 &amp; \xF0\x9F\x98\x80"))),
            Cells{"A1=plain", "B1=from the attribute", "C1=no value type", "F1=Caf\\U+00E9 & \\U+D83D\\U+DE00"}},
        OdsCase{"Paragraphs",
                tableOf(row(cell("office:value-type=\"string\"", "<text:p>two</text:p><text:p>lines</text:p>") +
                            text("a<text:s text:c=\"3\"/>b<text:s/>c<text:tab/>d<text:line-break/>e") +
                            text("<text:span text:style-name=\"T1\">in</text:span> a <text:a>link</text:a>") +
                            text("  as \n   written  ") +
                            cell("office:value-type=\"string\"",
                                 "<office:annotation><text:p>a note</text:p></office:annotation>"
                                 "<text:p>with a note</text:p>"))),
                Cells{"A1=two lines", "B1=a   b c d e", "C1=in a link", "D1=  as     written  ", "E1=with a note"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Repeats move the position even when empty: three 1s fill A to C, two empty cells pass D and E,
// and the 2 lands in F. Likewise rows 1 to 2, then three empty ones, put "c" on row 6. Empty
// repeats to the edge (1 + 16383 columns, 1 + 1048575 rows) add nothing to the outside count. A
// covered cell holds its column, and its content is kept if it has some.
INSTANTIATE_TEST_SUITE_P(
    Repeats, OdsReading,
    testing::Values(
        OdsCase{"RepeatedCells",
                tableOf(row(cell("table:number-columns-repeated=\"3\" office:value-type=\"float\" office:value=\"1\"") +
                            cell("table:number-columns-repeated=\"2\"") + number("2"))),
                Cells{"A1=1", "B1=1", "C1=1", "F1=2"}},
        OdsCase{"RepeatedRows",
                tableOf(row(text("a") + cell("") + text("b"), " table:number-rows-repeated=\"2\"") +
                        row("", " table:number-rows-repeated=\"3\"") + row(text("c"))),
                Cells{"A1=a", "C1=b", "A2=a", "C2=b", "A6=c"}},
        // LibreOffice ends a table with rows and cells repeated to the sheet's edge.
        OdsCase{
            "RepeatedToTheEdges",
            tableOf(row(text("x") + cell("table:number-columns-repeated=\"16383\"")) +
                    row(cell("table:number-columns-repeated=\"16384\""), " table:number-rows-repeated=\"1048575\"")),
            Cells{"A1=x"}},
        // 58 cells in columns C to BH and 16326 beyond, on rows 99 to 100; then rows 101 to 1000 whole.
        OdsCase{
            "RepeatsCountedBeyondTheGrid",
            tableOf(
                row("", " table:number-rows-repeated=\"98\"") +
                row(cell("table:number-columns-repeated=\"2\"") +
                        cell("table:number-columns-repeated=\"16384\" office:value-type=\"float\" office:value=\"7\""),
                    " table:number-rows-repeated=\"902\"")),
            [] {
                // Gives 2 × 58 = 116 entries, row 99 before row 100. The expected outside count is
                // 2 × 16326 + 900 × 16384 = 14778252, the full repeat being counted even though it
                // starts at column C.
                Cells cells;
                for (const int r : {99, 100})
                    for (int c = 3; c <= 60; ++c) cells.push_back(cellReference(r, c) + "=7");
                return cells;
            }(),
            "", 2 * (16384 - 58) + 900 * 16384},
        OdsCase{"CoveredCells",
                tableOf(row(cell("table:number-columns-spanned=\"2\" table:number-rows-spanned=\"2\" "
                                 "office:value-type=\"string\"",
                                 "<text:p>merged</text:p>") +
                            "<table:covered-table-cell/>" + text("next")) +
                        row("<table:covered-table-cell table:number-columns-repeated=\"2\"/>" + text("below")) +
                        row("<table:covered-table-cell "
                            "office:value-type=\"string\"><text:p>kept</text:p></table:covered-table-cell>")),
                Cells{"A1=merged", "C1=next", "C2=below", "A3=kept"}},
        OdsCase{"HiddenRowsAreRead",
                tableOf(row(text("hidden"), " table:visibility=\"collapse\"") + row(text("shown"))),
                Cells{"A1=hidden", "A2=shown"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Fills A to G, one cell for each width the cases expect.
std::string columnsRow() {
    return row(text("a") + text("b") + text("c") + text("d") + text("e") + text("f") + text("g"));
}

INSTANTIATE_TEST_SUITE_P(
    ColumnWidths, OdsReading,
    testing::Values(
        OdsCase{
            "EveryUnit",
            OdsBuild{
                odsColumnStyle("co1", "2.258cm") + odsColumnStyle("co2", "30.48mm") + odsColumnStyle("co3", "1.5in") +
                    odsColumnStyle("co4", "72pt") + odsColumnStyle("co5", "12pc") + odsColumnStyle("co6", "2.258px"),
                table(columnsRow(), "Sheet1",
                      "<table:table-column table:style-name=\"co1\"/><table:table-column table:style-name=\"co2\"/>"
                      "<table:table-column table:style-name=\"co3\"/><table:table-column table:style-name=\"co4\"/>"
                      "<table:table-column table:style-name=\"co5\"/><table:table-column table:style-name=\"co6\"/>"
                      "<table:table-column/>"),
                ""},
            Cells{"A1=a", "B1=b", "C1=c", "D1=d", "E1=e", "F1=f", "G1=g"}, "A9 B12 C15 D10 E20 F9 G9"},
        OdsCase{
            "RepeatedColumnsInGroupsAndCommonStyles",
            OdsBuild{
                odsColumnStyle("wide", "1.2in"),
                table(columnsRow(), "Sheet1",
                      "<table:table-header-columns><table:table-column "
                      "table:style-name=\"wide\"/></table:table-header-columns>"
                      "<table:table-column-group><table:table-column table:style-name=\"narrow\" "
                      "table:number-columns-repeated=\"3\"/></table:table-column-group>"
                      "<table:table-column table:style-name=\"common\" table:number-columns-repeated=\"1020\"/>"),
                odsColumnStyle("narrow", "0.5in") + odsColumnStyle("common", "2in") + odsColumnStyle("wide", "9in")},
            Cells{"A1=a", "B1=b", "C1=c", "D1=d", "E1=e", "F1=f", "G1=g"}, "A12 B5 C5 D5 E20 F20 G20"}),
    [](const auto& info) { return std::string(info.param.name); });

// The third table is named "1" on purpose, so that a name and a position compete.
OdsBuild threeTables() {
    return OdsBuild{
        "", table(row(number("1")), "Data") + table(row(number("2")), "Notes") + table(row(number("3")), "1"), ""};
}

TEST(OdsReading, PicksTheSheet) {
    // A name is matched first, whatever its case, and a number counts as a position from one only
    // when no table has that name: "2" gives the second table, but "1" gives the third.
    const std::pair<std::string, std::string> cases[] = {
        {"", "A1=1"}, {"Notes", "A1=2"}, {"NOTES", "A1=2"}, {"2", "A1=2"}, {"3", "A1=3"}, {"1", "A1=3"},
    };
    for (const auto& [sheet, cellText] : cases) {
        const SourceRead read = readOds(threeTables(), sheet);
        ASSERT_FALSE(read.error) << sheet;
        EXPECT_EQ(gridCells(*read.grid), Cells{cellText}) << sheet;
    }
}

// Column positions must start anew with each table. If those of the first carried over, the width
// of 12 would stay on A or the 20 would move to B.
TEST(OdsReading, TakesEachTablesOwnColumns) {
    const OdsBuild build{odsColumnStyle("w12", "1.2in") + odsColumnStyle("w20", "2in"),
                         table(row(text("first")), "A", "<table:table-column table:style-name=\"w12\"/>") +
                             table(row(text("second")), "B", "<table:table-column table:style-name=\"w20\"/>"),
                         ""};
    const SourceRead read = readOds(build, "B");
    ASSERT_FALSE(read.error);
    EXPECT_EQ(gridCells(*read.grid), Cells{"A1=second"});
    EXPECT_EQ(gridWidths(*read.grid), "A20");
}

// Holds the finished archive bytes, not an OdsBuild, so that a case can also pass something that
// is no ZIP archive or lacks content.xml.
struct OdsFailure {
    const char* name;
    std::string archive;
    // In these cases 5 stands for a sheet that was not found and 13 for a file that cannot be read
    // as a workbook.
    int number;
    std::string detail;
    std::string sheet = "";
    friend void PrintTo(const OdsFailure& c, std::ostream* out) { *out << c.name; }
};

class OdsRefusing : public testing::TestWithParam<OdsFailure> {};

TEST_P(OdsRefusing, SaysWhatIsWrong) {
    const OdsFailure& c = GetParam();
    const SourceRead read = readSourceBytes(c.archive, SourceFormat::ods, SourceOptions{c.sheet, std::nullopt});
    // The lines below dereference the error, so the test has to end here if there is none.
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->number, c.number);
    EXPECT_EQ(read.error->detail, c.detail);
    // A grid exists even after a failure, and it must be empty: in NotANumber, A1 is good and
    // comes before the bad B1, yet no cell may remain.
    EXPECT_EQ(read.grid->cellCount(), 0);
}

std::string odsArchive(const std::string& rows) { return zipArchive(odsParts(tableOf(rows))); }

INSTANTIATE_TEST_SUITE_P(
    Cases, OdsRefusing,
    testing::Values(
        OdsFailure{"NotAZipArchive", "<office:document/>", 13, "not a ZIP archive"},
        OdsFailure{"NoContent", zipArchive({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}}), 13,
                   "no content.xml in the package"},
        OdsFailure{"AnXlsxWorkbook", zipArchive(minimalXlsxParts({})), 13, "no content.xml in the package"},
        OdsFailure{"NoSuchSheet", zipArchive(odsParts(threeTables())), 5,
                   "no sheet 'Sum'; the sheets are: Data, Notes, 1", "Sum"},
        OdsFailure{"NoTables", zipArchive(odsParts(OdsBuild{})), 13, "the workbook has no sheet"},
        OdsFailure{"NotANumber", odsArchive(row(text("a") + cell("office:value-type=\"float\" office:value=\"x1\""))),
                   13, "content.xml: line 2: cell B1: 'x1' is not a number"},
        OdsFailure{"NotADate", odsArchive(row(cell("office:value-type=\"date\" office:date-value=\"2023-02-30\""))), 13,
                   "content.xml: line 2: cell A1: '2023-02-30' is not a date"},
        OdsFailure{"NotATime", odsArchive(row(cell("office:value-type=\"time\" office:time-value=\"12:30\""))), 13,
                   "content.xml: line 2: cell A1: '12:30' is not a time"},
        OdsFailure{"NotABoolean", odsArchive(row(cell("office:value-type=\"boolean\" office:boolean-value=\"yes\""))),
                   13, "content.xml: line 2: cell A1: 'yes' is not a boolean"},
        OdsFailure{"UnclosedElement", zipArchive({{"content.xml", "<office:document-content xmlns:office=\"x\">"}}), 13,
                   "content.xml: line 1: no element found"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
