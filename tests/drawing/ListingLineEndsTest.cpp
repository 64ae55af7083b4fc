// Whatever line ends a listing uses, no carriage return or line feed reaches a cell text,
// so every line of the drawing keeps its place in the pairs of code and value.
#include <gtest/gtest.h>

#include "drawing/CellBoxes.h"
#include "drawing/DrawingTestSupport.h"
#include "listing/CellListingParser.h"
#include "services/TextFile.h"

namespace {

using namespace drawingTest;

class ListingLineEnds : public DrawingFolder {};

TEST_F(ListingLineEnds, NeverSplitADrawingLine) {
    folder_.write("MIXED.PRN",
                  "A1: 'crlf\r\n"
                  "A2: 'lone cr\r"
                  "A3: 'lone lf\n"
                  "A4: 'lf then cr\n\r"
                  "A5: 'cr cr lf\r\r\n"
                  "A6: 'lf lf\n\n"
                  "A7: 'cr lf lf\r\n\n"
                  "A8: 'last, no line end");
    const ConversionSettings settings = builtInSettings();
    const auto grid = std::make_unique<CellGrid>();
    {
        const auto listing = TextFile::openForReading(folder_.file("MIXED.PRN"));
        const auto drawing = TextFile::openForWriting(drawingPath().string());
        DxfWriter writer(*drawing);
        writer.writeSectionHeader();
        EXPECT_EQ(readCellListing(*listing, settings.columnWidthFactor, *grid), 0);
        writeCellTexts(writer, *grid, drawingSettings(settings));
        writeCellBoxes(writer, *grid, drawingSettings(settings));
        writer.writeTrailer();
        closeAllFiles();
    }

    // entitiesOf fails the test on a lone CR or LF in any line and on pairs out of step.
    const std::vector<Entity> entities = entitiesOf(folder_.read("DRAWING.DXF"));
    std::vector<std::string> texts;
    for (const Entity& entity : entities)
        if (entity.kind == "TEXT") texts.push_back(entity.values[2]);
    EXPECT_EQ(texts, (std::vector<std::string>{"crlf", "lone cr", "lone lf", "lf then cr", "cr cr lf", "lf lf",
                                               "cr lf lf", "last, no line end"}));
    EXPECT_EQ(entities.size(), 8u + 2u + 9u);
}

}  // namespace
