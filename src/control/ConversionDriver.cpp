#include "control/ConversionDriver.h"

#include <memory>

#include "control/ConversionSettings.h"
#include "control/EntryForm.h"
#include "drawing/CellBoxes.h"
#include "drawing/CellTextPlacement.h"
#include "drawing/DxfWriter.h"
#include "listing/CellGrid.h"
#include "listing/CellListingParser.h"
#include "services/TextFile.h"

void ConversionDriver::run() {
    while (convert()) {
    }
}

bool ConversionDriver::convert() {
    ConversionSettings settings = makeStartupSettings();
    const auto grid = std::make_unique<CellGrid>();
    EntryForm form(console_);
    form.fill(settings, scaleTable_);

    LowerRightPosition lowerRight;
    int cellsOutsideGrid = 0;
    {
        // The listing first: one that cannot be opened leaves an existing drawing untouched.
        const auto listing = TextFile::openForReading(settings.listingFileName);
        const auto drawing = TextFile::openForWriting(settings.drawingFileName);
        DxfWriter writer(*drawing);
        writer.writeSectionHeader();
        cellsOutsideGrid = readCellListing(*listing, settings.columnWidthFactor, *grid);
        lowerRight = writeCellTexts(writer, *grid, settings);
        if (settings.boxed) writeCellBoxes(writer, *grid, settings);
        writer.writeTrailer();
        closeAllFiles();
    }

    form.showReport(settings, lowerRight, cellsOutsideGrid);
    return form.askForAnother();
}
