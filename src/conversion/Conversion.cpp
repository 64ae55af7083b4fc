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

namespace {

// Every cell of the sheet kept, sorted, then drawn row by row; the report's
// corner is the table's own.
ConversionResult runSheetConversion(const ConversionSettings& settings, const OpenedFiles& files,
                                    ConversionStage& stage) {
    stage = ConversionStage::input;
    ConversionResult result;
    SheetTable table;
    SourceReading reading =
        readCellSource(files.input, files.format, files.source, table, settings.range.value_or(CellWindow{}));
    result.cellsOutsideGrid = reading.cellsOutsideGrid;
    result.warnings = std::move(reading.warnings);
    arrangeTable(table);

    stage = ConversionStage::drawing;
    const SheetDrawingSettings drawing = sheetDrawingSettings(settings);
    DrawingRecord record(files.picture != nullptr);
    if (files.standalone || files.picture) {
        DxfWriter measuring(record);
        writeSheetDrawing(measuring, table, drawing);
    }
    DxfWriter writer(files.drawing);
    writer.useLayer(files.layer);
    if (files.standalone)
        writeStandaloneSections(writer, record.extents(), settings.textStyleName, files.insertionUnits);
    writer.writeSectionHeader();
    SheetDrawingResult drawn = writeSheetDrawing(writer, table, drawing);
    writer.writeTrailer();
    result.cells = drawn.cells;
    result.columns = drawn.columns;
    result.lowerRight.lowerRightX = static_cast<float>(drawn.right);
    result.lowerRight.rowsSpanned = drawn.rows;
    result.reportedLowerRightX = drawn.right;
    result.reportedLowerRightY = drawn.bottom;
    result.squeezed = std::move(drawn.squeezed);
    result.sheetLayout = true;
    result.cut = std::move(drawn.cut);
    if (files.picture) {
        stage = ConversionStage::picture;
        writeSvgPicture(*files.picture, record);
    }
    return result;
}

}  // namespace

ConversionResult runConversion(const ConversionSettings& settings, const OpenedFiles& files, CellGrid& grid,
                               ConversionStage& stage) {
    if (settings.sheetLayout) return runSheetConversion(settings, files, stage);
    stage = ConversionStage::input;
    ConversionResult result;
    SourceReading reading = readCellSource(files.input, files.format, files.source, settings.columnWidthFactor, grid,
                                           settings.range.value_or(CellWindow{}));
    result.cellsOutsideGrid = reading.cellsOutsideGrid;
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
    result.reportedLowerRightX = static_cast<Extended>(result.lowerRight.lowerRightX);
    result.reportedLowerRightY = reportedLowerRightY(settings, result.lowerRight);
    if (files.picture) {
        stage = ConversionStage::picture;
        writeSvgPicture(*files.picture, record);
    }
    return result;
}
