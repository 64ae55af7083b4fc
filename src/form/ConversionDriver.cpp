/*
 * Runs conversions in a loop, each with its own settings, grid and form. The form fills the
 * settings, convertListing uses them to open the files and run the conversion, and the form then
 * shows the result and asks whether to go on.
 */
#include "form/ConversionDriver.h"

#include <memory>

#include "form/EntryForm.h"
#include "services/TextFile.h"

void ConversionDriver::run() {
    while (convert()) {
    }
}

ConversionResult convertListing(const ConversionSettings& settings, CellGrid& grid) {
    // Both names before either file is opened.
    requireUsableFileName(settings.listingFileName, Location::readingFileName);
    requireUsableFileName(settings.drawingFileName, Location::writingFileName);
    const auto listing = TextFile::openForReading(settings.listingFileName);
    const auto drawing = TextFile::openForWriting(settings.drawingFileName);
    ConversionStage stage = ConversionStage::input;
    const ConversionResult result =
        runConversion(settings, OpenedFiles{*listing, SourceFormat::listing, {}, *drawing}, grid, stage);
    closeAllFiles();
    return result;
}

bool ConversionDriver::convert() {
    ConversionSettings settings = makeStartupSettings();
    // storeCell only ever widens the extents, so a used grid would keep those of the earlier
    // table.
    const auto grid = std::make_unique<CellGrid>();
    EntryForm form(console_);
    form.fill(settings, scaleTable_);
    const ConversionResult result = convertListing(settings, *grid);
    form.showReport(result);
    return form.askForAnother();
}
