/*
 * Reads a whole worksheet file, has readDosWorksheet turn it into texts and copies into the sheet
 * table those that the window holds. Positions change here from the sheet's own to the window's,
 * and label prefixes become alignments.
 */
#include "sheets/WorksheetSource.h"

#include <string>
#include <vector>

#include "listing/CellCounts.h"
#include "sheets/CellText.h"
#include "sheets/WholeInput.h"
#include "sheets/WorksheetReader.h"

namespace {

// Far beyond any worksheet: 1-2-3 release 2 keeps 256 columns of 8192 rows.
constexpr std::size_t maxWorksheetBytes = std::size_t{256} << 20;

// A label's prefix as the sheet aligns it; a repeating label (\) stands left, as 1-2-3 starts it.
CellAlignment alignmentOf(char labelPrefix) {
    switch (labelPrefix) {
        case '\'': case '\\': return CellAlignment::left;
        case '"': return CellAlignment::right;
        case '^': return CellAlignment::center;
        default: return CellAlignment::general;
    }
}

}  // namespace

std::int64_t readWorksheetFile(TextFile& input, std::string_view encoding, const CellWindow& window,
                               SheetTable& table) {
    const std::vector<char> bytes = readWholeInput(input, maxWorksheetBytes, Location::worksheetContent);
    const DosWorksheetTable worksheet = readDosWorksheet(std::string_view(bytes.data(), bytes.size()), encoding);

    table.cells().reserve(worksheet.cells.size());
    std::int64_t cellsOutside = 0;
    for (const DosWorksheetCell& cell : worksheet.cells) {
        // Cells outside the window's range are dropped silently, while those in the range that it
        // cannot hold are counted for the caller.
        if (!window.inRange(cell.row, cell.column)) continue;
        if (!window.holds(cell.row, cell.column)) {
            cellsOutside = addCounts(cellsOutside, 1);
            continue;
        }
        std::string text = drawingTextOfUtf8(cell.text);
        // A text can become empty in the conversion, and then the cell is left out without being
        // counted.
        if (text.empty()) continue;
        // Only labels carry a prefix. A formula's text result has none, so it is entered as a
        // number with general alignment.
        const CellKind kind = cell.labelPrefix != 0 ? CellKind::text : CellKind::number;
        table.addCell(TableCell{window.tableRow(cell.row), window.tableColumn(cell.column), kind,
                                alignmentOf(cell.labelPrefix), 0, false, table.keepText(text)});
    }
    // Widths of columns the window does not hold are skipped, since they have no column in the
    // table to be set on.
    for (const auto& [column, chars] : worksheet.columnChars)
        if (window.columnsHeld(column, 1) > 0)
            table.setColumnChars(window.tableColumn(column), window.tableColumn(column), chars);
    return cellsOutside;
}
