#include "sheets/WorksheetSource.h"

#include <string>
#include <vector>

#include "sheets/CellText.h"
#include "sheets/SheetCells.h"
#include "sheets/WholeInput.h"
#include "sheets/WorksheetReader.h"

namespace {

// Far beyond any worksheet: 1-2-3 release 2 keeps 256 columns of 8192 rows.
constexpr std::size_t maxWorksheetBytes = std::size_t{256} << 20;

}  // namespace

std::int64_t readWorksheetFile(TextFile& input, std::string_view encoding, float columnWidthFactor, CellGrid& grid) {
    const std::vector<char> bytes = readWholeInput(input, maxWorksheetBytes, Location::worksheetContent);
    const DosWorksheetTable table = readDosWorksheet(std::string_view(bytes.data(), bytes.size()), encoding);

    std::vector<SheetCell> cells;
    cells.reserve(table.cells.size());
    std::int64_t cellsOutside = 0;
    for (const DosWorksheetCell& cell : table.cells) {
        if (cell.row > CellGrid::lastGridRow || cell.column > CellGrid::lastGridColumn) {
            ++cellsOutside;
            continue;
        }
        std::string text = drawingTextOfUtf8(cell.text);
        if (text.empty()) continue;
        cells.push_back(SheetCell{static_cast<int>(cell.row), static_cast<int>(cell.column), std::move(text),
                                  cell.labelPrefix});
    }
    ColumnChars columnChars{};
    for (const auto& [column, chars] : table.columnChars)
        if (column <= CellGrid::lastGridColumn) columnChars[column] = chars;
    storeSheetCells(cells, columnChars, columnWidthFactor, grid, Location::worksheetColumnWidth);
    return cellsOutside;
}
