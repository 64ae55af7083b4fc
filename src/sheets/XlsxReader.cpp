#include "sheets/XlsxReader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "sheets/CellDates.h"
#include "sheets/CellText.h"
#include "sheets/SheetCells.h"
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

// C5: formula without a saved result; C5, D5 and 7 more: formulas without...
std::string formulasWithoutResultWarning(const Worksheet& worksheet) {
    std::string names;
    for (const std::string& name : worksheet.formulasWithoutResult) names += (names.empty() ? "" : ", ") + name;
    const auto more = worksheet.formulasWithoutResultCount - static_cast<std::int64_t>(worksheet.formulasWithoutResult.size());
    if (more > 0) names += " and " + std::to_string(more) + " more";
    return names + (worksheet.formulasWithoutResultCount == 1 ? ": formula without" : ": formulas without") +
           " a saved result; open and save the workbook in a spreadsheet program first";
}

}  // namespace

SheetReading readXlsxWorkbook(TextFile& input, std::string_view sheet, float columnWidthFactor, CellGrid& grid) {
    const ZipPackage package(input);
    const std::string workbookPart = workbookPartOf(package);
    const WorkbookSheet chosen = readWorkbook(package, workbookPart, sheet);
    const WorkbookParts parts = partsOf(package, workbookPart, chosen.relationshipId);

    SharedStrings strings;
    const bool hasStrings = !parts.sharedStrings.empty() && package.has(parts.sharedStrings);
    if (hasStrings) strings.readWhichAreEmpty(package, parts.sharedStrings);
    const Worksheet worksheet = readWorksheet(package, parts.sheet, strings);

    // Only the strings and styles the grid's cells name.
    if (hasStrings)
        strings.readTexts(package, parts.sharedStrings,
                          sortedIndexes(worksheet.cells, WorksheetCell::Kind::sharedString,
                                        [](const WorksheetCell& cell) { return cell.sharedString; }));
    CellStyles styles;
    if (!parts.styles.empty() && package.has(parts.styles))
        styles.read(package, parts.styles,
                    sortedIndexes(worksheet.cells, WorksheetCell::Kind::number,
                                  [](const WorksheetCell& cell) { return cell.style; }));

    std::vector<SheetCell> cells;
    cells.reserve(worksheet.cells.size());
    for (const WorksheetCell& cell : worksheet.cells) {
        std::string text;
        switch (cell.kind) {
            case WorksheetCell::Kind::text: text = cell.text; break;
            case WorksheetCell::Kind::sharedString: text = strings.text(cell.sharedString); break;
            case WorksheetCell::Kind::number:
                text = numberText(cell.number, styles.shape(cell.style), chosen.date1904);
                break;
        }
        if (!text.empty()) cells.push_back(SheetCell{cell.row, cell.column, std::move(text)});
    }
    ColumnChars columnChars{};
    for (int column = 0; column <= CellGrid::lastGridColumn; ++column)
        columnChars[column] = worksheet.columnChars[column].value_or(worksheet.defaultColumnChars.value_or(0));
    storeSheetCells(cells, columnChars, columnWidthFactor, grid, Location::workbookColumnWidth);
    SheetReading reading{worksheet.cellsOutside, {}};
    if (worksheet.formulasWithoutResultCount > 0)
        reading.warnings.push_back(formulasWithoutResultWarning(worksheet));
    return reading;
}
