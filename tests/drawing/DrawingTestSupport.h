#pragma once
// Writing drawings into real files and taking them apart again, for the drawing tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/ConversionSettings.h"
#include "drawing/CellTextPlacement.h"
#include "drawing/DrawingRecord.h"
#include "drawing/DxfWriter.h"
#include "listing/CellGrid.h"
#include "support/TempFolder.h"

namespace drawingTest {

// The settings the entry form gives with the built-in half scale and the default position.
ConversionSettings builtInSettings();

struct Cell {
    int row;
    int column;
    int widthChars;  // the column width in characters, as a listing gives it
    std::string text;
};

// Enters the cells as the listing reader does: the width is columnWidthFactor * chars, stored in single.
void enterCells(CellGrid& grid, const std::vector<Cell>& cells, const ConversionSettings& settings);

// A fresh folder per test; the drawing file in it is written by the steps given and read back whole.
class DrawingFolder : public testing::Test {
protected:
    std::filesystem::path drawingPath() const { return folder_.path() / "DRAWING.DXF"; }
    std::string writeDrawing(const std::function<void(DxfWriter&)>& steps);

    // One conversion's drawing: section header, the texts, the boxes when boxing is on, the trailer.
    std::string convert(const std::vector<Cell>& cells, const ConversionSettings& settings,
                        LowerRightPosition* lowerRight = nullptr);

    // The same, from a grid: plain, or standalone as the command line writes it (a measuring
    // pass, then the HEADER and TABLES of its extents before the ENTITIES section).
    std::string drawGrid(const CellGrid& grid, const ConversionSettings& settings, bool standalone);

    // The grid of a listing's bytes, read by the listing reader.
    std::unique_ptr<CellGrid> gridOfListing(std::string_view bytes, const ConversionSettings& settings);

    TempFolder folder_;
};

// What writeCellTexts and, when boxing is on, writeCellBoxes hand a writer, with the entities kept.
DrawingRecord measure(const CellGrid& grid, const ConversionSettings& settings);

std::string joinLines(const std::vector<std::string>& lines);  // each line ended by CR LF

// Splits a drawing at its line ends; a CR or LF that is no part of a CR LF pair,
// or bytes after the last line end, fail the calling test.
std::vector<std::string> splitLines(const std::string& bytes);

// One TEXT (x, y, text) or LINE (start x, start y, end x, end y) as written, numbers as their lines.
struct Entity {
    std::string kind;
    std::vector<std::string> values;
    bool operator==(const Entity&) const = default;
};
void PrintTo(const Entity& entity, std::ostream* out);

Entity text(std::string x, std::string y, std::string cellText);
Entity line(std::string startX, std::string startY, std::string endX, std::string endY);

// The entities between the section header and the trailer. Every group code, the layer K&W,
// the text height .125 and the style 1 are checked on the way; a deviation fails the calling test.
std::vector<Entity> entitiesOf(const std::string& bytes);

}  // namespace drawingTest
