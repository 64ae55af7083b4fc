/*
 * Builds small XLSX packages in memory, has the program read them and compares the grid, the
 * column widths, the count of cells outside the grid, or the error. A build describes the
 * workbook, xlsxParts turns it into named parts, and zipArchive packs these into the bytes that
 * the reader gets. Tables of named cases drive two parameterized tests, one for readings that
 * succeed and one for refusals; single tests cover what needs its own parts or options.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheets/SourceTestSupport.h"
#include "sheets/WorkbookBuilders.h"

namespace {

using Cells = std::vector<std::string>;

// The numbers as stored (--values) unless the test asks for them as shown.
SourceRead readXlsx(const std::vector<ZipPart>& parts, const std::string& sheet = "", bool storedValues = true) {
    // Even with stored values a date style still turns a number into a date, as the Dates cases
    // show; a percentage style leaves the number as it is.
    return readSourceBytes(zipArchive(parts), SourceFormat::xlsx, SourceOptions{sheet, std::nullopt, storedValues});
}

// Empty widths mean that the widths are not compared, not that there are none. The name becomes
// part of the test's name, so it has to be unique in its table and made of letters, digits and
// underscores.
struct XlsxCase {
    const char* name;
    XlsxBuild build;
    Cells cells;
    std::string widths = "";
    // googletest finds this by argument-dependent lookup and prints the name; without it the
    // struct would be shown as raw bytes.
    friend void PrintTo(const XlsxCase& c, std::ostream* out) { *out << c.name; }
};

class XlsxReading : public testing::TestWithParam<XlsxCase> {};

TEST_P(XlsxReading, GivesTheCells) {
    const XlsxCase& c = GetParam();
    const SourceRead read = readXlsx(xlsxParts(c.build));
    // The message is evaluated only when the assertion fails, so error is dereferenced only when
    // it is set.
    ASSERT_FALSE(read.error) << read.error->detail;
    EXPECT_EQ(gridCells(*read.grid), c.cells);
    if (!c.widths.empty()) {
        EXPECT_EQ(gridWidths(*read.grid), c.widths);
    }
}

// For sharedStrings, nullopt means no strings part at all, while an empty string still builds one.
XlsxBuild sheetOf(const std::string& data, std::optional<std::string> sharedStrings = std::nullopt,
                  std::optional<std::string> styles = std::nullopt) {
    XlsxBuild build;
    build.sheets[0].data = data;
    build.sharedStrings = sharedStrings;
    build.styles = styles;
    return build;
}

// Numbers keep 15 significant digits, so 123456789012345678 gives 1.23456789012346E+17. A formula
// is not computed, only its saved result is read: B1 and C1 have none, E1 has an empty text, and
// none of the three is a cell. A character outside ASCII becomes its UTF-16 units, so U+1F600
// gives the pair D83D and DE00; a tab gives one space, and so does an escaped return with its line
// feed. Without a reference a cell follows the one before it, E3 after D3, and a row likewise.
INSTANTIATE_TEST_SUITE_P(
    CellTypes, XlsxReading,
    testing::Values(
        XlsxCase{"Numbers",
                 sheetOf("<row r=\"1\"><c r=\"A1\"><v>150</v></c><c r=\"B1\" t=\"n\"><v>0.30000000000000004</v></c>"
                         "<c r=\"C1\"><v>1E-5</v></c><c r=\"D1\"><v>-2.5</v></c><c "
                         "r=\"E1\"><v>123456789012345678</v></c></row>"),
                 Cells{"A1=150", "B1=0.3", "C1=1E-05", "D1=-2.5", "E1=1.23456789012346E+17"}},
        XlsxCase{
            "SharedAndInlineStrings",
            sheetOf(
                "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>inline</t></is></c>"
                "<c r=\"C1\" t=\"s\"><v>0</v></c></row>",
                "<si><t>first</t></si><si><t>second</t></si>"),
            Cells{"A1=second", "B1=inline", "C1=first"}},
        XlsxCase{"RichTextRunsWithoutPhoneticRuns",
                 sheetOf("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><r><t>in</t></r>"
                         "<r><rPr><i/></rPr><t xml:space=\"preserve\">line </t></r><rPh sb=\"0\" "
                         "eb=\"1\"><t>x</t></rPh></is></c></row>",
                         "<si><r><rPr><b/></rPr><t>Bold</t></r><r><t xml:space=\"preserve\"> text</t></r>"
                         "<rPh sb=\"0\" eb=\"4\"><t>\xE3\x81\xB5</t></rPh><phoneticPr fontId=\"1\"/></si>"),
                 Cells{"A1=Bold text", "B1=inline "}},
        XlsxCase{
            "FormulasWithAndWithoutSavedResults",
            sheetOf(
                "<row r=\"1\"><c r=\"A1\"><f>1+1</f><v>2</v></c><c r=\"B1\"><f>A1*2</f></c>"
                "<c r=\"C1\"><f>A1*3</f><v></v></c><c r=\"D1\" t=\"str\"><f>\"a\"&amp;\"b\"</f><v>ab</v></c>"
                "<c r=\"E1\" t=\"str\"><f>\"\"</f><v></v></c><c r=\"F1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c></row>"),
            Cells{"A1=2", "D1=ab", "F1=#DIV/0!"}},
        XlsxCase{
            "BooleansAndIsoDates",
            sheetOf(
                "<row r=\"1\"><c r=\"A1\" t=\"b\"><v>1</v></c><c r=\"B1\" t=\"b\"><v>0</v></c>"
                "<c r=\"C1\" t=\"d\"><v>2023-03-15</v></c><c r=\"D1\" t=\"d\"><v>2023-03-15T12:30:00</v></c></row>"),
            Cells{"A1=TRUE", "B1=FALSE", "C1=2023-03-15", "D1=2023-03-15 12:30"}},
        XlsxCase{"NoValueIsNoCell",
                 sheetOf("<row r=\"1\"><c r=\"A1\" s=\"1\"/><c r=\"B1\" t=\"s\"><v>0</v></c><c r=\"C1\" "
                         "t=\"inlineStr\"><is><t/></is></c>"
                         "<c r=\"D1\" t=\"inlineStr\"/><c r=\"E1\"><v>7</v></c></row>",
                         "<si><t/></si>"),
                 Cells{"E1=7"}, "E9"},
        XlsxCase{
            "TextRules",
            sheetOf("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>a\tb</t></is></c>"
                    "<c r=\"C1\" t=\"inlineStr\"><is><t>\xF0\x9F\x98\x80 &amp; &lt;&gt;</t></is></c></row>",
                    "<si><t>Caf\xC3\xA9_x000D_\nau lait</t></si>"),
            Cells{"A1=Caf\\U+00E9 au lait", "B1=a b", "C1=\\U+D83D\\U+DE00 & <>"}},
        XlsxCase{
            "CellsAndRowsWithoutReferences",
            sheetOf(
                "<row r=\"3\"><c><v>1</v></c><c r=\"D3\"><v>2</v></c><c><v>3</v></c></row><row><c><v>4</v></c></row>"),
            Cells{"A3=1", "D3=2", "E3=3", "A4=4"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Styles: 0 general, 1 built-in date, 2 built-in date and time, 3 built-in time, 4 elapsed time,
// 5 a custom date and time, 6 a custom percentage, 7 a custom date behind quoted text and a colour.
const std::string styles =
    "<numFmts count=\"3\"><numFmt numFmtId=\"164\" formatCode=\"yyyy\\-mm\\-dd hh:mm\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"0.00%\"/><numFmt numFmtId=\"166\" formatCode=\"[Red]&quot;Day &quot;d "
    "mmm\"/></numFmts>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs>"
    "<cellXfs count=\"8\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"22\"/><xf numFmtId=\"20\"/>"
    "<xf numFmtId=\"46\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"166\"/></cellXfs>";

// The loop's 8 matches the eight cellXfs entries, so A1 to H1 show one value under styles 0 to 7.
// The entry in cellStyleXfs must not be counted with them: it would shift each style by one and
// make A1 a date.
std::string styledRow(const std::string& value) {
    std::string row = "<row r=\"1\">";
    for (int style = 0; style < 8; ++style)
        row +=
            "<c r=\"" + cellReference(1, style + 1) + "\" s=\"" + std::to_string(style) + "\"><v>" + value + "</v></c>";
    return row + "</row>";
}

// The fraction 0.5208333333 of a day is 12.5 hours, hence 12:30. Elapsed time counts the whole
// days too: 45000 * 24 + 12 = 1080012 hours. In the last format the d of [Red] and the quoted text
// are no date codes, but the d mmm behind them are. In the 1904 system 43538.25 means the same
// day, 1462 days being added, yet elapsed time takes the number unshifted: 43538 * 24 + 6 =
// 1044918.
INSTANTIATE_TEST_SUITE_P(
    Dates, XlsxReading,
    testing::Values(XlsxCase{"ByStyle", sheetOf(styledRow("45000.5208333333"), std::nullopt, styles),
                             Cells{"A1=45000.5208333333", "B1=2023-03-15", "C1=2023-03-15 12:30", "D1=12:30",
                                   "E1=1080012:30", "F1=2023-03-15 12:30", "G1=45000.5208333333", "H1=2023-03-15"}},
                    XlsxCase{"NegativeStaysANumber", sheetOf(styledRow("-1"), std::nullopt, styles),
                             Cells{"A1=-1", "B1=-1", "C1=-1", "D1=-1", "E1=-1", "F1=-1", "G1=-1", "H1=-1"}},
                    XlsxCase{"WithoutStylesPartNumbersStayNumbers", sheetOf(styledRow("45000")),
                             Cells{"A1=45000", "B1=45000", "C1=45000", "D1=45000", "E1=45000", "F1=45000", "G1=45000",
                                   "H1=45000"}},
                    XlsxCase{"Date1904",
                             [] {
                                 XlsxBuild build = sheetOf(styledRow("43538.25"), std::nullopt, styles);
                                 build.workbookProperties = "<workbookPr date1904=\"1\"/>";
                                 return build;
                             }(),
                             Cells{"A1=43538.25", "B1=2023-03-15", "C1=2023-03-15 06:00", "D1=06:00", "E1=1044918:00",
                                   "F1=2023-03-15 06:00", "G1=43538.25", "H1=2023-03-15"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Column D holds no cell, so it is missing from the expected widths although some of the ranges
// run over it. BH is column 2 * 26 + 8 = 60, the last of the grid.
XlsxBuild withColumns(const std::string& beforeData) {
    XlsxBuild build = sheetOf(
        "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c><c r=\"C1\"><v>3</v></c>"
        "<c r=\"E1\"><v>5</v></c><c r=\"BH1\"><v>60</v></c></row>");
    build.sheets[0].beforeData = beforeData;
    return build;
}

const Cells columnCells{"A1=1", "B1=2", "C1=3", "E1=5", "BH1=60"};

// The padding is taken off and the result made whole: 10.7109375 gives 10, 12 gives 11 and
// 9.140625 gives 8. A column without a usable width takes the sheet's default, here 12.7109375 and
// so 12, or 9 where the sheet names none. A hidden column keeps its width, but a width of 0 counts
// as none. A range with an unreadable end is dropped whole, so C stays at 9.
INSTANTIATE_TEST_SUITE_P(
    ColumnWidths, XlsxReading,
    testing::Values(
        XlsxCase{"StoredWidthLessPadding",
                 withColumns(
                     "<cols><col min=\"1\" max=\"1\" width=\"10.7109375\" customWidth=\"1\"/>"
                     "<col min=\"2\" max=\"3\" width=\"12\"/><col min=\"4\" max=\"16384\" width=\"9.140625\"/></cols>"),
                 columnCells, "A10 B11 C11 E8 BH8"},
        XlsxCase{"DefaultColumnWidth",
                 withColumns("<sheetFormatPr baseColWidth=\"10\" defaultColWidth=\"12.7109375\"/>"
                             "<cols><col min=\"2\" max=\"2\" width=\"20.7109375\"/></cols>"),
                 columnCells, "A12 B20 C12 E12 BH12"},
        XlsxCase{"NoWidthsAtAll", withColumns(""), columnCells, "A9 B9 C9 E9 BH9"},
        XlsxCase{"HiddenColumnsKeepTheirWidth",
                 withColumns("<cols><col min=\"1\" max=\"1\" width=\"12.7109375\" hidden=\"1\"/>"
                             "<col min=\"2\" max=\"2\" width=\"0\" hidden=\"1\"/></cols>"),
                 columnCells, "A12 B9 C9 E9 BH9"},
        XlsxCase{"WidthsThatAreNoNumbersAreNone",
                 withColumns(
                     "<cols><col min=\"1\" max=\"1\" width=\"wide\"/><col min=\"x\" max=\"3\" width=\"20\"/></cols>"),
                 columnCells, "A9 B9 C9 E9 BH9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XlsxReading, HiddenRowsAreRead) {
    const SourceRead read =
        readXlsx(xlsxParts(sheetOf("<row r=\"1\" hidden=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                   "<row r=\"2\"><c r=\"A2\"><v>2</v></c></row>")));
    ASSERT_FALSE(read.error);
    EXPECT_EQ(gridCells(*read.grid), (Cells{"A1=1", "A2=2"}));
}

// BH1 and A100 lie on the grid's last column and last row and are kept; BI1 and A101 are just
// beyond. A cell outside counts only if it has content, so its shared string must be looked up
// too: XFD1 names string 0 and counts, XFC1 names the empty string 1 and does not.
TEST(XlsxReading, CountsTheCellsBeyondTheGrid) {
    const SourceRead read = readXlsx(
        xlsxParts(sheetOf("<row r=\"1\"><c r=\"BH1\"><v>1</v></c><c r=\"BI1\"><v>2</v></c><c r=\"BJ1\" s=\"1\"/><c "
                          "r=\"XFD1\" t=\"s\"><v>0</v></c>"
                          "<c r=\"XFC1\" t=\"s\"><v>1</v></c></row><row r=\"100\"><c r=\"A100\"><v>3</v></c></row>"
                          "<row r=\"101\"><c r=\"A101\"><v>4</v></c><c r=\"B101\"><f>A1</f></c></row>"
                          "<row r=\"1048576\"><c r=\"XFD1048576\" t=\"inlineStr\"><is><t>far</t></is></c></row>",
                          "<si><t>text</t></si><si><t></t></si>")));
    ASSERT_FALSE(read.error) << read.error->detail;
    // BI1, XFD1, A101, XFD1048576: the empty string, the style and the formula without a result are no cells.
    EXPECT_EQ(read.outside, 4);
    EXPECT_EQ(gridCells(*read.grid), (Cells{"BH1=1", "A100=3"}));
}

// A target that starts with a slash is looked up from the package's root, another from the folder
// of the part that names it. The second half replaces the builder's parts by index: 1 the
// package's relationships, 2 the workbook, 3 its relationships, 4 the sheet, 5 the shared strings.
// It therefore depends on the order in which xlsxParts lists them.
TEST(XlsxReading, FindsPartsByAbsoluteAndRelativeNames) {
    XlsxBuild build = sheetOf("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>", "<si><t>found</t></si>");
    build.absolutePartNames = true;
    const SourceRead absolute = readXlsx(xlsxParts(build));
    ASSERT_FALSE(absolute.error) << absolute.error->detail;
    EXPECT_EQ(gridCells(*absolute.grid), (Cells{"A1=found"}));

    // The workbook elsewhere, its parts named from there with ../, and names of another case.
    std::vector<ZipPart> parts = xlsxParts(sheetOf("", ""));
    const std::string relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The workbook is found by its relationship's type, so the one ahead of it has to be passed
    // over. The target ./book/Main.xml must match the part book/main.xml: the ./ falls away and
    // case does not count.
    parts[1].bytes =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"a\" Type=\"" +
        relationships +
        "/extended-properties\" Target=\"docProps/app.xml\"/>"
        "<Relationship Id=\"b\" Type=\"" +
        relationships +
        "/officeDocument\" Target=\"./book/Main.xml\"/>"
        "</Relationships>";
    parts[2].name = "book/main.xml";
    parts[3].name = "book/_rels/main.xml.rels";
    // The workbook's own XML is not replaced, so the sheet's relationship has to keep the id rId1.
    // Seen from book/, ../data/one.xml is data/one.xml and strings.xml is book/strings.xml; the
    // external link names no part of the package.
    parts[3].bytes =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" +
        relationships +
        "/worksheet\" Target=\"../data/one.xml\"/>"
        "<Relationship Id=\"x\" Type=\"" +
        relationships +
        "/hyperlink\" Target=\"http://example.com/\" TargetMode=\"External\"/>"
        "<Relationship Id=\"rIdS\" Type=\"" +
        relationships +
        "/sharedStrings\" Target=\"strings.xml\"/>"
        "</Relationships>";
    parts[4] = {"data/one.xml",
                "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                "<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c></row></sheetData></worksheet>"};
    parts[5] = {"book/strings.xml",
                "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>moved</t></si></sst>"};
    const SourceRead relative = readXlsx(parts);
    ASSERT_FALSE(relative.error) << relative.error->detail;
    EXPECT_EQ(gridCells(*relative.grid), (Cells{"B2=moved"}));
}

TEST(XlsxReading, TakesAnyPrefixAndTheStrictNamespace) {
    std::vector<ZipPart> parts = xlsxParts(sheetOf(""));
    parts[4].bytes =
        "<x:worksheet xmlns:x=\"http://purl.oclc.org/ooxml/spreadsheetml/main\"><x:sheetData><x:row r=\"1\">"
        "<x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>strict</x:t></x:is></x:c>"
        "<c r=\"B1\"><v>9</v></c></x:row></x:sheetData></x:worksheet>";
    const SourceRead read = readXlsx(parts);
    ASSERT_FALSE(read.error) << read.error->detail;
    // The unprefixed cell stands in no namespace: not a SpreadsheetML cell.
    EXPECT_EQ(gridCells(*read.grid), (Cells{"A1=strict"}));
}

// Each A1 holds its sheet's position, so the value read tells which sheet was taken. The third is
// named 1, which clashes with the first sheet's number.
XlsxBuild threeSheets() {
    XlsxBuild build;
    build.sheets = {XlsxSheet{"Data", "", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"},
                    XlsxSheet{"Notes", "", "<row r=\"1\"><c r=\"A1\"><v>2</v></c></row>"},
                    XlsxSheet{"1", "", "<row r=\"1\"><c r=\"A1\"><v>3</v></c></row>"}};
    return build;
}

// An empty name takes the first sheet. Numbers count from 1 and are tried after the names: "2" is
// no sheet's name and gives the second, while "1" is the name of the third, so the first cannot be
// reached by its number here.
TEST(XlsxReading, PicksTheSheet) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "A1=1"},  {"Notes", "A1=2"}, {"notes", "A1=2"},
        {"2", "A1=2"}, {"3", "A1=3"},     {"1", "A1=3"},  // a sheet's name comes before a sheet's number
    };
    for (const auto& [sheet, cell] : cases) {
        const SourceRead read = readXlsx(xlsxParts(threeSheets()), sheet);
        ASSERT_FALSE(read.error) << sheet;
        EXPECT_EQ(gridCells(*read.grid), Cells{cell}) << sheet;
    }
}

// The benchmark's grid, A1 to AZ100 of one-character texts, as the smallest workbook Excel opens.
TEST(XlsxReading, MinimalWorkbookOfTheBenchmarksGrid) {
    // 100 rows of 52 cells and the one in column 53 make 5201. The letter follows from row plus
    // column: A1 has 2 % 26 = 2, a c, and AZ100 has 152 % 26 = 22, a w.
    std::vector<WorkbookCell> cells;
    for (int row = 1; row <= 100; ++row)
        for (int column = 1; column <= 52; ++column)
            cells.push_back(WorkbookCell{row, column, std::string(1, static_cast<char>('a' + (row + column) % 26))});
    cells.push_back(WorkbookCell{1, 53, "2.5", true});
    const SourceRead read = readXlsx(minimalXlsxParts(cells));
    ASSERT_FALSE(read.error) << read.error->detail;
    EXPECT_EQ(read.grid->cellCount(), 5201);
    EXPECT_EQ(read.text(1, 1), "c");
    EXPECT_EQ(read.text(100, 52), "w");
    EXPECT_EQ(read.text(1, 53), "2.5");
}

// The archive is held as finished bytes and not as a build, because some cases are no ZIP archive
// at all. sheet comes last with a default, so a case that picks no sheet can leave it out.
struct XlsxFailure {
    const char* name;
    std::string archive;
    int number;
    std::string detail;
    std::string sheet = "";
    friend void PrintTo(const XlsxFailure& c, std::ostream* out) { *out << c.name; }
};

class XlsxRefusing : public testing::TestWithParam<XlsxFailure> {};

TEST_P(XlsxRefusing, SaysWhatIsWrong) {
    const XlsxFailure& c = GetParam();
    const SourceRead read = readSourceBytes(c.archive, SourceFormat::xlsx, SourceOptions{c.sheet, std::nullopt});
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->number, c.number);
    EXPECT_EQ(read.error->detail, c.detail);
    // A refused source still has a grid to look at, and no cell read before the error may stay in
    // it.
    EXPECT_EQ(read.grid->cellCount(), 0);
}

std::string archiveOf(const std::string& data, std::optional<std::string> sharedStrings = std::nullopt) {
    return zipArchive(xlsxParts(sheetOf(data, sharedStrings)));
}

// The relationships are left alone, so the package still points at the part it now lacks. A name
// that matches no part removes nothing.
std::string withoutPart(XlsxBuild build, const std::string& name) {
    std::vector<ZipPart> parts = xlsxParts(build);
    std::erase_if(parts, [&](const ZipPart& part) { return part.name == name; });
    return zipArchive(parts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XlsxRefusing,
    testing::Values(
        XlsxFailure{"NotAZipArchive", "A1,B1\n1,2\n", 13, "not a ZIP archive"},
        XlsxFailure{"EmptyFile", "", 13, "an empty file, not a ZIP archive"},
        XlsxFailure{"NoWorkbook", zipArchive({{"content.xml", "<x/>"}}), 13, "no xl/workbook.xml in the package"},
        XlsxFailure{"NoSheetPart", withoutPart(sheetOf(""), "xl/worksheets/sheet1.xml"), 13,
                    "no xl/worksheets/sheet1.xml in the package"},
        XlsxFailure{"NoSuchSheet", zipArchive(xlsxParts(threeSheets())), 5,
                    "no sheet 'Totals'; the sheets are: Data, Notes, 1", "Totals"},
        XlsxFailure{"NoSheetNumberFour", zipArchive(xlsxParts(threeSheets())), 5,
                    "no sheet '4'; the sheets are: Data, Notes, 1", "4"},
        XlsxFailure{"NoSheets",
                    [] {
                        XlsxBuild b;
                        b.sheets.clear();
                        return zipArchive(xlsxParts(b));
                    }(),
                    13, "the workbook has no sheet"},
        XlsxFailure{"MismatchedTag", archiveOf("<row r=\"1\">\n<c r=\"A1\"><v>1</c></row>"), 13,
                    "xl/worksheets/sheet1.xml: line 3: mismatched tag"},
        XlsxFailure{"UndefinedEntity",
                    archiveOf("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&nbsp;</t></is></c></row>"), 13,
                    "xl/worksheets/sheet1.xml: line 2: undefined entity"},
        XlsxFailure{"NotANumber", archiveOf("<row r=\"2\"><c r=\"B2\"><v>12abc</v></c></row>"), 13,
                    "xl/worksheets/sheet1.xml: line 2: cell B2: '12abc' is not a number"},
        XlsxFailure{"NotABoolean", archiveOf("<row r=\"2\"><c r=\"B2\" t=\"b\"><v>yes</v></c></row>"), 13,
                    "xl/worksheets/sheet1.xml: line 2: cell B2: 'yes' is not a boolean"},
        XlsxFailure{"NotAnIsoDate", archiveOf("<row r=\"2\"><c r=\"B2\" t=\"d\"><v>15.3.2023</v></c></row>"), 13,
                    "xl/worksheets/sheet1.xml: line 2: cell B2: '15.3.2023' is not a date"},
        XlsxFailure{"BadCellReference", archiveOf("<row r=\"2\"><c r=\"2B\"><v>1</v></c></row>"), 13,
                    "xl/worksheets/sheet1.xml: line 2: cell reference '2B' is not a cell"},
        XlsxFailure{"BadRowNumber", archiveOf("<row r=\"two\"/>"), 13,
                    "xl/worksheets/sheet1.xml: line 2: row number 'two' is not a row"},
        XlsxFailure{"UnknownCellType", archiveOf("<row r=\"2\"><c r=\"B2\" t=\"q\"><v>1</v></c></row>"), 13,
                    "xl/worksheets/sheet1.xml: line 2: cell B2: unknown cell type 'q'"},
        XlsxFailure{"NoSuchSharedString",
                    archiveOf("<row r=\"2\"><c r=\"Z200\" t=\"s\"><v>1</v></c></row>", "<si><t>a</t></si>"), 13,
                    "xl/worksheets/sheet1.xml: line 2: cell Z200: no shared string '1'"},
        XlsxFailure{"SharedStringWithoutStrings", archiveOf("<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c></row>"), 13,
                    "xl/worksheets/sheet1.xml: line 2: cell B2: no shared string '0'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
