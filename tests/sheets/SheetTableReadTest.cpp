// The table the sheet layout draws, as each reader fills it: the cells of the
// whole sheet with their kind, alignment and borders, the merged ranges, the
// widths; and a range read in both layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "sheets/SourceTestSupport.h"
#include "sheets/WorkbookBuilders.h"
#include "table/CellNames.h"
#include "table/SheetTable.h"

namespace {

struct TableRead {
    SheetTable table;
    std::int64_t outside = 0;
};

TableRead readTable(const std::string& fileName, SourceFormat format, const CellWindow& range = {}) {
    TableRead read;
    const std::unique_ptr<TextFile> input = TextFile::openForReading(fileName);
    read.outside = readCellSource(*input, format, SourceOptions{}, read.table, range).cellsOutsideGrid;
    input->close();
    return read;
}

TableRead readTableBytes(std::string_view bytes, SourceFormat format, const CellWindow& range = {}) {
    const TempFolder folder;
    folder.write("input", bytes);
    return readTable(folder.file("input"), format, range);
}

const char* alignmentName(CellAlignment alignment) {
    switch (alignment) {
        case CellAlignment::general: return "general";
        case CellAlignment::left: return "left";
        case CellAlignment::center: return "center";
        case CellAlignment::right: return "right";
        case CellAlignment::centerAcross: return "across";
    }
    return "?";
}

const char* kindName(CellKind kind) {
    switch (kind) {
        case CellKind::text: return "text";
        case CellKind::number: return "number";
        case CellKind::boolean: return "boolean";
        case CellKind::error: return "error";
    }
    return "?";
}

std::string sidesOf(std::uint8_t borders) {
    std::string sides;
    if (borders & cellBorder::top) sides += 't';
    if (borders & cellBorder::bottom) sides += 'b';
    if (borders & cellBorder::left) sides += 'l';
    if (borders & cellBorder::right) sides += 'r';
    return sides;
}

// "B3 text left tblr 'word'", the sides only when there are any.
std::string described(const SheetTable& table, const TableCell& cell) {
    std::string text = cellName(cell.row, cell.column) + " " + kindName(cell.kind) + " " + alignmentName(cell.alignment);
    if (cell.borders != 0) text += " " + sidesOf(cell.borders);
    return text + " '" + std::string(table.text(cell)) + "'";
}

std::vector<std::string> describedCells(const SheetTable& table) {
    std::vector<std::string> cells;
    for (const TableCell& cell : table.cells()) cells.push_back(described(table, cell));
    std::sort(cells.begin(), cells.end());
    return cells;
}

std::vector<std::string> describedMerges(const SheetTable& table) {
    std::vector<std::string> merges;
    for (const MergedCells& merge : table.merges())
        merges.push_back(cellName(merge.firstRow, merge.firstColumn) + ":" + cellName(merge.lastRow, merge.lastColumn));
    return merges;
}

// As looks_openpyxl in tests/fixtures/make_fixtures.py made it: fill and
// justify stand as left, the formula =1/0 has no saved result (no cell), C5
// has a border and no value and is kept for it; B3, without a value or a
// border, is no cell.
TEST(SheetTableRead, XlsxCellsKeepTheirStylesLooks) {
    const TableRead read = readTable(fixturePath("looks-openpyxl.xlsx"), SourceFormat::xlsx);
    EXPECT_EQ(describedCells(read.table), (std::vector<std::string>{
        "A1 text center 'Price list'",
        "A2 text left 'left'",
        "A3 text across 'across'",
        "A4 number general '150'",
        "A5 text general tblr 'boxed'",
        "B2 text center 'center'",
        "B4 text general 'text'",
        "B5 text general b 'under'",
        "C2 text right 'right'",
        "C4 boolean general 'TRUE'",
        "C5 text general l ''",
        "C6 number right '12.50'",  // 12.5 in its format 0.00, as the sheet shows it
        "D2 text left 'fill'",
        "D3 text general 'next'",
        "E2 text left 'justify'",
        "F2 text general 'general'",
    }));
    EXPECT_EQ(describedMerges(read.table), std::vector<std::string>{"A1:C1"});
    // openpyxl's width 14 is stored as typed: Excel shows 14 - 5/7, 13 characters.
    EXPECT_EQ(read.table.columnChars(2), 13);
    EXPECT_EQ(read.table.columnChars(1), std::nullopt);
}

// One position given twice: the last value stays; a later cell without a
// value keeps the value before it and adds its style's borders (style 1 has a
// bottom border, style 2 none). The classic grid holds the same texts.
TEST(SheetTableRead, XlsxRepeatedPositionKeepsTheLastValue) {
    XlsxBuild build;
    build.styles =
        "<fonts count=\"1\"><font/></fonts><fills count=\"1\"><fill/></fills>"
        "<borders count=\"2\"><border/><border><bottom style=\"thin\"/></border></borders>"
        "<cellXfs count=\"3\"><xf numFmtId=\"0\" borderId=\"0\"/><xf numFmtId=\"0\" borderId=\"1\"/>"
        "<xf numFmtId=\"0\" borderId=\"0\"/></cellXfs>";
    build.sheets[0].data =
        "<row r=\"1\"><c r=\"A1\"><v>5</v></c><c r=\"B1\" s=\"1\"/><c r=\"C1\"><v>1</v></c></row>"
        "<row r=\"2\"><c r=\"A1\" s=\"1\"/><c r=\"B1\" s=\"2\"><v>6</v></c><c r=\"C1\"><v>2</v></c></row>";
    const std::string bytes = zipArchive(xlsxParts(build));
    const TableRead read = readTableBytes(bytes, SourceFormat::xlsx);
    EXPECT_EQ(describedCells(read.table), (std::vector<std::string>{
        "A1 number general b '5'",
        "B1 number general '6'",
        "C1 number general '2'",
    }));
    const SourceRead classic = readSourceBytes(bytes, SourceFormat::xlsx);
    ASSERT_FALSE(classic.error) << classic.error->detail;
    EXPECT_EQ(classic.text(1, 1), "5");
    EXPECT_EQ(classic.text(1, 2), "6");
    EXPECT_EQ(classic.text(1, 3), "2");

    // Out of order from the second cell on: a place not given before is a cell of its own.
    XlsxBuild unordered;
    unordered.sheets[0].data =
        "<row r=\"1\"><c r=\"B1\"><v>2</v></c><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>3</v></c></row>";
    EXPECT_EQ(describedCells(readTableBytes(zipArchive(xlsxParts(unordered)), SourceFormat::xlsx).table),
              (std::vector<std::string>{"A1 number general '1'", "B1 number general '3'"}));
}

// A DOS worksheet's labels aligned by their prefixes (' left, " right, ^
// centred), its values as 1-2-3 shows them (tests/fixtures/worksheets.md): the
// rule \- repeated to column A's 14 characters; its COLW widths kept.
TEST(SheetTableRead, WorksheetLabelsAlignByTheirPrefixes) {
    if (!CELLS2DXF_WORKSHEET_MODULE) GTEST_SKIP() << "built without libwps: no worksheet module";
    const TableRead read = readTable(fixturePath("parts.wk1"), SourceFormat::worksheet);
    const std::vector<std::string> cells = describedCells(read.table);
    for (const std::string& expected :
         std::vector<std::string>{"A1 text left 'Part'", "B1 text right 'Qty'", "C1 text center 'Price'",
                                  "D1 text right 'Total'", "A2 text left '--------------'", "B4 number general '1,200'",
                                  "C3 number general '$0.35'", "D6 number general '15-Mar-23'"})
        EXPECT_NE(std::find(cells.begin(), cells.end(), expected), cells.end()) << expected << " among\n"
                                                                               << testing::PrintToString(cells);
    EXPECT_EQ(read.table.columnChars(1), 14);
    EXPECT_EQ(read.table.columnChars(4), 11);
    EXPECT_EQ(read.table.columnChars(2), std::nullopt);
}

// LibreOffice's ods of the same workbook: it calculates =1/0, turns the
// centred-across A3:B3 into a merged range, spans the merged heading, and
// keeps TRUE as the number 1 (a boolean without a number format), shown as the
// text it saved, TRUE; 12.5 in the format 0.00 shows 12.50.
TEST(SheetTableRead, OdsCellsKeepTheirStylesLooks) {
    const TableRead read = readTable(fixturePath("looks-libreoffice.ods"), SourceFormat::ods);
    const std::vector<std::string> cells = describedCells(read.table);
    for (const std::string& expected : std::vector<std::string>{
             "A1 text center 'Price list'", "A2 text left 'left'", "A4 number general '150'",
             "A5 text general tblr 'boxed'", "B2 text center 'center'", "B5 text general b 'under'",
             "C2 text right 'right'", "C4 number general 'TRUE'", "C5 text general l ''", "C6 number right '12.50'",
             "D4 error general '#DIV/0!'", "E2 text left 'justify'", "F2 text general 'general'"})
        EXPECT_NE(std::find(cells.begin(), cells.end(), expected), cells.end()) << expected << " among\n"
                                                                               << testing::PrintToString(cells);
    EXPECT_EQ(describedMerges(read.table), (std::vector<std::string>{"A1:C1", "A3:B3"}));
}

TEST(SheetTableRead, ListingPrefixesAlignAndNumbersAreNumbers) {
    const TableRead read = readTableBytes("A1: 'left\nB1: [W12] \"right\nC1: ^centre\nA2: (F2) 150\n", SourceFormat::listing);
    EXPECT_EQ(describedCells(read.table), (std::vector<std::string>{
        "A1 text left 'left'", "A2 number general '150'", "B1 text right 'right'", "C1 text center 'centre'"}));
    EXPECT_EQ(read.table.columnChars(1), 9);
    EXPECT_EQ(read.table.columnChars(2), 12);
}

TEST(SheetTableRead, CsvFieldsThatReadAsNumbersAreNumbers) {
    const TableRead read = readTableBytes("Item,Qty\nBolts, 150 \nNuts,1e3\n", SourceFormat::csv);
    EXPECT_EQ(describedCells(read.table), (std::vector<std::string>{
        "A1 text general 'Item'", "A2 text general 'Bolts'", "A3 text general 'Nuts'", "B1 text general 'Qty'",
        "B2 number general ' 150 '", "B3 number general '1e3'"}));
}

// The sheet layout keeps what the grid cannot hold: rows past 100, columns past BH.
TEST(SheetTableRead, NoGridLimits) {
    std::string listing;
    for (int row = 1; row <= 250; ++row) listing += "BZ" + std::to_string(row) + ": 'x\n";
    const TableRead read = readTableBytes(listing, SourceFormat::listing);
    EXPECT_EQ(read.table.cells().size(), 250u);
    EXPECT_EQ(read.outside, 0);
    EXPECT_EQ(read.table.cells().back().row, 250);
    EXPECT_EQ(read.table.cells().back().column, 78);  // BZ
}

// A range moves its top-left cell to A1; what lies outside it is dropped silently.
TEST(SheetTableRead, RangeMovesItsCornerToTheTablesCorner) {
    const CellWindow range = *cellRangeNamed("B2:C3");
    const TableRead read = readTableBytes("a,b,c,d\ne,f,g,h\ni,j,k,l\nm,n,o,p\n", SourceFormat::csv, range);
    EXPECT_EQ(describedCells(read.table), (std::vector<std::string>{
        "A1 text general 'f'", "A2 text general 'j'", "B1 text general 'g'", "B2 text general 'k'"}));
    EXPECT_EQ(read.outside, 0);
}

TEST(SheetTableRead, RangeInTheClassicGridAndItsOutsideCount) {
    // Rows 150 to 151 of column A: beyond the grid's row 100, yet held once the range starts there.
    std::string listing;
    for (int row = 1; row <= 300; ++row) listing += "A" + std::to_string(row) + ": 'r" + std::to_string(row) + "\n";
    const TempFolder folder;
    folder.write("input", listing);
    CellGrid grid;
    const std::unique_ptr<TextFile> input = TextFile::openForReading(folder.file("input"));
    const std::int64_t outside =
        readCellSource(*input, SourceFormat::listing, SourceOptions{}, widthUnit, grid, *cellRangeNamed("A150:A260"))
            .cellsOutsideGrid;
    input->close();
    EXPECT_EQ(grid.cellText(1, 1), "r150");
    EXPECT_EQ(grid.cellText(100, 1), "r249");
    EXPECT_EQ(grid.cellCount(), 100);
    EXPECT_EQ(outside, 11);  // rows 250 to 260 of the range
}

TEST(SheetTableRead, RangeNames) {
    const CellWindow range = *cellRangeNamed("f40:a1");
    EXPECT_EQ(range.firstRow, 1);
    EXPECT_EQ(range.lastRow, 40);
    EXPECT_EQ(range.firstColumn, 1);
    EXPECT_EQ(range.lastColumn, 6);
    const CellWindow cell = *cellRangeNamed("XFD1048576");
    EXPECT_EQ(cell.firstColumn, 16384);
    EXPECT_EQ(cell.lastRow, 1048576);
    for (const char* refused : {"", "A", "1", "A0", "A1:", "A1:B", "XFE1", "A1048577", "A1-B2", "A1:B2:C3"})
        EXPECT_FALSE(cellRangeNamed(refused)) << refused;
}

}  // namespace
