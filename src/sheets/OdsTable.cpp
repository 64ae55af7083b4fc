/*
 * Reads one table of content.xml into a SheetTable in a single pass over the XML events. Styles
 * are followed on the way, so that those declared ahead of the table are known when its cells need
 * them. A cell's attributes and paragraphs are collected until it ends; it is then turned into
 * text and copied into the row's list for the columns the window holds. When the row ends, that
 * list is written out for each held repetition of the row. Cells with a value that lie in the
 * window's range but are not held are counted and returned.
 */
#include "sheets/OdsTable.h"

#include <algorithm>
#include <map>
#include <optional>

#include "listing/CellCounts.h"
#include "sheets/CellDates.h"
#include "sheets/CellText.h"
#include "sheets/NumberFormat.h"
#include "sheets/XmlStream.h"
#include "table/CellNames.h"

namespace {

constexpr std::string_view contentPart = "content.xml";

// Makes an owned copy, as the value is looked at only when the cell ends, after the events of its
// content. Cutting it at rawTextLimit bounds what one attribute can take.
std::optional<std::string> copyOf(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    return std::string(text->substr(0, rawTextLimit));
}

// What a cell holds, as its attributes and paragraphs give it.
struct CellContents {
    std::int64_t repeat = 1;
    std::string valueType;
    bool error = false;  // an error result such as #DIV/0!, its text in the paragraphs
    std::optional<std::string> value;
    std::optional<std::string> dateValue;
    std::optional<std::string> timeValue;
    std::optional<std::string> booleanValue;
    std::optional<std::string> stringValue;
    std::string paragraphs;  // raw text, the paragraphs joined by line breaks
    // Tells a cell saved with an empty paragraph from one saved with none: the first is shown
    // blank, the second may be shown through its value.
    int paragraphCount = 0;
    std::string style;
    std::int64_t columnsSpanned = 1;
    std::int64_t rowsSpanned = 1;
};

// Tracks its place by element depth: a depth field holds the level of the open element of its
// kind, or -1 when none is open. The request, the window and the table are held by reference and
// must outlive the parse.
struct TableHandler {
    TableHandler(const OdsTableRequest& tableRequest, const std::set<std::string, std::less<>>& wantedStyles,
                 ColumnStyleChars& chars, SheetTable& sheetTable)
        : request(tableRequest), wantedPlace(tableRequest.tablePlace), window(tableRequest.window),
          styles(wantedStyles, chars), table(sheetTable) {}

    const OdsTableRequest& request;
    const std::int64_t wantedPlace;
    const CellWindow& window;
    ColumnStyleReader styles;
    SheetTable& table;
    std::int64_t cellsOutside = 0;
    std::map<std::string, NumberFormat, std::less<>> formats;  // by code, each read once

    int depth = 0;
    int spreadsheetDepth = -1;
    // Starts at -1 so that the first table gets place 0, the numbering wantedPlace uses.
    std::int64_t tablePlace = -1;
    int tableDepth = -1;  // the wanted table's, while it is open
    bool finished = false;

    bool inRow = false;
    std::int64_t row = 1;
    std::int64_t rowRepeat = 1;
    std::int64_t column = 1;
    std::vector<TableCell> rowCells;  // the row's cells the window holds, when the row is in it
    std::string rowDefaultStyle;
    // Both count cells with a value in one repetition of the row: those in columns the window
    // holds, and those in its range but not held. endRow multiplies them out.
    std::int64_t gridColumnCells = 0;
    std::int64_t outsideColumnCells = 0;

    int cellDepth = -1;
    int paragraphDepth = -1;
    CellContents cell;

    bool done() const { return finished; }

    void start(const XmlName& name, const XmlAttributes& attributes) {
        // Raised before anything else here and lowered last in end, so an element sees the same
        // depth when it opens and when it closes.
        ++depth;
        styles.start(name, attributes);
        if (request.looks) request.looks->start(name, attributes);
        // Number styles are followed until the wanted table opens. An ods content part puts its
        // automatic styles ahead of its tables, so they are complete by the first cell.
        if (request.numberStyles && tableDepth < 0) request.numberStyles->start(name, attributes);
        // Tested first, so that rows and cells of a table nested in a cell are not taken for those
        // of the sheet.
        if (cellDepth >= 0) {
            startInCell(name, attributes);
        } else if (name.is(odf::office, "spreadsheet")) {
            spreadsheetDepth = depth;
        } else if (name.is(odf::table, "table") && depth == spreadsheetDepth + 1) {
            // Only direct children of the spreadsheet element are counted, which keeps nested
            // tables from shifting the places.
            if (++tablePlace == wantedPlace) tableDepth = depth;
        } else if (tableDepth >= 0) {
            // The row's depth is not tested, so rows inside header or group elements are read like
            // the others.
            if (name.is(odf::table, "table-row")) {
                startRow(attributes);
            } else if (inRow && (name.is(odf::table, "table-cell") || name.is(odf::table, "covered-table-cell"))) {
                // Covered cells go the same way as ordinary ones; without them the columns after a
                // merged range would shift to the left.
                startCell(attributes);
            }
        }
    }

    void end(const XmlName& name) {
        styles.end(name);
        if (request.looks) request.looks->end(name);
        if (request.numberStyles && tableDepth < 0) request.numberStyles->end(name);
        if (cellDepth >= 0) {
            // While a cell is open, only its own end or that of its paragraph matters. A row or
            // table ending at another depth inside it changes nothing.
            if (depth == cellDepth) {
                endCell();
            } else if (depth == paragraphDepth) {
                paragraphDepth = -1;
            }
        } else if (depth == tableDepth) {
            tableDepth = -1;
            finished = true;
        } else if (tableDepth >= 0 && inRow && name.is(odf::table, "table-row")) {
            endRow();
        }
        --depth;
    }

    // Blanks stand as written, as LibreOffice reads and writes them (not collapsed).
    void text(std::string_view piece) {
        if (paragraphDepth >= 0) appendRawText(cell.paragraphs, piece);
        if (request.numberStyles && tableDepth < 0) request.numberStyles->text(piece);
    }

    void startInCell(const XmlName& name, const XmlAttributes& attributes) {
        // Paragraphs must be direct children of the cell. Those of a comment lie deeper, inside
        // its annotation element, and so stay out of the cell's text.
        if (depth == cellDepth + 1 && (name.is(odf::text, "p") || name.is(odf::text, "h"))) {
            if (cell.paragraphCount++ > 0) appendRawText(cell.paragraphs, "\n");
            paragraphDepth = depth;
        } else if (paragraphDepth >= 0) {
            if (name.is(odf::text, "s")) {
                // The count is capped before the string is built, so a huge text:c cannot claim
                // that much memory. An absent count gives one blank.
                const std::int64_t count =
                    std::min<std::int64_t>(odfRepeatCount(attributes.find(odf::text, "c")), rawTextLimit);
                appendRawText(cell.paragraphs, std::string(static_cast<std::size_t>(count), ' '));
            } else if (name.is(odf::text, "tab")) {
                appendRawText(cell.paragraphs, "\t");
            } else if (name.is(odf::text, "line-break")) {
                appendRawText(cell.paragraphs, "\n");
            }
        }
    }

    void startRow(const XmlAttributes& attributes) {
        inRow = true;
        rowRepeat = odfRepeatCount(attributes.find(odf::table, "number-rows-repeated"));
        rowDefaultStyle = attributes.find(odf::table, "default-cell-style-name").value_or("").substr(0, 1024);
        column = 1;
        rowCells.clear();
        gridColumnCells = 0;
        outsideColumnCells = 0;
    }

    // Writes the finished row once for each repetition the window holds and counts the rest
    // without looping. With 3 rows held of 5 in range, 4 held cells and 2 outside per row, the
    // loop adds 3 * 2 and the remaining rows add 2 * 6, which makes 18 cells outside.
    void endRow() {
        inRow = false;
        const std::int64_t heldRows = window.rowsHeld(row, rowRepeat);
        const std::int64_t rangeRows = window.rowsInRange(row, rowRepeat);
        // A repeated row may begin above the window, so the held rows are numbered from the later
        // of the two starts.
        const std::int64_t firstHeld = std::max(row, window.firstRow);
        for (std::int64_t i = 0; i < heldRows; ++i) {
            for (const TableCell& entry : rowCells) {
                TableCell cell = entry;
                cell.row = window.tableRow(firstHeld + i);
                table.addCell(cell);
            }
            cellsOutside = addCounts(cellsOutside, outsideColumnCells);
        }
        cellsOutside = addCounts(
            cellsOutside, multiplyCounts(rangeRows - heldRows, addCounts(gridColumnCells, outsideColumnCells)));
        // The cap keeps the row number bounded through any run of large repeat counts.
        row = std::min(addCounts(row, rowRepeat), odfFarOutside);
    }

    void startCell(const XmlAttributes& attributes) {
        cellDepth = depth;
        paragraphDepth = -1;
        // Clears what the previous cell left, above all its paragraphs and their count, which are
        // built up by appending.
        cell = CellContents{};
        cell.repeat = odfRepeatCount(attributes.find(odf::table, "number-columns-repeated"));
        cell.valueType = attributes.find(odf::office, "value-type").value_or("");
        cell.error = attributes.find(odf::calcext, "value-type") == std::optional<std::string_view>("error");
        cell.value = copyOf(attributes.find(odf::office, "value"));
        cell.dateValue = copyOf(attributes.find(odf::office, "date-value"));
        cell.timeValue = copyOf(attributes.find(odf::office, "time-value"));
        cell.booleanValue = copyOf(attributes.find(odf::office, "boolean-value"));
        cell.stringValue = copyOf(attributes.find(odf::office, "string-value"));
        cell.style = attributes.find(odf::table, "style-name").value_or("").substr(0, 1024);
        cell.columnsSpanned = odfRepeatCount(attributes.find(odf::table, "number-columns-spanned"));
        cell.rowsSpanned = odfRepeatCount(attributes.find(odf::table, "number-rows-spanned"));
    }

    // Names the cell by its current row and column, the first of its repetitions, and quotes at
    // most 40 bytes of the value.
    [[noreturn]] void raiseValueError(std::string_view value, std::string_view what) const {
        raiseError(errorNumber::badFileContent, Location::odsCellValue,
                   "cell " + cellName(row, column) + ": '" + std::string(value.substr(0, 40)) + "' is not " +
                       std::string(what));
    }

    // A value that its producer saved no text of, through the number style of
    // the cell's style; nothing when the style has none.
    std::optional<std::string> formattedValue() {
        // Saved text takes precedence over formatting, and a request for stored values turns
        // formatting off.
        if (request.storedValues || !request.numberStyles || cell.paragraphCount > 0) return std::nullopt;
        const std::string_view style = styleOfCell();
        if (style.empty()) return std::nullopt;
        std::optional<double> value;
        const std::string_view type = cell.valueType;
        if ((type == "float" || type == "percentage" || type == "currency") && cell.value) {
            value = cellNumber(*cell.value);
        } else if (type == "date" && cell.dateValue) {
            value = serialOfIsoDate(*cell.dateValue);
        } else if (type == "time" && cell.timeValue) {
            value = daysOfIsoDuration(*cell.timeValue);
        }
        // A type without a branch above, such as boolean, or a value that cannot be read ends
        // here. rawValue then goes on with its own conversion, which raises the error for a bad
        // value.
        if (!value) return std::nullopt;
        const std::optional<std::string> code = request.numberStyles->codeOfCellStyle(style);
        if (!code) return std::nullopt;
        auto format = formats.find(*code);
        // Cells often share a code, so the parsed format is kept by code and used again.
        if (format == formats.end()) format = formats.emplace(*code, NumberFormat(*code)).first;
        ShownValue shown = format->second.show(*value, DateSystem::from1900);
        // A value the format cannot show gives nothing, and the cell falls back to its plain text.
        if (shown.problem != ShownValue::Problem::none) return std::nullopt;
        return shown.text;
    }

    // The cell's raw text by its type; nothing when the cell has no value.
    // Values are checked and converted only when the text is needed.
    std::optional<std::string> rawValue(bool needed) {
        const std::string_view type = cell.valueType;
        const auto converted = [&](const std::optional<std::string>& attribute, auto convert,
                                   std::string_view what) -> std::optional<std::string> {
            // The text the producer saved beside the value is what the sheet shows.
            if (!request.storedValues && cell.paragraphCount > 0)
                return cell.paragraphs.empty() ? std::nullopt : std::optional(cell.paragraphs);
            // Without the attribute for its type, the cell falls back to its paragraphs, even when
            // stored values are asked for.
            if (!attribute) return cell.paragraphs.empty() ? std::nullopt : std::optional(cell.paragraphs);
            if (!needed) return "";
            const std::optional<std::string> text = convert(*attribute);
            if (!text) raiseValueError(*attribute, what);
            return text;
        };
        if (cell.error) return cell.paragraphs.empty() ? std::nullopt : std::optional(cell.paragraphs);
        // Must come before the conversions below, which would give the plain number or date and
        // leave the number style unused.
        if (needed)
            if (std::optional<std::string> formatted = formattedValue()) return formatted;
        if (type == "float" || type == "percentage" || type == "currency")
            return converted(
                cell.value,
                [](const std::string& value) -> std::optional<std::string> {
                    const std::optional<double> number = cellNumber(value);
                    if (!number) return std::nullopt;
                    return numberCellText(*number);
                },
                "a number");
        if (type == "date") return converted(cell.dateValue, isoDateText, "a date");
        if (type == "time") return converted(cell.timeValue, isoDurationText, "a time");
        if (type == "boolean")
            return converted(
                cell.booleanValue,
                [](const std::string& value) -> std::optional<std::string> {
                    if (value == "true" || value == "1") return "TRUE";
                    if (value == "false" || value == "0") return "FALSE";
                    return std::nullopt;
                },
                "a boolean");
        // A string-value attribute goes before the paragraphs, and an empty one means the cell has
        // no value.
        if (type == "string" && cell.stringValue) return cell.stringValue->empty() ? std::nullopt : cell.stringValue;
        return cell.paragraphs.empty() ? std::nullopt : std::optional(cell.paragraphs);
    }

    // Dates and times count as numbers, while a missing or unknown type counts as text.
    CellKind kind() const {
        if (cell.error) return CellKind::error;
        const std::string_view type = cell.valueType;
        if (type == "float" || type == "percentage" || type == "currency" || type == "date" || type == "time")
            return CellKind::number;
        return type == "boolean" ? CellKind::boolean : CellKind::text;
    }

    // The cell's own style, else its column's default, else its row's.
    std::string_view styleOfCell() const {
        if (!cell.style.empty()) return cell.style;
        for (const DefaultCellStyleRun& run : request.defaultCellStyles)
            if (column >= run.first && column <= run.last) return run.style;
        return rowDefaultStyle;
    }

    // Clips the merged range to the window before adding it. A cell in row 2 spanning 3 rows ends
    // in row 4; if the window starts at row 3, rows 3 to 4 are merged. A range clipped down to a
    // single cell is dropped.
    void addMerge() {
        const std::int64_t firstRow = std::max(row, window.firstRow);
        const std::int64_t firstColumn = std::max(column, window.firstColumn);
        const std::int64_t lastRow = std::min({addCounts(row, cell.rowsSpanned) - 1, window.lastRow,
                                               window.firstRow + window.rows - 1});
        const std::int64_t lastColumn = std::min({addCounts(column, cell.columnsSpanned) - 1, window.lastColumn,
                                                  window.firstColumn + window.columns - 1});
        if (lastRow >= firstRow && lastColumn >= firstColumn && (lastRow > firstRow || lastColumn > firstColumn))
            table.addMerge(MergedCells{window.tableRow(firstRow), window.tableColumn(firstColumn),
                                       window.tableRow(lastRow), window.tableColumn(lastColumn)});
    }

    // Settles the cell once its content is complete. Whether the window holds any of it is worked
    // out first, since that decides if the value is converted and if looks are read.
    void endCell() {
        cellDepth = -1;
        paragraphDepth = -1;
        const std::int64_t heldColumns = window.columnsHeld(column, cell.repeat);
        const bool held = heldColumns > 0 && window.rowsHeld(row, rowRepeat) > 0;
        const std::optional<std::string> raw = rawValue(held);
        TableCell entry{0, 0, kind(), CellAlignment::general, 0, false, {}};
        if (request.looks && held) {
            const std::string_view style = styleOfCell();
            entry.alignment = request.looks->alignment(style);
            entry.borders = request.looks->borders(style);
            if (cell.columnsSpanned > 1 || cell.rowsSpanned > 1) addMerge();
        }
        // Cells without a value are left out of both counts, so long runs of blank cells do not
        // show up as cells outside.
        if (raw) {
            gridColumnCells = addCounts(gridColumnCells, heldColumns);
            outsideColumnCells = addCounts(outsideColumnCells, window.columnsInRange(column, cell.repeat) - heldColumns);
            if (held) entry.text = table.keepText(drawingTextOfUtf8(*raw, &entry.cut));
        }
        // A cell without text is still kept when it has borders to draw. Alignment alone does not
        // keep it.
        if (held && (!entry.text.empty() || entry.borders != 0)) {
            const std::int64_t firstHeld = std::max(column, window.firstColumn);
            // The loop runs over the held columns and not over the repeat count, so its length is
            // bounded by the window.
            for (std::int64_t i = 0; i < heldColumns; ++i) {
                entry.column = window.tableColumn(firstHeld + i);
                rowCells.push_back(entry);
            }
        }
        // Moves past all repetitions, held or not: from column 3, a repeat of 1000 leads to column
        // 1003.
        column = std::min(addCounts(column, cell.repeat), odfFarOutside);
    }
};

}  // namespace

// Fills the table and also, through the same pass, the column widths in chars and the looks and
// number styles of the request. The caller should use the widths only after this returns, as the
// part's own styles may replace common ones.
std::int64_t readOdsTable(const ZipPackage& package, const OdsTableRequest& request,
                          const std::set<std::string, std::less<>>& wantedStyles, ColumnStyleChars& chars,
                          SheetTable& table) {
    TableHandler handler(request, wantedStyles, chars, table);
    parseXmlPart(package, contentPart, handler);
    return handler.cellsOutside;
}
