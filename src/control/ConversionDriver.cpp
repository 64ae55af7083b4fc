/*
 * Runs conversions in a loop, each with new settings, a new grid and a new form, so that only the
 * scale table and the console are shared between them. The form fills the settings, the conversion
 * works from them, and the form then reports the corner and the cells outside the grid.
 */
#include "control/ConversionDriver.h"

#include <memory>

#include "control/EntryForm.h"
#include "drawing/CellBoxes.h"
#include "drawing/DxfWriter.h"
#include "listing/CellListingParser.h"
#include "services/TextFile.h"

void ConversionDriver::run() {
    while (convert()) {
    }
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
    // The grid has to be filled before the texts and boxes are written, since both take their
    // rows, columns and widths from it.
    result.cellsOutsideGrid = readCellListing(*listing, settings.columnWidthFactor, grid);
    result.lowerRight = writeCellTexts(writer, grid, settings);
    if (settings.boxed) writeCellBoxes(writer, grid, settings);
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
