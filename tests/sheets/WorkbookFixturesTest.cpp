// Workbooks written by real programs (tests/fixtures/README.md says how each
// was made): openpyxl, xlsxwriter, odfpy and LibreOffice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheets/SourceTestSupport.h"

namespace {

struct FixtureCase {
    const char* name;
    const char* file;
    SourceFormat format;
    std::string sheet;
    std::vector<std::string> cells;  // "B3=text", or "B3=" where no cell may stand
    int cellCount;
    std::int64_t outside;
    std::string widths;
    friend void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.name; }
};

class WorkbookFixtures : public testing::TestWithParam<FixtureCase> {};

TEST_P(WorkbookFixtures, AreRead) {
    const FixtureCase& c = GetParam();
    // The numbers as stored (--values); the texts as shown are compared with LibreOffice's below.
    const SourceRead read = readSourceFile(fixturePath(c.file), c.format, SourceOptions{c.sheet, std::nullopt, true});
    ASSERT_FALSE(read.error) << read.error->detail;
    for (const std::string& cell : c.cells) {
        const std::size_t equals = cell.find('=');
        const std::string reference = cell.substr(0, equals);
        int row = 0;
        int column = 0;
        std::size_t at = 0;
        for (; at < reference.size() && reference[at] >= 'A'; ++at) column = column * 26 + (reference[at] - 'A' + 1);
        row = std::stoi(reference.substr(at));
        EXPECT_EQ(reference + "=" + read.text(row, column), cell);
    }
    EXPECT_EQ(read.grid->cellCount(), c.cellCount);
    EXPECT_EQ(read.outside, c.outside);
    EXPECT_EQ(gridWidths(*read.grid), c.widths);
}

// Columns from E to BH, each of the same width.
std::string sameWidthFromE(int chars) {
    std::string widths;
    for (int column = 5; column <= 60; ++column) {
        const std::string reference = cellReference(1, column);
        widths += " " + reference.substr(0, reference.size() - 1) + std::to_string(chars);
    }
    return widths;
}

const std::vector<std::string> xlsxwriterFirstRow{
    "A1=Bold text", "B1=bell\\U+0007", "C1=#DIV/0!", "D1=ab", "E1=TRUE", "F1=6", "G1=0", "A3=", "B3="};

std::vector<std::string> with(std::vector<std::string> cells, const std::vector<std::string>& more) {
    cells.insert(cells.end(), more.begin(), more.end());
    return cells;
}

// Rows 1 to 5 of the types table of odfpy (and of LibreOffice, which read it); rows 6 on hold x.
std::vector<std::string> odsTypesRows(const std::vector<std::string>& firstRow, const std::string& paragraphs) {
    return with(firstRow, {"A2=" + paragraphs, "B2=Caf\\U+00E9 \\U+D83D\\U+DE00", "C2=merged",
                           "D2=", "E2=no value type", "A3=", "B3=", "C3=7", "D5=7", "E5=", "A6=x", "BH100=x"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkbookFixtures,
    testing::Values(
        // openpyxl: inline strings, absolute part names, formulas without results, widths as typed.
        FixtureCase{"OpenpyxlTypes",
                    "types-openpyxl.xlsx",
                    SourceFormat::xlsx,
                    "",
                    {"A1=text", "B1=150", "C1=0.3", "D1=1E-05", "E1=TRUE", "F1=FALSE", "A2=2023-03-15",
                     "B2=2023-03-15 12:30", "C2=12:30", "D2=", "A3=Caf\\U+00E9 \\U+2615 \\U+D83D\\U+DE00",
                     "B3=two lines", "C3=tab here", "A4=merged", "B4=", "A5=hidden row", "E5=hidden column"},
                    15,
                    2,
                    "A11 B9 C9 D9 E12 F9"},
        FixtureCase{"OpenpyxlSecondSheet",
                    "types-openpyxl.xlsx",
                    SourceFormat::xlsx,
                    "Second",
                    {"B2=second sheet"},
                    1,
                    0,
                    "B9"},
        // xlsxwriter: shared strings, rich text, saved results of every type, number formats.
        FixtureCase{"XlsxwriterTypes", "types-xlsxwriter.xlsx", SourceFormat::xlsx, "",
                    with(xlsxwriterFirstRow, {"A2=2023-03-15", "B2=2023-03-15 12:30", "C2=12:30", "D2=1080012:30",
                                              "E2=45000.5208333333", "F2=2023-03-15", "G2=0.25"}),
                    14, 0, "A9 B9 C20 D5 E9 F9 G9"},
        FixtureCase{"XlsxwriterDate1904", "date1904-xlsxwriter.xlsx", SourceFormat::xlsx, "",
                    with(xlsxwriterFirstRow, {"A2=2023-03-15", "B2=2023-03-15 12:30", "C2=12:30", "D2=1044924:30",
                                              "E2=43538.5208333333", "F2=2023-03-15", "G2=0.25"}),
                    14, 0, "A9 B9 C20 D5 E9 F9 G9"},
        // LibreOffice sizes an xlsx column by its own font: 1.2in is 15 characters there.
        FixtureCase{"LibreOfficeTableXlsx",
                    "table-libreoffice.xlsx",
                    SourceFormat::xlsx,
                    "",
                    {"A1=Item", "D2=37.5", "A3=Caf\\U+00E9 au lait", "C3=0.3", "D3=0.9"},
                    12,
                    1,
                    "A15 B11 C11 D12"},
        // odfpy: every value type, paragraphs, a note, covered and repeated cells, widths in cm, mm, in and pt.
        FixtureCase{"OdfpyTypes", "types-odfpy.ods", SourceFormat::ods, "",
                    odsTypesRows({"A1=0.3", "B1=0.25", "C1=-2.5", "D1=2023-03-15", "E1=2023-03-15 12:30", "F1=12:30",
                                  "G1=TRUE"},
                                 "a   b c d second paragraph"),
                    5717, 95 * 5 + 5 * 65, "A12 B10 C5 D20" + sameWidthFromE(9)},
        FixtureCase{"OdfpySecondSheet", "types-odfpy.ods", SourceFormat::ods, "2", {"A1=second sheet"}, 1, 0, "A9"},
        // LibreOffice, having read odfpy's file: times and booleans without a format become numbers.
        FixtureCase{"LibreOfficeTypesOds", "types-libreoffice.ods", SourceFormat::ods, "",
                    odsTypesRows({"A1=0.3", "B1=0.25", "C1=-2.5", "D1=2023-03-15", "E1=2023-03-15 12:30",
                                  "F1=0.520833333333333", "G1=1"},
                                 "a   bcd second paragraph"),
                    5717, 800, "A12 B10 C5 D20" + sameWidthFromE(9)},
        FixtureCase{"LibreOfficeTypesXlsx", "types-libreoffice.xlsx", SourceFormat::xlsx, "",
                    odsTypesRows({"A1=0.3", "B1=0.25", "C1=-2.5", "D1=2023-03-15 00:00", "E1=2023-03-15 12:30",
                                  "F1=0.520833333333333", "G1=1"},
                                 "a   bcd second paragraph"),
                    5717, 800, "A15 B12 C6 D25" + sameWidthFromE(11)},
        // LibreOffice's saved results of formulas, from formulas.fods: an error, an empty string (no cell),
        // a boolean, another error, a string, a number, a date, a time.
        FixtureCase{"LibreOfficeFormulasOds",
                    "formulas-libreoffice.ods",
                    SourceFormat::ods,
                    "",
                    {"A1=#DIV/0!", "B1=", "C1=TRUE", "D1=#N/A", "E1=text", "F1=6", "G1=2023-03-15", "H1=12:30"},
                    7,
                    0,
                    "A9 C9 D9 E9 F9 G9 H9"},
        FixtureCase{"LibreOfficeFormulasXlsx",
                    "formulas-libreoffice.xlsx",
                    SourceFormat::xlsx,
                    "",
                    {"A1=#DIV/0!", "B1=", "C1=TRUE", "D1=#N/A", "E1=text", "F1=6", "G1=2023-03-15", "H1=12:30"},
                    7,
                    0,
                    "A11 C11 D11 E11 F11 G11 H11"},
        FixtureCase{"LibreOfficeSecondSheet",
                    "types-libreoffice.xlsx",
                    SourceFormat::xlsx,
                    "Second",
                    {"A1=second sheet"},
                    1,
                    0,
                    "A11"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
