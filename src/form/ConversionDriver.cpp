#include "form/ConversionDriver.h"

#include <memory>

#include "form/EntryForm.h"
#include "drawing/CellBoxes.h"
#include "drawing/DxfWriter.h"
#include "listing/CellListingParser.h"
#include "services/TextFile.h"

void ConversionDriver::run() {
    while (convert()) {
    }
}

LowerRightPosition writeDrawingEntities(DxfWriter& writer, const CellGrid& grid, const ConversionSettings& settings) {
    const LowerRightPosition lowerRight = writeCellTexts(writer, grid, settings);
    if (settings.boxed) writeCellBoxes(writer, grid, settings);
    return lowerRight;
}

Extended reportedLowerRightY(const ConversionSettings& settings, const LowerRightPosition& lowerRight) {
    const Extended bottomEdge = static_cast<Extended>(settings.upperLeftY) -
                                lowerRight.rowsSpanned * static_cast<Extended>(settings.rowPitch);
    return floorNumber(bottomEdge + static_cast<Extended>(0.5));
}

ConversionResult convertListing(const ConversionSettings& settings, CellGrid& grid) {
    ConversionResult result;
    // Both names before either file is opened.
    requireUsableFileName(settings.listingFileName, Location::readingFileName);
    requireUsableFileName(settings.drawingFileName, Location::writingFileName);
    const auto listing = TextFile::openForReading(settings.listingFileName);
    const auto drawing = TextFile::openForWriting(settings.drawingFileName);
    DxfWriter writer(*drawing);
    writer.writeSectionHeader();
    result.cellsOutsideGrid = readCellListing(*listing, settings.columnWidthFactor, grid);
    result.lowerRight = writeDrawingEntities(writer, grid, settings);
    writer.writeTrailer();
    closeAllFiles();
    return result;
}

bool ConversionDriver::convert() {
    ConversionSettings settings = makeStartupSettings();
    const auto grid = std::make_unique<CellGrid>();
    EntryForm form(console_);
    form.fill(settings, scaleTable_);
    const ConversionResult result = convertListing(settings, *grid);
    form.showReport(settings, result.lowerRight, result.cellsOutsideGrid);
    return form.askForAnother();
}
