/*
 * Turns the XML events of one worksheet part into a Worksheet in a single pass. readWorksheet
 * hands a SheetHandler to the parser, whose start, text and end calls drive a small state machine:
 * sheetData and row set the position, c opens a cell, v or is collects its raw text, and the
 * closing c makes endCell judge the whole. A cell in the window goes through place, which keeps
 * one entry per position; one outside it is at most counted. Column widths and merged ranges are
 * clipped to the same window. The shared strings need their first pass before this, since endCell
 * asks how many there are and which are empty.
 */
#include "sheets/XlsxSheet.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "listing/CellCounts.h"
#include "sheets/CellDates.h"
#include "sheets/CellText.h"
#include "sheets/SheetColumnWidths.h"
#include "sheets/XlsxWorkbook.h"
#include "sheets/XmlStream.h"
#include "table/CellNames.h"

namespace {

// Rows and columns stop growing here, far beyond any sheet and any grid.
constexpr std::int64_t farOutside = std::int64_t{1} << 40;
// The formula cells without a result named in the warning; the rest are counted.
constexpr std::size_t formulasNamed = 5;

struct CellReference {
    std::int64_t row;
    std::int64_t column;
};

// Takes digits alone: a sign, a space, a point or an empty text gives nullopt. The value is cut to
// farOutside after each digit, so digits of any length cannot overflow: at most 2^40 * 10 + 9 is
// formed before the cut.
std::optional<std::int64_t> wholeNumber(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = std::min(value * 10 + (c - '0'), farOutside);
    }
    return value;
}

// Rows and columns count from 1, so 0 is refused along with text that is no number.
std::optional<std::int64_t> positiveNumber(std::string_view digits) {
    const std::optional<std::int64_t> value = wholeNumber(digits);
    if (!value || *value < 1) return std::nullopt;
    return value;
}

// B12, XFD1048576.
std::optional<CellReference> cellReference(std::string_view text) {
    std::size_t letters = 0;
    std::int64_t column = 0;
    // The letters are digits of base 26 that run from 1 to 26, with no zero: A is 1, Z is 26, AA
    // is 1 * 26 + 1 = 27 and XFD is (24 * 26 + 6) * 26 + 4 = 16384. Small letters do not count, so
    // b12 is refused.
    for (; letters < text.size() && text[letters] >= 'A' && text[letters] <= 'Z'; ++letters)
        column = std::min(column * 26 + (text[letters] - 'A' + 1), farOutside);
    if (letters == 0) return std::nullopt;
    // All that follows the letters must be a row number: B$2, B12:C3 and B0 fail here.
    const std::optional<std::int64_t> row = positiveNumber(text.substr(letters));
    if (!row) return std::nullopt;
    return CellReference{*row, column};
}

// Never returns, so the code after a check can rely on it, as endCell does when it dereferences
// the index, date or number just tested.
[[noreturn]] void raiseCellError(Location location, const CellReference& cell, std::string_view what) {
    raiseError(errorNumber::badFileContent, location,
               "cell " + cellName(cell.row, cell.column) + ": " + std::string(what));
}

// Holds the strings and the window by reference, so both must outlive the parse. Flags stand in
// for a stack of open elements, and the fields of the current cell mean something only from
// startCell to endCell.
struct SheetHandler {
    SheetHandler(const SharedStrings& sharedStrings, const CellWindow& cellWindow, bool keepStyledCells)
        : strings(sharedStrings), window(cellWindow), keepStyled(keepStyledCells) {}

    const SharedStrings& strings;
    const CellWindow& window;
    const bool keepStyled;
    Worksheet sheet;
    // Where each position's cell stands in sheet.cells: a position given again
    // keeps its last value. A sheet gives its cells in order, each past the
    // last, and needs none of it: it is made at the first cell out of order.
    std::unordered_map<std::uint64_t, std::size_t> cellAt;
    // The key of the last cell appended while the cells came in order; no longer kept up once
    // cellAt is filled.
    std::uint64_t lastKey = 0;

    bool inSheetData = false;
    // The number of the row being read, 0 before the first one.
    std::int64_t row = 0;
    std::int64_t lastColumn = 0;

    // The cell being read.
    bool inCell = false;
    // Counted from 1 as in the sheet, not in the table; endCell converts it.
    CellReference cell{0, 0};
    std::string type;
    std::uint32_t style = 0;
    bool inValue = false;
    bool hasFormula = false;
    std::string value;
    bool inInline = false;
    int phoneticDepth = 0;
    bool inInlineText = false;
    bool inlineHasText = false;
    std::string inlineText;

    void start(const XmlName& name, const XmlAttributes& attributes) {
        // While a cell is open only its own children are looked at, so a row or another c inside
        // it is passed over.
        if (inCell) {
            if (isSheetMl(name, "v")) {
                inValue = true;
            } else if (isSheetMl(name, "f")) {
                hasFormula = true;
            } else if (isSheetMl(name, "is")) {
                inInline = true;
            } else if (inInline && isSheetMl(name, "rPh")) {
                // The t elements of a phonetic run must not join the cell's text; a depth rather
                // than a flag keeps them out until the outermost run has closed.
                ++phoneticDepth;
            } else if (inInline && phoneticDepth == 0 && isSheetMl(name, "t")) {
                inInlineText = true;
            }
        } else if (isSheetMl(name, "sheetData")) {
            inSheetData = true;
        } else if (inSheetData && isSheetMl(name, "row")) {
            startRow(attributes);
        } else if (inSheetData && isSheetMl(name, "c")) {
            startCell(attributes);
        } else if (isSheetMl(name, "mergeCell")) {
            readMerge(attributes);
        } else if (isSheetMl(name, "col")) {
            readColumns(attributes);
        } else if (isSheetMl(name, "sheetFormatPr")) {
            if (const auto width = attributes.find({}, "defaultColWidth"))
                sheet.defaultColumnChars = workbookColumnChars(*width);
        }
    }

    void end(const XmlName& name) {
        if (inCell) {
            if (isSheetMl(name, "c")) {
                // The cell is judged only at its end, when value, inline text and formula have all
                // been seen, so the order of f and v makes no difference.
                endCell();
            } else if (isSheetMl(name, "v")) {
                inValue = false;
            } else if (isSheetMl(name, "is")) {
                inInline = false;
            } else if (inInline && isSheetMl(name, "rPh")) {
                --phoneticDepth;
            } else if (isSheetMl(name, "t")) {
                inInlineText = false;
            }
        } else if (isSheetMl(name, "sheetData")) {
            inSheetData = false;
        }
    }

    // Text may come in pieces, so each is appended. An empty piece does not set inlineHasText,
    // which leaves an inline string with an empty t a cell without a value. The text of a formula
    // meets neither test and is dropped.
    void text(std::string_view piece) {
        if (inValue) {
            appendRawText(value, piece);
        } else if (inInlineText && phoneticDepth == 0 && !piece.empty()) {
            inlineHasText = true;
            appendRawText(inlineText, piece);
        }
    }

    void startRow(const XmlAttributes& attributes) {
        // The number is optional: a row without one follows the row before, so 5, none, none are
        // rows 5, 6 and 7. One that is given but is not a whole number from 1 up ends the read.
        if (const auto number = attributes.find({}, "r")) {
            const std::optional<std::int64_t> read = positiveNumber(*number);
            if (!read)
                raiseError(errorNumber::badFileContent, Location::workbookRowNumber,
                           "row number '" + std::string(number->substr(0, 40)) + "' is not a row");
            row = *read;
        } else {
            row = std::min(row + 1, farOutside);
        }
        lastColumn = 0;
    }

    void startCell(const XmlAttributes& attributes) {
        // A cell's own reference decides its place, whatever the number of the row around it.
        if (const auto reference = attributes.find({}, "r")) {
            const std::optional<CellReference> read = cellReference(*reference);
            if (!read)
                raiseError(errorNumber::badFileContent, Location::workbookCellReference,
                           "cell reference '" + std::string(reference->substr(0, 40)) + "' is not a cell");
            cell = *read;
        } else {
            // Without a reference the cell stands right of the one before it; when no row has been
            // seen yet it counts as being in row 1.
            cell = {row == 0 ? 1 : row, std::min(lastColumn + 1, farOutside)};
        }
        // Set from given references too: after C4, a cell without one lands in column D.
        lastColumn = cell.column;
        type = attributes.find({}, "t").value_or("n");
        style = 0;
        // A style that is not a number, or beyond any workbook's, shows numbers as numbers.
        if (const auto styleIndex = attributes.find({}, "s")) {
            const std::optional<std::int64_t> read = wholeNumber(*styleIndex);
            // wholeNumber has already cut long digits to 2^40, so this one comparison catches
            // every value too large before the cast narrows it.
            style = read && *read <= INT32_MAX ? static_cast<std::uint32_t>(*read) : 0;
        }
        inCell = true;
        // All that the cell before left is cleared here rather than in endCell, which has several
        // early returns.
        inValue = hasFormula = inInline = inInlineText = inlineHasText = false;
        phoneticDepth = 0;
        value.clear();
        inlineText.clear();
    }

    // Sorts the cell by its type. Shared string indexes, booleans and unknown types are checked
    // wherever the cell stands; dates and numbers are read only for the grid, where their value is
    // used.
    void endCell() {
        inCell = false;
        const bool inGrid = window.holds(cell.row, cell.column);
        WorksheetCell entry;
        // The window converts only positions it holds; the zeros of a cell outside are never used,
        // as such an entry is not placed.
        entry.row = inGrid ? window.tableRow(cell.row) : 0;
        entry.column = inGrid ? window.tableColumn(cell.column) : 0;
        entry.style = style;
        if (type == "inlineStr") {
            // Inline strings must be handled before the test for an empty value: their text is in
            // inlineText, and value is normally empty for them.
            if (!inlineHasText) return keepStyledOnly(std::move(entry), inGrid);
            if (inGrid) entry.text = drawingTextOfWorkbookString(inlineText, &entry.cut);
        } else if (value.empty()) {
            // Noted for cells outside the window as well.
            if (hasFormula) noteFormulaWithoutResult();
            return keepStyledOnly(std::move(entry), inGrid);  // no value, or a formula without its result
        } else if (type == "s") {
            const std::optional<std::int64_t> index = wholeNumber(value);
            // Indexes count from 0, so three strings allow 0 to 2. This must come before isEmpty,
            // which reads its bit without a range check.
            if (!index || static_cast<std::uint64_t>(*index) >= strings.count())
                raiseCellError(Location::workbookSharedString, cell, "no shared string '" + value.substr(0, 40) + "'");
            if (strings.isEmpty(static_cast<std::uint64_t>(*index))) return keepStyledOnly(std::move(entry), inGrid);
            entry.kind = WorksheetCell::Kind::sharedString;
            entry.sharedString = static_cast<std::uint32_t>(*index);
        } else if (type == "str" || type == "e") {
            if (type == "e") entry.shows = CellKind::error;
            if (inGrid) entry.text = drawingTextOfWorkbookString(value, &entry.cut);
        } else if (type == "b") {
            if (value != "0" && value != "1" && value != "true" && value != "false")
                raiseCellError(Location::workbookCellValue, cell, "'" + value.substr(0, 40) + "' is not a boolean");
            entry.text = value == "1" || value == "true" ? "TRUE" : "FALSE";
            entry.shows = CellKind::boolean;
        } else if (type == "d") {
            if (inGrid) {
                const std::optional<std::string> date = isoDateText(value);
                if (!date)
                    raiseCellError(Location::workbookCellValue, cell, "'" + value.substr(0, 40) + "' is not a date");
                entry.text = *date;
                // The kind stays text because the date is already written out; only the way it
                // shows is that of a number.
                entry.shows = CellKind::number;
            }
        } else if (type == "n") {
            if (inGrid) {
                const std::optional<double> number = cellNumber(value);
                // A value of rawTextLimit characters or more is refused even if it reads as a
                // number.
                if (!number || value.size() >= rawTextLimit)
                    raiseCellError(Location::workbookCellValue, cell, "'" + value.substr(0, 40) + "' is not a number");
                entry.kind = WorksheetCell::Kind::number;
                entry.number = *number;
                entry.shows = CellKind::number;
            }
        } else {
            raiseCellError(Location::workbookCellValue, cell, "unknown cell type '" + type.substr(0, 40) + "'");
        }
        if (inGrid) {
            place(std::move(entry));
        } else if (window.inRange(cell.row, cell.column)) {
            // Only cells with a value get this far, so empty or merely styled ones do not add to
            // the count.
            ++sheet.cellsOutside;
        }
    }

    // A cell without a value still carries its style's borders.
    void keepStyledOnly(WorksheetCell entry, bool inGrid) {
        // Passing false keeps this entry from replacing a value already at its place.
        if (keepStyled && inGrid && style != 0) place(std::move(entry), false);
    }

    // The row fills the high 32 bits and the column the low ones, so comparing keys compares rows
    // first: row 2, column 0 is above row 1, column 500.
    static std::uint64_t keyOf(const WorksheetCell& cell) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(cell.row)) << 32 |
               static_cast<std::uint32_t>(cell.column);
    }

    // Of several cells at one place the last stays; a later one without a
    // value keeps the value before it and adds its style's borders.
    void place(WorksheetCell entry, bool valued = true) {
        const std::uint64_t key = keyOf(entry);
        // While each key is above the last, the place is sure to be new and no lookup is needed.
        // An empty cellAt means that the order has held so far; once filled, it is used for every
        // later cell.
        if (cellAt.empty() && (sheet.cells.empty() || key > lastKey)) {
            lastKey = key;
            sheet.cells.push_back(std::move(entry));
            sheet.cells.back().valued = valued;
            return;
        }
        if (cellAt.empty()) {
            // The first cell not past the last, a repeat included, indexes all those before it.
            // There is at least one by now, so the map does not stay empty and this runs once.
            cellAt.reserve(sheet.cells.size() + 1);
            for (std::size_t at = 0; at < sheet.cells.size(); ++at) cellAt.emplace(keyOf(sheet.cells[at]), at);
        }
        // Either records where the entry is about to be pushed, so the size must be taken before
        // push_back, or leaves the map alone and gives the place of the earlier cell.
        const auto [at, added] = cellAt.emplace(key, sheet.cells.size());
        if (added) {
            sheet.cells.push_back(std::move(entry));
            sheet.cells.back().valued = valued;
        } else if (!valued && sheet.cells[at->second].valued) {
            // With 7 in B2 and then a B2 of style 4 without a value, the 7 and its own style stay
            // and bordersStyle becomes 4.
            sheet.cells[at->second].bordersStyle = entry.style;
        } else {
            // The whole entry is replaced, a bordersStyle joined earlier included.
            sheet.cells[at->second] = std::move(entry);
            sheet.cells[at->second].valued = valued;
        }
    }

    void noteFormulaWithoutResult() {
        // Names stop after the first five while the count goes on.
        if (sheet.formulasWithoutResult.size() < formulasNamed)
            sheet.formulasWithoutResult.push_back(cellName(cell.row, cell.column));
        sheet.formulasWithoutResultCount = addCounts(sheet.formulasWithoutResultCount, 1);
    }

    void readColumns(const XmlAttributes& attributes) {
        const std::optional<std::int64_t> first = positiveNumber(attributes.find({}, "min").value_or(""));
        const std::optional<std::int64_t> last = positiveNumber(attributes.find({}, "max").value_or(""));
        const auto width = attributes.find({}, "width");
        // A col that lacks one of these or has an unreadable one is passed over; unlike a bad cell
        // it does not end the read.
        if (!first || !last || !width) return;
        const std::optional<int> chars = workbookColumnChars(*width);
        if (!chars) return;
        const std::int64_t from = std::max(*first, window.firstColumn);
        // The end is held by the window's last column and by its number of columns; the first
        // counts itself, so 8 columns from 3 end at 10. A col of 2 to 16384 then gives sheet
        // columns 3 to 10.
        const std::int64_t to = std::min({*last, window.lastColumn, window.firstColumn + window.columns - 1});
        if (from <= to) sheet.columnChars.push_back({window.tableColumn(from), window.tableColumn(to), *chars});
    }

    // A1:C2; a range beyond the window is cut at its edges, one wholly outside is dropped.
    void readMerge(const XmlAttributes& attributes) {
        const std::string_view reference = attributes.find({}, "ref").value_or("");
        const std::size_t colon = reference.find(':');
        if (colon == std::string_view::npos) return;
        const std::optional<CellReference> first = cellReference(reference.substr(0, colon));
        const std::optional<CellReference> last = cellReference(reference.substr(colon + 1));
        if (!first || !last) return;
        const std::int64_t firstRow = std::max(first->row, window.firstRow);
        const std::int64_t firstColumn = std::max(first->column, window.firstColumn);
        const std::int64_t lastRow = std::min({last->row, window.lastRow, window.firstRow + window.rows - 1});
        const std::int64_t lastColumn =
            std::min({last->column, window.lastColumn, window.firstColumn + window.columns - 1});
        // After the cut, a range wholly outside has its first past its last. A range written
        // backwards, such as C2:A1, is dropped by the same test.
        if (firstRow > lastRow || firstColumn > lastColumn) return;
        sheet.merges.push_back(MergedCells{window.tableRow(firstRow), window.tableColumn(firstColumn),
                                           window.tableRow(lastRow), window.tableColumn(lastColumn)});
    }
};

}  // namespace

Worksheet readWorksheet(const ZipPackage& package, std::string_view part, const SharedStrings& strings,
                        const CellWindow& window, bool keepStyledCells) {
    SheetHandler handler(strings, window, keepStyledCells);
    parseXmlPart(package, part, handler);
    // A member of a local is not moved by a plain return, so without std::move every cell would be
    // copied.
    return std::move(handler.sheet);
}
