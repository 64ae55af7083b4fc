#include "sheets/OdsTable.h"

#include <algorithm>
#include <map>
#include <optional>

#include "sheets/CellDates.h"
#include "sheets/CellText.h"
#include "sheets/NumberFormat.h"
#include "sheets/XmlStream.h"

namespace {

constexpr std::string_view contentPart = "content.xml";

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
    int paragraphCount = 0;
    std::string style;  // table:style-name
};

struct TableHandler {
    TableHandler(std::int64_t place, const std::set<std::string, std::less<>>& wantedStyles, ColumnStyleChars& chars,
                 OdsNumberStyles& numberStyles, bool storedValues)
        : wantedPlace(place), storedValues(storedValues), styles(wantedStyles, chars), numberStyles(numberStyles) {}

    const std::int64_t wantedPlace;
    const bool storedValues;
    ColumnStyleReader styles;
    OdsNumberStyles& numberStyles;
    std::map<std::string, NumberFormat, std::less<>> formats;  // by code, each read once
    OdsTable result;

    int depth = 0;
    int spreadsheetDepth = -1;
    std::int64_t tablePlace = -1;
    int tableDepth = -1;  // the wanted table's, while it is open
    bool finished = false;

    bool inRow = false;
    std::int64_t row = 1;
    std::int64_t rowRepeat = 1;
    std::int64_t column = 1;
    std::vector<SheetCell> rowCells;  // the row's cells the grid holds, when the row is in it
    std::int64_t gridColumnCells = 0;
    std::int64_t outsideColumnCells = 0;

    int cellDepth = -1;
    int paragraphDepth = -1;
    CellContents cell;

    bool done() const { return finished; }

    void start(const XmlName& name, const XmlAttributes& attributes) {
        ++depth;
        styles.start(name, attributes);
        if (tableDepth < 0) numberStyles.start(name, attributes);
        if (cellDepth >= 0) {
            startInCell(name, attributes);
        } else if (name.is(odf::office, "spreadsheet")) {
            spreadsheetDepth = depth;
        } else if (name.is(odf::table, "table") && depth == spreadsheetDepth + 1) {
            if (++tablePlace == wantedPlace) tableDepth = depth;
        } else if (tableDepth >= 0) {
            if (name.is(odf::table, "table-row")) {
                startRow(attributes);
            } else if (inRow && (name.is(odf::table, "table-cell") || name.is(odf::table, "covered-table-cell"))) {
                startCell(attributes);
            }
        }
    }

    void end(const XmlName& name) {
        styles.end(name);
        if (tableDepth < 0) numberStyles.end(name);
        if (cellDepth >= 0) {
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
        if (tableDepth < 0) numberStyles.text(piece);
    }

    void startInCell(const XmlName& name, const XmlAttributes& attributes) {
        if (depth == cellDepth + 1 && (name.is(odf::text, "p") || name.is(odf::text, "h"))) {
            if (cell.paragraphCount++ > 0) appendRawText(cell.paragraphs, "\n");
            paragraphDepth = depth;
        } else if (paragraphDepth >= 0) {
            if (name.is(odf::text, "s")) {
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
        column = 1;
        rowCells.clear();
        gridColumnCells = 0;
        outsideColumnCells = 0;
    }

    void endRow() {
        inRow = false;
        const std::int64_t gridRows =
            row <= CellGrid::lastGridRow ? std::min(rowRepeat, CellGrid::lastGridRow - row + 1) : 0;
        for (std::int64_t i = 0; i < gridRows; ++i) {
            for (const SheetCell& entry : rowCells)
                result.cells.push_back(SheetCell{static_cast<int>(row + i), entry.column, entry.text});
            result.cellsOutside = addCounts(result.cellsOutside, outsideColumnCells);
        }
        result.cellsOutside = addCounts(
            result.cellsOutside, multiplyCounts(rowRepeat - gridRows, addCounts(gridColumnCells, outsideColumnCells)));
        row = std::min(addCounts(row, rowRepeat), odfFarOutside);
    }

    void startCell(const XmlAttributes& attributes) {
        cellDepth = depth;
        paragraphDepth = -1;
        cell = CellContents{};
        cell.repeat = odfRepeatCount(attributes.find(odf::table, "number-columns-repeated"));
        cell.valueType = attributes.find(odf::office, "value-type").value_or("");
        cell.error = attributes.find(odf::calcext, "value-type") == std::optional<std::string_view>("error");
        cell.value = copyOf(attributes.find(odf::office, "value"));
        cell.dateValue = copyOf(attributes.find(odf::office, "date-value"));
        cell.timeValue = copyOf(attributes.find(odf::office, "time-value"));
        cell.booleanValue = copyOf(attributes.find(odf::office, "boolean-value"));
        cell.stringValue = copyOf(attributes.find(odf::office, "string-value"));
        cell.style = copyOf(attributes.find(odf::table, "style-name")).value_or("");
    }

    // A value that its producer saved no text of, through the number style of
    // the cell's style; nothing when the style has none.
    std::optional<std::string> formattedValue() {
        if (storedValues || cell.paragraphCount > 0 || cell.style.empty()) return std::nullopt;
        std::optional<double> value;
        const std::string_view type = cell.valueType;
        if ((type == "float" || type == "percentage" || type == "currency") && cell.value) {
            value = cellNumber(*cell.value);
        } else if (type == "date" && cell.dateValue) {
            value = serialOfIsoDate(*cell.dateValue);
        } else if (type == "time" && cell.timeValue) {
            value = daysOfIsoDuration(*cell.timeValue);
        }
        if (!value) return std::nullopt;
        const std::optional<std::string> code = numberStyles.codeOfCellStyle(cell.style);
        if (!code) return std::nullopt;
        auto format = formats.find(*code);
        if (format == formats.end()) format = formats.emplace(*code, NumberFormat(*code)).first;
        ShownValue shown = format->second.show(*value, DateSystem::from1900);
        if (shown.problem != ShownValue::Problem::none) return std::nullopt;
        return shown.text;
    }

    [[noreturn]] void raiseValueError(std::string_view value, std::string_view what) const {
        raiseError(errorNumber::badFileContent, Location::odsCellValue,
                   "cell " + cellName(row, column) + ": '" + std::string(value.substr(0, 40)) + "' is not " +
                       std::string(what));
    }

    // The cell's raw text by its type; nothing when the cell has no value.
    // Values are checked and converted only when the text is needed.
    std::optional<std::string> rawValue(bool needed) {
        const std::string_view type = cell.valueType;
        const auto converted = [&](const std::optional<std::string>& attribute, auto convert,
                                   std::string_view what) -> std::optional<std::string> {
            // The text the producer saved beside the value is what the sheet shows.
            if (!storedValues && cell.paragraphCount > 0)
                return cell.paragraphs.empty() ? std::nullopt : std::optional(cell.paragraphs);
            if (!attribute) return cell.paragraphs.empty() ? std::nullopt : std::optional(cell.paragraphs);
            if (!needed) return "";
            const std::optional<std::string> text = convert(*attribute);
            if (!text) raiseValueError(*attribute, what);
            return text;
        };
        if (cell.error) return cell.paragraphs.empty() ? std::nullopt : std::optional(cell.paragraphs);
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
        if (type == "string" && cell.stringValue) return cell.stringValue->empty() ? std::nullopt : cell.stringValue;
        return cell.paragraphs.empty() ? std::nullopt : std::optional(cell.paragraphs);
    }

    void endCell() {
        cellDepth = -1;
        paragraphDepth = -1;
        const bool inGrid = row <= CellGrid::lastGridRow && column <= CellGrid::lastGridColumn;
        const std::optional<std::string> raw = rawValue(inGrid);
        if (raw) {
            const std::int64_t gridColumns =
                column <= CellGrid::lastGridColumn ? std::min(cell.repeat, CellGrid::lastGridColumn - column + 1) : 0;
            gridColumnCells = addCounts(gridColumnCells, gridColumns);
            outsideColumnCells = addCounts(outsideColumnCells, cell.repeat - gridColumns);
            if (inGrid) {
                const std::string text = drawingTextOfUtf8(*raw);
                for (std::int64_t i = 0; i < gridColumns; ++i)
                    rowCells.push_back(SheetCell{0, static_cast<int>(column + i), text});
            }
        }
        column = std::min(addCounts(column, cell.repeat), odfFarOutside);
    }
};

}  // namespace

OdsTable readOdsTable(const ZipPackage& package, std::int64_t tablePlace,
                      const std::set<std::string, std::less<>>& wantedStyles, ColumnStyleChars& chars,
                      OdsNumberStyles& numberStyles, bool storedValues) {
    TableHandler handler(tablePlace, wantedStyles, chars, numberStyles, storedValues);
    parseXmlPart(package, contentPart, handler);
    return std::move(handler.result);
}
