#include <gtest/gtest.h>

#include "drawing/DrawingTestSupport.h"
#include "drawing/StandaloneSections.h"

namespace {

using namespace drawingTest;

class DxfWriterFile : public DrawingFolder {};

TEST_F(DxfWriterFile, EmptyListingIsTheHeaderAndTrailerInTheseBytes) {
    LowerRightPosition lowerRight;
    EXPECT_EQ(convert({}, builtInSettings(), &lowerRight),
              "\x20\x30\x20\x0D\x0A"
              "\x53\x45\x43\x54\x49\x4F\x4E\x0D\x0A"
              "\x20\x32\x20\x0D\x0A"
              "\x45\x4E\x54\x49\x54\x49\x45\x53\x0D\x0A"
              "\x20\x30\x20\x0D\x0A"
              "\x45\x4E\x44\x53\x45\x43\x0D\x0A"
              "\x20\x30\x20\x0D\x0A"
              "\x45\x4F\x46\x0D\x0A");
    EXPECT_EQ(lowerRight.lowerRightX, 0.75f);
    EXPECT_EQ(lowerRight.rowsSpanned, 0);
}

TEST_F(DxfWriterFile, GroupCodesAreNumberLines) {
    const std::string bytes = writeDrawing([](DxfWriter& writer) {
        for (std::int16_t code : {0, 2, 8, 10, 20, 11, 21, 40, 1, 7}) writer.writeGroupCode(code);
    });
    EXPECT_EQ(bytes, joinLines({" 0 ", " 2 ", " 8 ", " 10 ", " 20 ", " 11 ", " 21 ", " 40 ", " 1 ", " 7 "}));
}

TEST_F(DxfWriterFile, TextLinesHoldTheTextsUnchanged) {
    const std::string bytes = writeDrawing([](DxfWriter& writer) {
        writer.useTextLook(".125", "1");
        writer.writeTextEntity(1, 2, "  two  blanks ");
        writer.useTextLook(" 9", "");
        writer.writeTextEntity(1, 2, "");
        writer.useTextLook(".125", "STYLE 2");
        writer.writeTextEntity(1, 2, "\x01\x09\xE9\xFF;\"'^");
    });
    EXPECT_EQ(bytes, joinLines({" 0 ", "TEXT", " 8 ", "K&W", " 10 ", " 1 ", " 20 ", " 2 ", " 40 ", ".125", " 1 ",
                                "  two  blanks ", " 7 ", "1",
                                " 0 ", "TEXT", " 8 ", "K&W", " 10 ", " 1 ", " 20 ", " 2 ", " 40 ", " 9", " 1 ", "",
                                " 7 ", "",
                                " 0 ", "TEXT", " 8 ", "K&W", " 10 ", " 1 ", " 20 ", " 2 ", " 40 ", ".125", " 1 ",
                                "\x01\x09\xE9\xFF;\"'^", " 7 ", "STYLE 2"}));
}

TEST_F(DxfWriterFile, LineEntityTakesStartThenEnd) {
    const std::string bytes = writeDrawing([](DxfWriter& writer) { writer.writeLineEntity(1, -2, 3.5L, 0); });
    EXPECT_EQ(bytes, joinLines({" 0 ", "LINE", " 8 ", "K&W", " 10 ", " 1 ", " 20 ", "-2 ", " 11 ", " 3.5 ", " 21 ",
                                " 0 "}));
}

// A value computed for the call is written as it comes, not rounded to single first.
TEST_F(DxfWriterFile, NumbersKeepThePrecisionTheyArePassedWith) {
    const float rowPitch = builtInSettings().rowPitch;
    const Extended unstored = static_cast<Extended>(12.75f) - static_cast<Extended>(rowPitch);
    const float stored = storeSingle(unstored, Location::storeSingle);
    const std::string bytes = writeDrawing([&](DxfWriter& writer) {
        writer.writeNumberLine(unstored);
        writer.writeNumberLine(static_cast<Extended>(stored));
        writer.writeNumberLine(1.0L / 3);
    });
    EXPECT_EQ(bytes, joinLines({" 12.42856875061989 ", " 12.42856884002686 ", " .3333333333333333 "}));
}

}  // namespace

namespace {

using namespace drawingTest;

// A drawing written in large pieces (the command line's) holds the bytes of
// one written an item per write (the form's), whatever it holds: the texts of
// both layouts, lines, the standalone sections, numbers that repeat (the memo
// of their texts), a change of the texts' look and a piece larger than the
// gathered one.
TEST_F(DxfWriterFile, GatheredWritesGiveTheSameBytes) {
    const auto steps = [](DxfWriter& writer) {
        writeStandaloneSections(writer, DrawingExtents{-1, 2, 3.25L, 12.75L, false}, "1");
        writer.writeSectionHeader();
        writer.useTextLook(".125", "1");
        for (int row = 0; row < 3000; ++row) {
            // A new look halfway, over rows whose Y came before it.
            if (row == 1500) writer.useTextLook(" 9", "STYLE 2");
            writer.writeTextEntity(0.75L + row % 7, 12.75L - 0.32143125L * (row % 1000), "cell " + std::to_string(row));
            // Texts of every length from 0 to 70, short and long pieces alike.
            const std::string varied(static_cast<std::size_t>(row % 71), static_cast<char>('a' + row % 26));
            writer.writeJustifiedTextEntity(
                JustifiedText{1.5L + row, -0.5L * row, 2.5L + row, -0.5L * row, row % 3, row % 2 ? 1 : 0.625L, 1, varied});
            writer.writeLineEntity(0, -row, 10, -row);
        }
        writer.writeTextEntity(1, 2, std::string(70000, 'x'));
        writer.writeTrailer();
    };
    const std::string eachItem = writeDrawing(steps);
    std::string gathered;
    {
        const auto drawing = TextFile::openForWriting(drawingPath().string(), TextFile::Writes::buffered);
        DxfWriter writer(*drawing);
        steps(writer);
        drawing->close();
    }
    gathered = folder_.read(drawingPath().filename().string());
    EXPECT_EQ(gathered.size(), eachItem.size());
    EXPECT_TRUE(gathered == eachItem);
}

}  // namespace
