#include "sheets/XlsxReader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "sheets/CellDates.h"
#include "sheets/CellText.h"
#include "sheets/SheetCells.h"
#include "sheets/XlsxCellLooks.h"
#include "sheets/XlsxSharedStrings.h"
#include "sheets/XlsxSheet.h"
#include "sheets/XlsxStyles.h"
#include "sheets/XlsxWorkbook.h"
#include "sheets/ZipPackage.h"

namespace {

struct WorkbookParts {
    std::string sheet;
    std::string sharedStrings;
    std::string styles;
};

std::string workbookPartOf(const ZipPackage& package) {
    std::string part;
    forEachRelationship(package, "", [&](const Relationship& relationship) {
        if (part.empty() && hasRelationshipType(relationship, "officeDocument"))
            part = resolvePartName("", relationship.target);
    });
    return part.empty() ? "xl/workbook.xml" : part;
}

WorkbookParts partsOf(const ZipPackage& package, std::string_view workbookPart, std::string_view sheetId) {
    WorkbookParts parts;
    forEachRelationship(package, workbookPart, [&](const Relationship& relationship) {
        const auto take = [&](std::string& part) {
            if (part.empty()) part = resolvePartName(workbookPart, relationship.target);
        };
        if (relationship.id == sheetId) {
            take(parts.sheet);
        } else if (hasRelationshipType(relationship, "sharedStrings")) {
            take(parts.sharedStrings);
        } else if (hasRelationshipType(relationship, "styles")) {
            take(parts.styles);
        }
    });
    if (parts.sheet.empty())
        raiseError(errorNumber::badFileContent, Location::workbookSheetPart,
                   "no part for the sheet's relationship '" + std::string(sheetId.substr(0, 40)) + "'");
    return parts;
}

template <class Select>
std::vector<std::uint32_t> sortedIndexes(const std::vector<WorksheetCell>& cells, WorksheetCell::Kind kind,
                                         Select select) {
    std::vector<std::uint32_t> indexes;
    for (const WorksheetCell& cell : cells)
        if (cell.kind == kind) indexes.push_back(select(cell));
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

std::string numberText(double value, NumberShape shape, bool date1904) {
    std::optional<std::string> text;
    switch (shape) {
        case NumberShape::date: text = serialDateText(value, date1904, false); break;
        case NumberShape::dateTime: text = serialDateText(value, date1904, true); break;
        case NumberShape::time: text = serialTimeText(value, false); break;
        case NumberShape::elapsedTime: text = serialTimeText(value, true); break;
        case NumberShape::number: break;
    }
    // A number no date can show (a negative one) stays a number.
    return text ? *text : numberCellText(value);
}

}  // namespace

std::int64_t readXlsxWorkbook(TextFile& input, std::string_view sheet, const CellWindow& window, bool looks,
                              SheetTable& table) {
    const ZipPackage package(input);
    const std::string workbookPart = workbookPartOf(package);
    const WorkbookSheet chosen = readWorkbook(package, workbookPart, sheet);
    const WorkbookParts parts = partsOf(package, workbookPart, chosen.relationshipId);

    SharedStrings strings;
    const bool hasStrings = !parts.sharedStrings.empty() && package.has(parts.sharedStrings);
    if (hasStrings) strings.readWhichAreEmpty(package, parts.sharedStrings);
    Worksheet worksheet = readWorksheet(package, parts.sheet, strings, window, looks);

    // Only the strings and styles the kept cells name.
    if (hasStrings)
        strings.readTexts(package, parts.sharedStrings,
                          sortedIndexes(worksheet.cells, WorksheetCell::Kind::sharedString,
                                        [](const WorksheetCell& cell) { return cell.sharedString; }));
    const bool hasStyles = !parts.styles.empty() && package.has(parts.styles);
    CellStyles styles;
    if (hasStyles)
        styles.read(package, parts.styles,
                    sortedIndexes(worksheet.cells, WorksheetCell::Kind::number,
                                  [](const WorksheetCell& cell) { return cell.style; }));
    CellLooks cellLooks;
    if (looks && hasStyles) cellLooks.read(package, parts.styles);

    table.cells().reserve(worksheet.cells.size());
    for (WorksheetCell& cell : worksheet.cells) {
        TableCell entry{cell.row, cell.column, cell.shows, CellAlignment::general, 0, {}};
        switch (cell.kind) {
            case WorksheetCell::Kind::text:
                entry.text = std::move(cell.text);
                entry.cut = cell.cut;
                break;
            case WorksheetCell::Kind::sharedString:
                entry.text = strings.text(cell.sharedString);
                entry.cut = strings.wasCut(cell.sharedString);
                break;
            case WorksheetCell::Kind::number:
                entry.text = numberText(cell.number, styles.shape(cell.style), chosen.date1904);
                break;
        }
        if (looks) {
            const CellLook look = cellLooks.look(cell.style);
            entry.alignment = look.alignment;
            entry.borders = look.borders;
        }
        if (!entry.text.empty() || entry.borders != 0) table.addCell(std::move(entry));
    }
    worksheet.cells = {};
    for (const ColumnCharsRun& run : worksheet.columnChars) table.setColumnChars(run.first, run.last, run.chars);
    if (worksheet.defaultColumnChars) table.setDefaultColumnChars(*worksheet.defaultColumnChars);
    if (looks)
        for (const MergedCells& merge : worksheet.merges) table.addMerge(merge);
    return worksheet.cellsOutside;
}
