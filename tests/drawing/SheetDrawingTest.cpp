// The sheet layout's drawing of small tables, every coordinate worked out by
// hand. Text height H = 9, so that a font unit of standard.lff is a drawing
// unit; rows 18 high from the top at y 100; columns of c characters are
// 7c + 9 wide (the digit 0 advances 7 units, margins of 4.5 on each side).
// Glyph widths as tests/drawing/FontMetricTest.cpp works them out: H 5 wide
// (advance 8), 0 4 wide (advance 7).
#include "drawing/SheetDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/DrawingRecord.h"
#include "drawing/DxfWriter.h"

namespace {

SheetDrawingSettings nineHigh(BoxChoice boxes = BoxChoice::all) {
    SheetDrawingSettings settings;
    settings.upperLeftX = 0;
    settings.upperLeftY = 100;
    settings.textHeight = 9;
    settings.rowHeight = 18;
    settings.textHeightText = "9";
    settings.boxes = boxes;
    return settings;
}

void addCell(SheetTable& table, int row, int column, CellKind kind, CellAlignment alignment, std::string_view text,
             std::uint8_t borders = 0) {
    table.addCell(TableCell{row, column, kind, alignment, borders, false, table.keepText(text)});
}

// Columns A 2, B 3, C 1 characters: 23, 30 and 16 wide, edges 0 | 23 | 53 | 69.
// Baselines: row 1 100 - 9 - 4.5 = 86.5, row 2 68.5, row 3 50.5.
SheetTable sampleTable() {
    SheetTable table;
    table.setColumnChars(1, 1, 2);
    table.setColumnChars(2, 2, 3);
    table.setColumnChars(3, 3, 1);
    using K = CellKind;
    using A = CellAlignment;
    addCell(table, 1, 1, K::text, A::general, "H");
    addCell(table, 1, 2, K::number, A::general, "0");
    addCell(table, 1, 3, K::boolean, A::general, "H");
    addCell(table, 2, 1, K::text, A::general, "HHHH");
    addCell(table, 2, 2, K::text, A::center, "H");
    addCell(table, 2, 3, K::text, A::general, "covered");
    addCell(table, 3, 1, K::text, A::centerAcross, "H");
    addCell(table, 3, 3, K::number, A::general, "0");
    table.addMerge(MergedCells{2, 2, 2, 3});
    arrangeTable(table);
    return table;
}

struct TextCase {
    const char* name;
    double x;  // the insertion point, the left end of the baseline
    double y;
    int justification;
    double alignX;
    double drawnWidth;
};

DrawingRecord drawn(const SheetTable& table, const SheetDrawingSettings& settings, SheetDrawingResult* result = nullptr) {
    DrawingRecord record(true);
    DxfWriter writer(record);
    const SheetDrawingResult written = writeSheetDrawing(writer, table, settings);
    if (result) *result = written;
    return record;
}

TEST(SheetDrawing, PlacesEveryTextInItsBox) {
    const std::vector<TextCase> expected{
        // text of the general alignment: left, at the margin 0 + 4.5
        {"A1 text left", 4.5, 86.5, 0, 4.5, 5},
        // number: right, the alignment point 53 - 4.5, the left end 48.5 - 4
        {"B1 number right", 44.5, 86.5, 2, 48.5, 4},
        // boolean: centred, 53 + 16 / 2 = 61, the left end 61 - 5 / 2
        {"C1 boolean centred", 58.5, 86.5, 1, 61, 5},
        // 8 + 8 + 8 + 5 = 29 wide in a room of 23 - 9 = 14: squeezed to 14 / 29, drawn 14 wide
        {"A2 squeezed", 4.5, 68.5, 0, 4.5, 14},
        // merged B2:C2, 23 .. 69: centred at 46, the left end 46 - 2.5; C2 is covered and draws nothing
        {"B2:C2 merged centred", 43.5, 68.5, 1, 46, 5},
        // centred across the empty B3 up to C3's text: 0 .. 53, centre 26.5
        {"A3 across", 24, 50.5, 1, 26.5, 5},
        // number at the right of C: 69 - 4.5 = 64.5, the left end 60.5
        {"C3 number right", 60.5, 50.5, 2, 64.5, 4},
    };
    SheetDrawingResult result;
    const DrawingRecord record = drawn(sampleTable(), nineHigh(), &result);
    ASSERT_EQ(record.texts().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TextCase& c = expected[i];
        const RecordedText& text = record.texts()[i];
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(static_cast<double>(text.x), c.x);
        EXPECT_DOUBLE_EQ(static_cast<double>(text.y), c.y);
        EXPECT_EQ(text.justification, c.justification);
        EXPECT_DOUBLE_EQ(static_cast<double>(text.alignX), c.alignX);
        EXPECT_NEAR(static_cast<double>(text.drawnWidth), c.drawnWidth, 1e-12);
    }
    EXPECT_EQ(result.cells, 7);
    EXPECT_EQ(result.rows, 3);
    EXPECT_EQ(result.columns, 3);
    EXPECT_DOUBLE_EQ(result.right, 69);
    EXPECT_DOUBLE_EQ(result.bottom, 100 - 3 * 18);
    // 14 / 29 is 0.4827...: below 0.7, named with its percent cut down
    ASSERT_EQ(result.squeezed.size(), 1u);
    EXPECT_EQ(squeezeWarning(result.squeezed), "A2 squeezed to 48%: widen column A");
}

// A right-aligned text's leading blanks are not written: LibreCAD aligns a
// TEXT by its ink and would draw them past the box. Column A, 2 characters,
// is 23 wide: the number " 0" stands as "0" does, its right end at 23 - 4.5
// and its left end 4 before; a left text keeps its blanks.
TEST(SheetDrawing, RightTextsLoseTheirLeadingBlanks) {
    SheetTable table;
    table.setColumnChars(1, 1, 2);
    addCell(table, 1, 1, CellKind::number, CellAlignment::general, " 0");
    addCell(table, 2, 1, CellKind::text, CellAlignment::left, " H");
    arrangeTable(table);
    const DrawingRecord record = drawn(table, nineHigh());
    ASSERT_EQ(record.texts().size(), 2u);
    EXPECT_EQ(record.texts()[0].text, "0");
    EXPECT_DOUBLE_EQ(static_cast<double>(record.texts()[0].alignX), 18.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(record.texts()[0].x), 14.5);
    EXPECT_EQ(record.texts()[1].text, " H");
}

std::vector<std::vector<double>> linesOf(const DrawingRecord& record) {
    std::vector<std::vector<double>> lines;
    for (const RecordedLine& line : record.lines())
        lines.push_back({static_cast<double>(line.startX), static_cast<double>(line.startY),
                         static_cast<double>(line.endX), static_cast<double>(line.endY)});
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(SheetDrawing, BoxLinesAreJoinedAndBrokenOnlyByTheMerge) {
    // Rows 100 / 82 / 64 / 46; the edge at x 53 is inside the merge B2:C2 in row 2.
    const std::vector<std::vector<double>> expected{
        {0, 46, 69, 46}, {0, 64, 69, 64}, {0, 82, 69, 82}, {0, 100, 0, 46}, {0, 100, 69, 100},
        {23, 100, 23, 46}, {53, 64, 53, 46}, {53, 100, 53, 82}, {69, 100, 69, 46}};
    EXPECT_EQ(linesOf(drawn(sampleTable(), nineHigh())), expected);
    EXPECT_TRUE(drawn(sampleTable(), nineHigh(BoxChoice::none)).lines().empty());
}

TEST(SheetDrawing, SheetBordersDrawOnlyTheSidesGiven) {
    // A1 boxed all round, B1 a bottom border, B2 a left one (the edge it shares with A2).
    SheetTable table;
    table.setColumnChars(1, 2, 2);  // 23 wide each: edges 0 | 23 | 46
    addCell(table, 1, 1, CellKind::text, CellAlignment::general, "H",
            cellBorder::top | cellBorder::bottom | cellBorder::left | cellBorder::right);
    addCell(table, 1, 2, CellKind::text, CellAlignment::general, "H", cellBorder::bottom);
    addCell(table, 2, 2, CellKind::text, CellAlignment::general, "", cellBorder::left);
    arrangeTable(table);
    const std::vector<std::vector<double>> expected{
        {0, 82, 46, 82}, {0, 100, 0, 82}, {0, 100, 23, 100}, {23, 100, 23, 64}};
    EXPECT_EQ(linesOf(drawn(table, nineHigh(BoxChoice::sheet))), expected);
}

TEST(SheetDrawing, RangeStartsAtItsCornerAndEmptyTablesDrawNothing) {
    SheetTable table;
    addCell(table, 2, 2, CellKind::text, CellAlignment::general, "H");
    arrangeTable(table);
    SheetDrawingSettings settings = nineHigh(BoxChoice::none);
    // Without a range the table starts at its first cell: B2 in the corner (9 characters: 72 wide).
    SheetDrawingResult result;
    EXPECT_DOUBLE_EQ(static_cast<double>(drawn(table, settings, &result).texts().at(0).x), 4.5);
    EXPECT_DOUBLE_EQ(result.right, 72);
    // With one the table keeps the range's A1 (also empty) in the corner.
    settings.fromFirstCell = true;
    EXPECT_DOUBLE_EQ(static_cast<double>(drawn(table, settings, &result).texts().at(0).x), 72 + 4.5);
    EXPECT_EQ(result.rows, 2);

    const DrawingRecord none = drawn(SheetTable{}, nineHigh(), &result);
    EXPECT_TRUE(none.texts().empty());
    EXPECT_TRUE(none.lines().empty());
    EXPECT_EQ(result.rows, 0);
    EXPECT_DOUBLE_EQ(result.bottom, 100);
}

TEST(SheetDrawing, LaterCellAtOnePlaceWins) {
    SheetTable table;
    addCell(table, 1, 2, CellKind::text, CellAlignment::general, "later first");
    addCell(table, 1, 1, CellKind::text, CellAlignment::general, "old");
    addCell(table, 1, 1, CellKind::text, CellAlignment::general, "new");
    arrangeTable(table);
    ASSERT_EQ(table.cells().size(), 2u);
    EXPECT_EQ(table.text(table.cells()[0]), "new");
    EXPECT_EQ(table.text(table.cells()[1]), "later first");
}

TEST(SheetDrawing, SqueezeWarningNamesAtMostTenCells) {
    std::vector<SqueezedText> squeezed;
    for (int row = 1; row <= 12; ++row) squeezed.push_back(SqueezedText{row, row % 2 == 0 ? 2 : 28, 0.456});
    EXPECT_EQ(squeezeWarning(squeezed),
              "AB1 squeezed to 45%, B2 to 45%, AB3 to 45%, B4 to 45%, AB5 to 45%, B6 to 45%, AB7 to 45%, B8 to 45%, "
              "AB9 to 45%, B10 to 45% and 2 more: widen columns AB, B");
}

}  // namespace
