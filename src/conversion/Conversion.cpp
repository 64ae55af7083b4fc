#include "conversion/Conversion.h"

#include "drawing/DrawingRecord.h"
#include "drawing/DxfWriter.h"
#include "drawing/StandaloneSections.h"
#include "drawing/SvgPicture.h"
#include "drawing/TableEntities.h"

Extended reportedLowerRightY(const ConversionSettings& settings, const LowerRightPosition& lowerRight) {
    const Extended bottomEdge = static_cast<Extended>(settings.upperLeftY) -
                                lowerRight.rowsSpanned * static_cast<Extended>(settings.rowPitch);
    return floorNumber(bottomEdge + static_cast<Extended>(0.5));
}

ConversionResult runConversion(const ConversionSettings& settings, const OpenedFiles& files, CellGrid& grid,
                               ConversionStage& stage) {
    stage = ConversionStage::input;
    ConversionResult result;
    SheetReading reading = readCellSource(files.input, files.format, files.source, settings.columnWidthFactor, grid);
    result.cellsOutsideGrid = reading.cellsOutside;
    result.warnings = std::move(reading.warnings);
    result.cells = grid.cellCount();
    result.columns = grid.minColumn() <= grid.maxColumn() ? grid.maxColumn() - grid.minColumn() + 1 : 0;

    stage = ConversionStage::drawing;
    const DrawingSettings drawing = drawingSettings(settings);
    // The header's extents and the picture need the whole drawing before it is written.
    DrawingRecord record(files.picture != nullptr);
    if (files.standalone || files.picture) {
        DxfWriter measuring(record);
        writeDrawingEntities(measuring, grid, drawing);
    }
    DxfWriter writer(files.drawing);
    writer.useLayer(files.layer);
    if (files.standalone)
        writeStandaloneSections(writer, record.extents(), settings.textStyleName, files.insertionUnits);
    writer.writeSectionHeader();
    result.lowerRight = writeDrawingEntities(writer, grid, drawing);
    writer.writeTrailer();
    result.reportedLowerRightY = reportedLowerRightY(settings, result.lowerRight);
    if (files.picture) {
        stage = ConversionStage::picture;
        writeSvgPicture(*files.picture, record);
    }
    return result;
}
