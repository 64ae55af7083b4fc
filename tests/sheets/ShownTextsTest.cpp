// Workbook cells drawn as the sheet shows them. The expected texts are
// LibreOffice's, from its CSV export "as shown" of each fixture
// (tests/fixtures/shown/README.md); where Excel shows a cell otherwise, Excel's
// text wins and the case says so, and where a producer saved a text of its own
// in an ods file, that text is what the sheet shows.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sheets/CellSource.h"
#include "sheets/CellText.h"
#include "sheets/SourceTestSupport.h"
#include "sheets/WorkbookBuilders.h"

namespace {

// RFC 4180 records, as LibreOffice writes them: quoted fields may hold commas and line breaks.
std::vector<std::vector<std::string>> csvRecords(const std::string& bytes) {
    std::vector<std::vector<std::string>> records(1);
    std::string field;
    bool quoted = false;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (quoted) {
            if (c == '"' && at + 1 < bytes.size() && bytes[at + 1] == '"') {
                field += '"';
                ++at;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            records.back().push_back(std::move(field));
            field.clear();
        } else if (c == '\n') {
            records.back().push_back(std::move(field));
            field.clear();
            records.emplace_back();
        } else if (c != '\r') {
            field += c;
        }
    }
    if (!field.empty() || !records.back().empty()) records.back().push_back(std::move(field));
    if (records.back().empty()) records.pop_back();
    return records;
}

struct Exception {
    std::string cell;
    std::string drawn;  // the drawing text instead of LibreOffice's ("" for no cell)
    const char* why;
};

struct ShownCase {
    const char* name;
    const char* fixture;
    SourceFormat format;
    std::vector<Exception> exceptions;
    friend void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.name; }
};

class ShownTexts : public testing::TestWithParam<ShownCase> {};

// The texts of the table the sheet layout reads, by position; of several at
// one place the last with a text stays.
std::map<std::pair<int, int>, std::string> sheetLayoutTexts(const std::string& fileName, SourceFormat format) {
    SheetTable table;
    const std::unique_ptr<TextFile> input = TextFile::openForReading(fileName);
    readCellSource(*input, format, SourceOptions{}, table);
    input->close();
    std::map<std::pair<int, int>, std::string> texts;
    for (const TableCell& cell : table.cells())
        if (!cell.text.empty()) texts[{cell.row, cell.column}] = table.text(cell);
    return texts;
}

TEST_P(ShownTexts, AreWhatTheSheetShows) {
    const ShownCase& c = GetParam();
    const SourceRead read = readSourceFile(fixturePath(c.fixture), c.format);
    ASSERT_FALSE(read.error) << read.error->detail;
    // Both layouts show a cell alike.
    const auto sheetTexts = sheetLayoutTexts(fixturePath(c.fixture), c.format);
    const auto records = csvRecords(fileBytes(fixturePath(std::string("shown/") + c.fixture + ".csv")));
    std::map<std::string, const Exception*> exceptions;
    for (const Exception& exception : c.exceptions) exceptions[exception.cell] = &exception;
    int compared = 0;
    for (std::size_t row = 0; row < records.size() && row < CellGrid::lastGridRow; ++row) {
        for (std::size_t column = 0; column < records[row].size() && column < CellGrid::lastGridColumn; ++column) {
            const int gridRow = static_cast<int>(row) + 1;
            const int gridColumn = static_cast<int>(column) + 1;
            const std::string name = cellReference(gridRow, gridColumn);
            const auto exception = exceptions.find(name);
            const std::string expected = exception != exceptions.end() ? exception->second->drawn
                                                                       : drawingTextOfUtf8(records[row][column]);
            EXPECT_EQ(read.text(gridRow, gridColumn), expected)
                << name << (exception != exceptions.end() ? std::string(": ") + exception->second->why : "");
            const auto sheetText = sheetTexts.find({gridRow, gridColumn});
            EXPECT_EQ(sheetText == sheetTexts.end() ? std::string() : sheetText->second, expected)
                << name << " in the sheet layout";
            if (!expected.empty()) ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

constexpr const char* excelGeneral = "Excel's General shows at most 11 characters; LibreOffice up to 15 digits";
constexpr const char* odfpyText = "the text odfpy saved in the cell's paragraph";
constexpr const char* noResult = "the file holds no saved result; LibreOffice computes the formula on loading";

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ShownTexts,
    testing::Values(
        ShownCase{"PriceListXlsx",
                  "price-list-openpyxl.xlsx",
                  SourceFormat::xlsx,
                  {{"H3", "0.333333333", excelGeneral},
                   {"I3", "1.23457E+11", excelGeneral},
                   {"H4", "1E-05", excelGeneral},
                   {"H5", "0.012345679", excelGeneral}}},
        // LibreOffice saved the texts it shows, General's 15 digits among them.
        ShownCase{"PriceListOds", "price-list-libreoffice.ods", SourceFormat::ods, {}},
        // Values without the text a producer saves: shown through their number styles.
        ShownCase{"OdsWithoutParagraphs", "no-paragraphs.ods", SourceFormat::ods, {}},
        ShownCase{"TypesOpenpyxl",
                  "types-openpyxl.xlsx",
                  SourceFormat::xlsx,
                  {{"D1", "1E-05", excelGeneral}, {"D2", "", noResult}}},
        ShownCase{"TypesXlsxwriter", "types-xlsxwriter.xlsx", SourceFormat::xlsx, {}},
        ShownCase{"Date1904Xlsxwriter", "date1904-xlsxwriter.xlsx", SourceFormat::xlsx, {}},
        ShownCase{"TypesLibreOfficeXlsx",
                  "types-libreoffice.xlsx",
                  SourceFormat::xlsx,
                  {{"F1", "0.520833333", excelGeneral}}},
        ShownCase{"TypesLibreOfficeOds", "types-libreoffice.ods", SourceFormat::ods, {}},
        ShownCase{"FormulasLibreOfficeXlsx", "formulas-libreoffice.xlsx", SourceFormat::xlsx, {}},
        ShownCase{"FormulasLibreOfficeOds", "formulas-libreoffice.ods", SourceFormat::ods, {}},
        ShownCase{"TableXlsxwriter", "table-xlsxwriter.xlsx", SourceFormat::xlsx, {}},
        ShownCase{"TableLibreOfficeXlsx", "table-libreoffice.xlsx", SourceFormat::xlsx, {}},
        ShownCase{"TableLibreOfficeOds", "table-libreoffice.ods", SourceFormat::ods, {}},
        ShownCase{"TableOdfpy",
                  "table-odfpy.ods",
                  SourceFormat::ods,
                  {{"C3", "0.30000000000000004", odfpyText}, {"D3", "0.9000000000000001", odfpyText}}},
        ShownCase{"TypesOdfpy",
                  "types-odfpy.ods",
                  SourceFormat::ods,
                  {{"B1", "25%", odfpyText},
                   {"C1", "-2.50 EUR", odfpyText},
                   {"D1", "15.03.2023", odfpyText},
                   {"E1", "15.03.2023 12:30", odfpyText},
                   {"F1", "12:30", odfpyText},
                   {"G1", "TRUE", odfpyText},
                   // LibreOffice's export drops the tab and the line break; the drawing keeps each as a blank.
                   {"A2", "a   b c d second paragraph", "a tab and a line break inside the paragraph"}}}),
    [](const testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

// With --values a workbook's numbers are drawn as stored: %.15G, dates as ISO dates.
TEST(ShownTexts, StoredValuesOnRequest) {
    SourceOptions stored;
    stored.storedValues = true;
    const SourceRead read = readSourceFile(fixturePath("price-list-openpyxl.xlsx"), SourceFormat::xlsx, stored);
    ASSERT_FALSE(read.error) << read.error->detail;
    // The values price-list.py wrote: 1234.5, 0.15, -250, 2023-03-15, 9:05:30, 3.25, 0.1 + 0.2.
    EXPECT_EQ(read.text(2, 2), "1234.5");
    EXPECT_EQ(read.text(2, 3), "0.15");
    EXPECT_EQ(read.text(2, 4), "-250");
    EXPECT_EQ(read.text(2, 5), "2023-03-15");
    EXPECT_EQ(read.text(2, 6), "09:05");
    EXPECT_EQ(read.text(2, 7), "3.25");
    EXPECT_EQ(read.text(2, 8), "0.3");
}

// A code the renderer cannot read shows General and earns one warning a sheet,
// however many cells it formats; so do the values a date format cannot show.
TEST(ShownTexts, UnreadableCodesAndImpossibleDatesWarnOncePerSheet) {
    XlsxBuild build;
    build.sheets[0].data =
        "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>5.5</v></c><c r=\"B1\" s=\"1\"><v>7</v></c>"
        "<c r=\"C1\" s=\"2\"><v>-1</v></c><c r=\"D1\" s=\"2\"><v>3000000</v></c>"
        "<c r=\"E1\" s=\"2\"><v>45000</v></c></row>";
    build.styles =
        "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"[Red0.00\"/></numFmts>"
        "<cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"14\"/></cellXfs>";
    const TempFolder folder;
    folder.write("book.xlsx", zipArchive(xlsxParts(build)));
    const auto input = TextFile::openForReading(folder.file("book.xlsx"));
    CellGrid grid;
    const SourceReading reading = readCellSource(*input, SourceFormat::xlsx, SourceOptions{}, widthUnit, grid);
    // General for the unreadable code and for what no date can show (-1, and 3000000 is past 9999);
    // built-in 14 in its en-US form m/d/yyyy for the rest.
    EXPECT_EQ(grid.cellText(1, 1), "5.5");
    EXPECT_EQ(grid.cellText(1, 2), "7");
    EXPECT_EQ(grid.cellText(1, 3), "-1");
    EXPECT_EQ(grid.cellText(1, 4), "3000000");
    EXPECT_EQ(grid.cellText(1, 5), "3/15/2023");
    EXPECT_EQ(reading.warnings,
              (std::vector<std::string>{"number format '[Red0.00' cannot be read; its cells show General",
                                        "C1, D1: no date before 1900 or after 9999; shown as General"}));

    // Read from C1 on, the cells are still named where the sheet has them.
    const auto again = TextFile::openForReading(folder.file("book.xlsx"));
    CellGrid rangeGrid;
    const SourceReading ranged = readCellSource(*again, SourceFormat::xlsx, SourceOptions{}, widthUnit, rangeGrid,
                                                *cellRangeNamed("C1:E1"));
    EXPECT_EQ(rangeGrid.cellText(1, 1), "-1");
    EXPECT_EQ(ranged.warnings, std::vector<std::string>{"C1, D1: no date before 1900 or after 9999; shown as General"});
}

}  // namespace
