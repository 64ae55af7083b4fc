// The written drawings read back by a real DXF reader, Debian's dxflib.
#include <gtest/gtest.h>

#include <cstdlib>

#include "drawing/DrawingTestSupport.h"
#include "drawing/SheetDrawing.h"
#include "support/DxfLibrary.h"


namespace {

using namespace drawingTest;

#ifdef CELLS2DXF_HAVE_DXFLIB

// What the reader saw, in the form of the written entities: numbers as doubles.
struct ReadEntity {
    std::string kind;
    std::string layer;
    std::vector<double> numbers;  // TEXT: x, y, z, height; LINE: x1, y1, z1, x2, y2, z2
    std::string text;
    std::string style;
};

// Keeps TEXT and LINE entities in the order the reader meets them; the adapter's other callbacks
// do nothing, so other entity types would go unnoticed here. The layer comes from getAttributes(),
// which holds the attributes of the entity being read.
class Collector : public DL_CreationAdapter {
public:
    void addText(const DL_TextData& data) override {
        entities.push_back(ReadEntity{"TEXT", getAttributes().getLayer(),
                                      {data.ipx, data.ipy, data.ipz, data.height}, data.text, data.style});
    }
    void addLine(const DL_LineData& data) override {
        entities.push_back(ReadEntity{
            "LINE", getAttributes().getLayer(), {data.x1, data.y1, data.z1, data.x2, data.y2, data.z2}, "", ""});
    }
    std::vector<ReadEntity> entities;
};

// strtod skips the leading blank, accepts a number without a leading zero and stops at the
// trailing blank, so " .5 " gives 0.5.
double numberOf(const std::string& line) { return std::strtod(line.c_str(), nullptr); }

struct ReadBackCase {
    const char* name;
    std::vector<Cell> cells;
    float upperLeftX;
    float upperLeftY;
};

void PrintTo(const ReadBackCase& readBackCase, std::ostream* out) { *out << readBackCase.name; }

// DrawingFolder already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ReadBack : public DrawingFolder, public testing::WithParamInterface<ReadBackCase> {};

TEST_P(ReadBack, ReaderSeesEveryEntityAsWritten) {
    ConversionSettings settings = builtInSettings();
    settings.upperLeftX = GetParam().upperLeftX;
    settings.upperLeftY = GetParam().upperLeftY;
    // convert leaves its file at drawingPath(), and the reader below opens that same file. Both
    // sides of the comparison therefore stem from one drawing.
    const std::vector<Entity> written = entitiesOf(convert(GetParam().cells, settings));

    Collector collector;
    DL_Dxf reader;
    ASSERT_TRUE(reader.in(drawingPath().string(), &collector));

    // A fatal check, because the loop indexes both lists with the same counter.
    ASSERT_EQ(collector.entities.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE("entity " + std::to_string(i + 1));
        const ReadEntity& read = collector.entities[i];
        const Entity& sent = written[i];
        // Also fatal: a TEXT holds four numbers and a LINE six, so going on with the wrong kind
        // could read past the end.
        ASSERT_EQ(read.kind, sent.kind);
        EXPECT_EQ(read.layer, "K&W");
        if (sent.kind == "TEXT") {
            EXPECT_EQ(read.numbers[0], numberOf(sent.values[0]));
            EXPECT_EQ(read.numbers[1], numberOf(sent.values[1]));
            // The written TEXT has no z group, and the reader is expected to supply 0.
            EXPECT_EQ(read.numbers[2], 0.0);
            EXPECT_EQ(read.numbers[3], 0.125);
            EXPECT_EQ(read.text, sent.values[2]);
            EXPECT_EQ(read.style, "1");
        } else {
            EXPECT_EQ(read.numbers[0], numberOf(sent.values[0]));
            EXPECT_EQ(read.numbers[1], numberOf(sent.values[1]));
            EXPECT_EQ(read.numbers[2], 0.0);
            // The reader's numbers include a z after each point, so the written end x, values[2],
            // is compared with numbers[3].
            EXPECT_EQ(read.numbers[3], numberOf(sent.values[2]));
            EXPECT_EQ(read.numbers[4], numberOf(sent.values[3]));
            EXPECT_EQ(read.numbers[5], 0.0);
        }
    }
}

// The third case starts at y 0.3, less than one row pitch of about 0.3214, so a step down by one
// row gives about -0.0214. The names become part of the test names and must be unique and free of
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Drawings, ReadBack,
    testing::Values(ReadBackCase{"WorkedFile", {{1, 1, 9, "Qty"}, {1, 2, 12, "Price"}}, 0.75f, 12.75f},
                    ReadBackCase{"EmptyTextsAndAnEmptyColumn", {{2, 2, 9, "b2"}, {5, 4, 20, "d5"}}, 0.75f, 12.75f},
                    ReadBackCase{"NegativeAndExponentForms", {{1, 1, 9, "a"}, {2, 1, 9, "b"}}, 0.05f, 0.3f},
                    ReadBackCase{"NegativeX", {{1, 1, 9, "a&b"}}, -2.0f, 12.75f}),
    [](const testing::TestParamInfo<ReadBackCase>& info) { return std::string(info.param.name); });

// The sheet layout's justified texts: dxflib reads the width factor (41), the
// horizontal justification (72) and the alignment point (11/21) as written.
class JustifiedCollector : public DL_CreationAdapter {
public:
    // Copies the whole record, since the test needs alignment fields that ReadEntity does not
    // carry.
    void addText(const DL_TextData& data) override { texts.push_back(data); }
    std::vector<DL_TextData> texts;
};

TEST_F(DrawingFolder, JustifiedTextsReadBackWithTheirGroups) {
    // Height 9: font units are drawing units. A column of 2 characters is 23
    // wide (7 per digit 0, margins 4.5). "HHHH" is 29 wide: squeezed to 14 / 29.
    SheetTable table;
    // Columns 1 to 3 all get 2 characters, so their boxes start at x 0, 23 and 46.
    table.setColumnChars(1, 3, 2);
    // With general alignment the number is expected at the right of its box and the text in column
    // 3 at the left.
    table.addCell(TableCell{1, 1, CellKind::number, CellAlignment::general, 0, false, table.keepText("0")});
    table.addCell(TableCell{1, 2, CellKind::text, CellAlignment::center, 0, false, table.keepText("H")});
    table.addCell(TableCell{1, 3, CellKind::text, CellAlignment::general, 0, false, table.keepText("HHHH")});
    SheetDrawingSettings settings;
    settings.upperLeftY = 100;
    settings.textHeight = 9;
    settings.rowHeight = 18;
    settings.textHeightText = "9";
    // The returned bytes are not needed; the call is made for the file it leaves behind.
    writeDrawing([&](DxfWriter& writer) {
        writer.writeSectionHeader();
        writeSheetDrawing(writer, table, settings);
        writer.writeTrailer();
    });
    JustifiedCollector collector;
    DL_Dxf reader;
    ASSERT_TRUE(reader.in(drawingPath().string(), &collector));
    ASSERT_EQ(collector.texts.size(), 3u);
    const DL_TextData& right = collector.texts[0];
    EXPECT_EQ(right.hJustification, 2);
    EXPECT_DOUBLE_EQ(right.apx, 23 - 4.5);  // the box's right less the margin
    // The row is 18 high and the text 9, which leaves 4.5 above and below: the baseline lies at
    // 86.5.
    EXPECT_DOUBLE_EQ(right.apy, 100 - 9 - 4.5);
    // The insertion point is the text's left end: the digit 0 is 4 wide without its letter
    // spacing, so 18.5 - 4 gives 14.5.
    EXPECT_DOUBLE_EQ(right.ipx, 23 - 4.5 - 4);
    EXPECT_DOUBLE_EQ(right.xScaleFactor, 1);
    const DL_TextData& centred = collector.texts[1];
    EXPECT_EQ(centred.hJustification, 1);
    EXPECT_DOUBLE_EQ(centred.apx, 23 + 11.5);
    // The middle of the second box is 34.5, and half of the 5 units of "H" puts the left end at
    // 32.
    EXPECT_DOUBLE_EQ(centred.ipx, 23 + 11.5 - 2.5);
    const DL_TextData& squeezed = collector.texts[2];
    EXPECT_EQ(squeezed.hJustification, 0);
    EXPECT_DOUBLE_EQ(squeezed.ipx, 46 + 4.5);
    // written with 16 significant digits
    EXPECT_NEAR(squeezed.xScaleFactor, 14.0 / 29, 1e-15);
    EXPECT_EQ(squeezed.text, "HHHH");
    EXPECT_EQ(squeezed.height, 9);
}

#else

// Takes the place of the tests above when the library is absent, so the run reports a skip instead
// of silently having no such tests.
TEST(ReadBack, NeedsDxflib) { GTEST_SKIP() << "dxflib (libdxflib-dev) is not installed: drawings are not read back"; }

#endif

}  // namespace
