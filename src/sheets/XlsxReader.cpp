/*
 * Reads one sheet of an xlsx package into the sheet table. The package's relationships lead to the
 * workbook, and the workbook's to the parts for the sheet, the shared strings and the styles. The
 * sheet is read before the texts and the styles, so that only those its kept cells use need to be
 * fetched. Each cell is then given its text and, when looks are wanted, its alignment and borders;
 * widths, merges and warnings follow.
 */
#include "sheets/XlsxReader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "sheets/CellDates.h"
#include "sheets/CellText.h"
#include "sheets/NumberFormat.h"
#include "sheets/XlsxCellLooks.h"
#include "sheets/XlsxSharedStrings.h"
#include "sheets/XlsxSheet.h"
#include "sheets/XlsxStyles.h"
#include "sheets/XlsxWorkbook.h"
#include "sheets/ZipPackage.h"
#include "table/CellNames.h"

namespace {

// Part names within the package. An empty sharedStrings or styles means that the workbook has no
// such relationship, while partsOf never returns an empty sheet.
struct WorkbookParts {
    std::string sheet;
    std::string sharedStrings;
    std::string styles;
};

// The first officeDocument relationship of the package wins; without one the customary name is
// used.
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
            // The first match is kept, so a second relationship of the same type changes nothing.
            // Targets are resolved against the workbook part, not the package's root.
            if (part.empty()) part = resolvePartName(workbookPart, relationship.target);
        };
        // The sheet is found by its relationship's id and not by its type, since a workbook has
        // one such relationship for each sheet.
        if (relationship.id == sheetId) {
            take(parts.sheet);
        } else if (hasRelationshipType(relationship, "sharedStrings")) {
            take(parts.sharedStrings);
        } else if (hasRelationshipType(relationship, "styles")) {
            take(parts.styles);
        }
    });
    // Without the sheet there is nothing to read, so this raises an error; missing strings or
    // styles do not. The id comes from the file, so the message shows at most 40 characters of it.
    if (parts.sheet.empty())
        raiseError(errorNumber::badFileContent, Location::workbookSheetPart,
                   "no part for the sheet's relationship '" + std::string(sheetId.substr(0, 40)) + "'");
    return parts;
}

// The distinct indexes that cells of one kind use, in rising order: cells with 7, 3 and 7 give 3
// and 7. The order matters to SharedStrings::readTexts, which searches the list by halves and
// takes its last entry as the highest.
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

// A number as stored: %.15G, or a date or time by its format's shape.
std::string storedNumberText(double value, NumberShape shape, bool date1904) {
    // Stays empty for a plain number and for a value that the date or time functions cannot show;
    // both then end as number text.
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

// Numbers as the sheet shows them, and the warnings a sheet earns once: a
// format code the renderer cannot read, and the cells a date format cannot show.
class ShownNumbers {
public:
    // The window places the table's cells in the sheet, where the warnings name them.
    ShownNumbers(const CellStyles& styles, bool date1904, const CellWindow& window)
        : styles_(styles), dates_(date1904 ? DateSystem::from1904 : DateSystem::from1900), window_(window) {}

    // Gives the cell's shown text and notes any problem for addWarnings, so the warnings are
    // complete only after the last cell has passed through here.
    std::string text(const WorksheetCell& cell) {
        ShownValue shown = styles_.numberFormat(cell.style).show(cell.number, dates_);
        switch (shown.problem) {
            case ShownValue::Problem::none: break;
            case ShownValue::Problem::unreadableCode: {
                const std::string code(styles_.formatCode(cell.style));
                // Many cells can share one code, so each unreadable code is kept once, in the
                // order first met.
                if (std::find(unreadableCodes_.begin(), unreadableCodes_.end(), code) == unreadableCodes_.end())
                    unreadableCodes_.push_back(code);
                break;
            }
            case ShownValue::Problem::dateOutOfRange:
                ++undatedCells_;
                // Only the first ten names are kept while the count goes on. The cell's row and
                // column count from 1 within the window: row 1 in a window that starts at sheet
                // row 5 is named as row 5.
                if (undatedNames_.size() < listedCells)
                    undatedNames_.push_back(
                        cellName(window_.firstRow + cell.row - 1, window_.firstColumn + cell.column - 1));
                break;
        }
        return drawingTextOfUtf8(shown.text);
    }

    void addWarnings(std::vector<std::string>& warnings) const {
        for (const std::string& code : unreadableCodes_)
            warnings.push_back("number format '" + code.substr(0, 80) + "' cannot be read; its cells show General");
        if (undatedCells_ == 0) return;
        std::string names;
        for (const std::string& name : undatedNames_) names += (names.empty() ? "" : ", ") + name;
        // With 13 such cells, ten are named and " and 3 more" follows.
        if (undatedCells_ > undatedNames_.size()) names += " and " + std::to_string(undatedCells_ - undatedNames_.size()) + " more";
        warnings.push_back(names + ": no date before 1900 or after 9999; shown as General");
    }

private:
    static constexpr std::size_t listedCells = 10;
    // Held by reference, so the styles must outlive this object.
    const CellStyles& styles_;
    const DateSystem dates_;
    const CellWindow window_;
    std::vector<std::string> unreadableCodes_;
    std::vector<std::string> undatedNames_;
    std::size_t undatedCells_ = 0;
};

// C5: formula without a saved result; C5, D5 and 7 more: formulas without...
std::string formulasWithoutResultWarning(const Worksheet& worksheet) {
    std::string names;
    for (const std::string& name : worksheet.formulasWithoutResult) names += (names.empty() ? "" : ", ") + name;
    // The sheet lists only some of the names but counts them all, so the difference is what the
    // list leaves out. The singular or plural below goes by the full count.
    const auto more = worksheet.formulasWithoutResultCount - static_cast<std::int64_t>(worksheet.formulasWithoutResult.size());
    if (more > 0) names += " and " + std::to_string(more) + " more";
    return names + (worksheet.formulasWithoutResultCount == 1 ? ": formula without" : ": formulas without") +
           " a saved result; open and save the workbook in a spreadsheet program first";
}

}  // namespace

// The order of the steps matters: the sheet decides which strings and styles are read, and both
// must be read before the loop over the cells asks for them.
SourceReading readXlsxWorkbook(TextFile& input, const SourceOptions& options, const CellWindow& window, bool looks,
                               SheetTable& table) {
    const ZipPackage package(input);
    const std::string workbookPart = workbookPartOf(package);
    const WorkbookSheet chosen = readWorkbook(package, workbookPart, options.sheet);
    const WorkbookParts parts = partsOf(package, workbookPart, chosen.relationshipId);

    SharedStrings strings;
    // The relationship may name a part that the package does not contain; it is then treated like
    // a workbook without shared strings.
    const bool hasStrings = !parts.sharedStrings.empty() && package.has(parts.sharedStrings);
    // This first pass must come before readWorksheet, which is handed the strings while their
    // texts are not yet read. It learns only which of them are empty.
    if (hasStrings) strings.readWhichAreEmpty(package, parts.sharedStrings);
    Worksheet worksheet = readWorksheet(package, parts.sheet, strings, window, looks);

    // Only the strings and styles the kept cells name.
    if (hasStrings)
        strings.readTexts(package, parts.sharedStrings,
                          sortedIndexes(worksheet.cells, WorksheetCell::Kind::sharedString,
                                        [](const WorksheetCell& cell) { return cell.sharedString; }));
    // Without a styles part, styles and cellLooks stay as constructed, and every look is then
    // general and without borders.
    const bool hasStyles = !parts.styles.empty() && package.has(parts.styles);
    CellStyles styles;
    CellLooks cellLooks;
    if (hasStyles)
        styles.read(package, parts.styles,
                    sortedIndexes(worksheet.cells, WorksheetCell::Kind::number,
                                  [](const WorksheetCell& cell) { return cell.style; }),
                    looks ? &cellLooks : nullptr);

    ShownNumbers shown(styles, chosen.date1904, window);
    table.cells().reserve(worksheet.cells.size());
    for (WorksheetCell& cell : worksheet.cells) {
        // The kind shown is taken from cell.shows, apart from cell.kind, which only tells where
        // the text comes from.
        TableCell entry{cell.row, cell.column, cell.shows, CellAlignment::general, 0, false, {}};
        switch (cell.kind) {
            case WorksheetCell::Kind::text:
                entry.text = table.keepText(cell.text);
                entry.cut = cell.cut;
                break;
            case WorksheetCell::Kind::sharedString:
                entry.text = table.keepText(strings.text(cell.sharedString));
                entry.cut = strings.wasCut(cell.sharedString);
                break;
            case WorksheetCell::Kind::number:
                // Stored values bypass ShownNumbers, so with that option no warnings about formats
                // or dates arise.
                entry.text = table.keepText(options.storedValues ? storedNumberText(cell.number, styles.shape(cell.style),
                                                                                    chosen.date1904)
                                                                 : shown.text(cell));
                break;
        }
        if (looks) {
            const CellLook look = cellLooks.look(cell.style);
            entry.alignment = look.alignment;
            entry.borders = look.borders;
            // Borders of a second style are added to the cell's own and never take any away: left
            // in one and right in the other give both. Style 0 here adds nothing.
            if (cell.bordersStyle != 0) entry.borders |= cellLooks.look(cell.bordersStyle).borders;
        }
        // A cell without text is still kept when it has a border, or the lines around blank cells
        // would be lost.
        if (!entry.text.empty() || entry.borders != 0) table.addCell(entry);
    }
    worksheet.cells = {};
    for (const ColumnCharsRun& run : worksheet.columnChars) table.setColumnChars(run.first, run.last, run.chars);
    if (worksheet.defaultColumnChars) table.setDefaultColumnChars(*worksheet.defaultColumnChars);
    // Merges, like alignment and borders, are passed on only when looks are wanted.
    if (looks)
        for (const MergedCells& merge : worksheet.merges) table.addMerge(merge);
    SourceReading reading{worksheet.cellsOutside, {}};
    if (worksheet.formulasWithoutResultCount > 0)
        reading.warnings.push_back(formulasWithoutResultWarning(worksheet));
    shown.addWarnings(reading.warnings);
    return reading;
}
