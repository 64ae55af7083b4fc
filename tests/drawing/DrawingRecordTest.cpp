// What a drawing holds and its extents, worked out by hand from the values the
// placement and the boxes hand the writer (see WorkedDrawingTest for u, p and m).
#include <gtest/gtest.h>

#include "drawing/CellBoxes.h"
#include "drawing/DrawingTestSupport.h"
#include "drawing/TextCharacters.h"
#include "services/TextFile.h"

namespace {

using namespace drawingTest;

struct CharactersCase {
    const char* name;
    std::string text;
    std::vector<TextCharacter> characters;
};

void PrintTo(const CharactersCase& charactersCase, std::ostream* out) { *out << charactersCase.name; }

class Characters : public testing::TestWithParam<CharactersCase> {};

TEST_P(Characters, AreBytesAndEscapes) {
    const std::vector<TextCharacter> got = textCharacters(GetParam().text);
    ASSERT_EQ(got.size(), GetParam().characters.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("character " + std::to_string(i + 1));
        EXPECT_EQ(got[i].code, GetParam().characters[i].code);
        EXPECT_EQ(got[i].escaped, GetParam().characters[i].escaped);
    }
}

constexpr TextCharacter byte(char32_t code) { return TextCharacter{code, false}; }
constexpr TextCharacter escape(char32_t code) { return TextCharacter{code, true}; }

INSTANTIATE_TEST_SUITE_P(
    Texts, Characters,
    testing::Values(CharactersCase{"Empty", "", {}},
                    CharactersCase{"HighBytesAreOneEach", "a\xC4\xFF", {byte('a'), byte(0xC4), byte(0xFF)}},
                    CharactersCase{"Escapes", "\\U+00C4x\\U+20ac", {escape(0xC4), byte('x'), escape(0x20AC)}},
                    // A character beyond U+FFFF, as the readers write it: the escapes of its surrogates.
                    CharactersCase{"SurrogatePair", "\\U+D83D\\U+DE00!", {escape(0x1F600), byte('!')}},
                    CharactersCase{"LoneSurrogates", "\\U+DE00\\U+D83Dx", {escape(0xDE00), escape(0xD83D), byte('x')}},
                    CharactersCase{"EscapesBackToBack", "\\U+0041\\U+0042", {escape('A'), escape('B')}},
                    CharactersCase{"BackslashBeforeAnEscape", "\\\\U+0041", {byte('\\'), escape('A')}},
                    // Not escapes: a small u, a digit that is not hexadecimal, too few digits at the end.
                    CharactersCase{"SmallU", "\\u+0041", {byte('\\'), byte('u'), byte('+'), byte('0'), byte('0'),
                                                          byte('4'), byte('1')}},
                    CharactersCase{"NotHexadecimal", "\\U+00G1", {byte('\\'), byte('U'), byte('+'), byte('0'),
                                                                  byte('0'), byte('G'), byte('1')}},
                    CharactersCase{"CutShort", "\\U+004", {byte('\\'), byte('U'), byte('+'), byte('0'), byte('0'),
                                                           byte('4')}},
                    CharactersCase{"FiveDigitsAreFourAndOne", "\\U+00411", {escape('A'), byte('1')}}),
    [](const testing::TestParamInfo<CharactersCase>& info) { return std::string(info.param.name); });

// Exact values of the drawings below.
constexpr Extended x2 = 1.21296298503875732421875L;     // single(0.75 + 9u)
constexpr Extended left = 0.708333313465118408203125L;  // single(0.75 - m)
constexpr Extended top = 12.97321605682373046875L;      // single((p + .125) / 2 + 12.75)
constexpr Extended bottom = 12.6517848968505859375L;    // single(top - p)
constexpr Extended right1 = 1.1712963581085205078125L;  // single(x2 - m), right end of one column's lines
constexpr Extended p = 0.3214312493801116943359375L;

struct ExtentsCase {
    const char* name;
    std::vector<Cell> cells;
    float upperLeftX;
    float upperLeftY;
    bool boxed;
    DrawingExtents extents;
};

void PrintTo(const ExtentsCase& extentsCase, std::ostream* out) { *out << extentsCase.name; }

class DrawingExtent : public DrawingFolder, public testing::WithParamInterface<ExtentsCase> {};

TEST_P(DrawingExtent, EnclosesLineEndsAndTextsOneHeightUpAndPerCharacter) {
    ConversionSettings settings = builtInSettings();
    settings.upperLeftX = GetParam().upperLeftX;
    settings.upperLeftY = GetParam().upperLeftY;
    settings.boxed = GetParam().boxed;
    const auto grid = std::make_unique<CellGrid>();
    enterCells(*grid, GetParam().cells, settings);
    const DrawingExtents got = measure(*grid, settings).extents();
    const DrawingExtents& expected = GetParam().extents;
    ASSERT_EQ(got.empty, expected.empty);
    if (expected.empty) return;
    EXPECT_EQ(got.minX, expected.minX);
    EXPECT_EQ(got.minY, expected.minY);
    EXPECT_EQ(got.maxX, expected.maxX);
    EXPECT_EQ(got.maxY, expected.maxY);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, DrawingExtent,
    testing::Values(
        ExtentsCase{"NoCell", {}, 0.75f, 12.75f, true, DrawingExtents{}},
        // The lines reach further right than the text "a" (.75 + .125).
        ExtentsCase{"OneCellBoxed", {{1, 1, 9, "a"}}, 0.75f, 12.75f, true, {left, bottom, right1, top, false}},
        ExtentsCase{"OneCellTextOnly", {{1, 1, 9, "abcdefghij"}}, 0.75f, 12.75f, false,
                    {0.75L, 12.75L, 2.0L, 12.875L, false}},
        // Price, five characters from x2, reaches past the right box lines.
        ExtentsCase{"WorkedListingBoxed", {{1, 1, 9, "Qty"}, {1, 2, 12, "Price"}}, 0.75f, 12.75f, true,
                    {left, bottom, x2 + 0.625L, top, false}},
        ExtentsCase{"WorkedListingTextsOnly", {{1, 1, 9, "Qty"}, {1, 2, 12, "Price"}}, 0.75f, 12.75f, false,
                    {0.75L, 12.75L, x2 + 0.625L, 12.875L, false}},
        // Y typed as 0.3: the second row's text at single(0.3) - p, below 0.
        ExtentsCase{"RowBelowZero", {{1, 1, 9, "a"}, {2, 1, 9, "b"}}, 0.75f, 0.3f, false,
                    {0.75L, -0.0214312374591827392578125L, 0.875L, 0.425000011920928955078125L, false}},
        ExtentsCase{"AllBelowZero", {{1, 1, 9, "ab"}}, -2.0f, -1.0f, false, {-2.0L, -1.0L, -1.75L, -0.875L, false}},
        // Five characters, then a byte, an escape and an escape cut short (five bytes): seven.
        ExtentsCase{"EscapesCountOne", {{1, 1, 9, "\\U+00C4pfel"}, {2, 1, 9, "\xC4\\U+00e9\\U+12"}}, 0.75f, 12.75f,
                    false, {0.75L, 12.75L - p, 1.625L, 12.875L, false}}),
    [](const testing::TestParamInfo<ExtentsCase>& info) { return std::string(info.param.name); });

class RecordedEntities : public DrawingFolder {};

TEST_F(RecordedEntities, AreTheValuesHandedTheWriterUnrounded) {
    const ConversionSettings settings = builtInSettings();
    const auto grid = std::make_unique<CellGrid>();
    enterCells(*grid, {{1, 1, 9, "Qty"}, {2, 2, 12, "Price"}}, settings);
    const DrawingRecord record = measure(*grid, settings);

    ASSERT_EQ(record.texts().size(), 4u);
    EXPECT_EQ(record.texts()[0].x, 0.75L);
    EXPECT_EQ(record.texts()[0].y, 12.75L);
    EXPECT_EQ(record.texts()[0].heightText, ".125");
    EXPECT_EQ(record.texts()[0].text, "Qty");
    EXPECT_EQ(record.texts()[1].text, "");
    // Row 2's Y is formed in extended and never stored; in single it would be 12.42856884002686.
    EXPECT_EQ(record.texts()[3].x, x2);
    EXPECT_EQ(record.texts()[3].y, 12.4285687506198883056640625L);
    EXPECT_EQ(record.texts()[3].text, "Price");

    ASSERT_EQ(record.lines().size(), 3u + 3u);
    EXPECT_EQ(record.lines()[0].startX, left);
    EXPECT_EQ(record.lines()[0].endY, top);
}

TEST_F(RecordedEntities, AreKeptOnlyWhenAsked) {
    DrawingRecord record;
    DxfWriter measuring(record);
    measuring.useTextLook(".125", "1");
    measuring.writeTextEntity(1, 2, "ab");
    measuring.writeLineEntity(0, 0, 3, 4);
    EXPECT_TRUE(record.texts().empty());
    EXPECT_TRUE(record.lines().empty());
    EXPECT_FALSE(record.extents().empty);
    EXPECT_EQ(record.extents().maxX, 3.0L);
    EXPECT_EQ(record.extents().maxY, 4.0L);
}

// A writer that writes and records puts the same bytes into the file as one that only writes.
TEST_F(RecordedEntities, RecordingLeavesTheFileAsItIs) {
    const ConversionSettings settings = builtInSettings();
    const auto grid = std::make_unique<CellGrid>();
    enterCells(*grid, {{1, 1, 9, "Qty"}, {1, 2, 12, "Price"}}, settings);
    const std::string plain = convert({{1, 1, 9, "Qty"}, {1, 2, 12, "Price"}}, settings);

    DrawingRecord record(true);
    {
        const auto drawing = TextFile::openForWriting(drawingPath().string());
        DxfWriter writer(*drawing, record);
        writer.writeSectionHeader();
        writeCellTexts(writer, *grid, drawingSettings(settings));
        writeCellBoxes(writer, *grid, drawingSettings(settings));
        writer.writeTrailer();
        drawing->close();
    }
    EXPECT_EQ(folder_.read("DRAWING.DXF"), plain);
    EXPECT_EQ(record.texts().size(), 2u);
    EXPECT_EQ(record.lines().size(), 5u);
    EXPECT_EQ(record.extents().maxX, x2 + 0.625L);
}

}  // namespace
