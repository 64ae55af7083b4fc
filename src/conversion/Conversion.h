#pragma once
// One conversion, as both faces run it: from an opened input to a finished
// drawing (and its picture), with what the report tells of it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "conversion/ConversionSettings.h"
#include "drawing/CellTextPlacement.h"
#include "drawing/SheetDrawing.h"
#include "drawing/DxfWriter.h"
#include "listing/CellGrid.h"
#include "services/NumberText.h"
#include "services/TextFile.h"
#include "sheets/CellSource.h"

struct OpenedFiles {
    TextFile& input;  // open for reading
    SourceFormat format = SourceFormat::listing;
    SourceOptions source;
    TextFile& drawing;            // open for writing
    TextFile* picture = nullptr;  // the SVG picture, when one is asked for
    bool standalone = false;      // the header's extents and the tables a CAD program needs
    std::string layer{DxfWriter::drawingLayerName};  // of every entity
    std::optional<std::int16_t> insertionUnits = std::nullopt;  // standalone: the header's $INSUNITS code
};

struct ConversionResult {
    LowerRightPosition lowerRight;
    Extended reportedLowerRightX = 0;  // the X the report shows: the classic layout's running X
    Extended reportedLowerRightY = 0;  // the Y the report shows
    std::int64_t cellsOutsideGrid = 0;
    std::vector<std::string> warnings;  // what reading the table met, in words
    int cells = 0;
    int columns = 0;
    std::vector<SqueezedText> squeezed;  // the sheet layout's texts squeezed below a readable width
    bool sheetLayout = false;            // drawn in the sheet layout
    std::vector<SheetPlace> cut;         // and those cut at a TEXT's 254 bytes
};

// The bottom edge of the last used row, rounded half up to a whole drawing unit.
Extended reportedLowerRightY(const ConversionSettings& settings, const LowerRightPosition& lowerRight);

// Which file the work is on, for the message of a failure.
enum class ConversionStage { input, drawing, picture };

// Reads the whole table into the empty grid (the classic layout) or a table of
// its own (the sheet layout), then writes the drawing and the picture; closing
// the files is the caller's. The stage follows the work.
ConversionResult runConversion(const ConversionSettings& settings, const OpenedFiles& files, CellGrid& grid,
                               ConversionStage& stage);
// The same with a grid of its own, made only for the classic layout.
ConversionResult runConversion(const ConversionSettings& settings, const OpenedFiles& files, ConversionStage& stage);
