/*
 * Turns an opened input into a drawing by one of two paths: the classic one reads into a cell
 * grid, the sheet one into a table that is arranged before drawing. Both hand a callback that
 * draws the entities to one shared routine, which writes the header, the entities and the trailer.
 * The stage is moved on before each phase begins, so that when a failure leaves early the caller
 * can tell which file was being worked on.
 */
#include "conversion/Conversion.h"

#include <memory>

#include "drawing/DrawingRecord.h"
#include "drawing/DxfWriter.h"
#include "drawing/StandaloneSections.h"
#include "drawing/SvgPicture.h"
#include "drawing/TableEntities.h"

Extended reportedLowerRightY(const ConversionSettings& settings, const LowerRightPosition& lowerRight) {
    // With an upper left Y of 12.75, a row pitch of 0.3214 and 10 rows, the edge is 9.536; adding
    // 0.5 and taking the floor gives 10. With no rows the result is the upper left Y itself,
    // rounded.
    const Extended bottomEdge = static_cast<Extended>(settings.upperLeftY) -
                                lowerRight.rowsSpanned * static_cast<Extended>(settings.rowPitch);
    return floorNumber(bottomEdge + static_cast<Extended>(0.5));
}

namespace {

// The drawing, and its picture: the entities drawn once to be measured when
// the header's extents or the picture need the whole drawing, then written.
// Gives what writing them gave.
template <class Entities>
auto writeDrawing(const ConversionSettings& settings, const OpenedFiles& files, ConversionStage& stage,
                  Entities writeEntities) {
    stage = ConversionStage::drawing;
    DrawingRecord record(files.picture != nullptr);
    // The extents go into the file ahead of the entities, so a first pass draws into the record
    // alone. The callback may therefore run twice and must draw the same entities each time.
    if (files.standalone || files.picture) {
        DxfWriter measuring(record);
        writeEntities(measuring);
    }
    DxfWriter writer(files.drawing);
    writer.useLayer(files.layer);
    if (files.standalone)
        writeStandaloneSections(writer, record.extents(), settings.textStyleName, files.insertionUnits);
    writer.writeSectionHeader();
    auto drawn = writeEntities(writer);
    writer.writeTrailer();
    if (files.picture) {
        stage = ConversionStage::picture;
        writeSvgPicture(*files.picture, record);
    }
    return drawn;
}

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

    const SheetDrawingSettings drawing = sheetDrawingSettings(settings);
    SheetDrawingResult drawn = writeDrawing(
        settings, files, stage, [&](DxfWriter& writer) { return writeSheetDrawing(writer, table, drawing); });
    result.cells = drawn.cells;
    result.columns = drawn.columns;
    // Narrowed to single here, while the reported X below keeps the full value.
    result.lowerRight.lowerRightX = static_cast<float>(drawn.right);
    result.lowerRight.rowsSpanned = drawn.rows;
    result.reportedLowerRightX = drawn.right;
    result.reportedLowerRightY = drawn.bottom;
    result.squeezed = std::move(drawn.squeezed);
    result.sheetLayout = true;
    result.cut = std::move(drawn.cut);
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
    // A grid whose smallest column lies above its largest holds no cells and counts 0 columns;
    // columns 2 to 5 count 4, including an unused one between them.
    result.columns = grid.minColumn() <= grid.maxColumn() ? grid.maxColumn() - grid.minColumn() + 1 : 0;

    const DrawingSettings drawing = drawingSettings(settings);
    result.lowerRight = writeDrawing(
        settings, files, stage, [&](DxfWriter& writer) { return writeDrawingEntities(writer, grid, drawing); });
    result.reportedLowerRightX = static_cast<Extended>(result.lowerRight.lowerRightX);
    result.reportedLowerRightY = reportedLowerRightY(settings, result.lowerRight);
    return result;
}

ConversionResult runConversion(const ConversionSettings& settings, const OpenedFiles& files, ConversionStage& stage) {
    // Returning first spares the sheet layout a grid it would not use.
    if (settings.sheetLayout) return runSheetConversion(settings, files, stage);
    const auto grid = std::make_unique<CellGrid>();
    return runConversion(settings, files, *grid, stage);
}
