#include "sheets/OdsReader.h"

#include <algorithm>
#include <vector>
#include <optional>
#include <set>
#include <string>

#include "sheets/OdsStyles.h"
#include "sheets/OdsTable.h"
#include "sheets/OdsCellLooks.h"
#include "sheets/OdsNumberStyles.h"
#include "sheets/SheetChoice.h"
#include "sheets/XmlStream.h"
#include "sheets/ZipPackage.h"

namespace {

// A style name longer than this names no column style of any real workbook.
constexpr std::size_t maxStyleName = 1024;

// The style and the default cell style of the sheet's columns first..last.
struct ColumnStyleRun {
    std::int64_t first;
    std::int64_t last;
    std::string style;
    std::string defaultCellStyle;
};
using ColumnStyles = std::vector<ColumnStyleRun>;

struct ChosenTable {
    std::int64_t place;
    ColumnStyles columnStyles;
};

// The first pass over content.xml: which table is the one wanted, and the
// style of each of its columns. It stops at the table's first row once no
// later table can take its place.
struct TableFinder {
    SheetChoice choice;
    ColumnStyles columnStyles;
    int depth = 0;
    int spreadsheetDepth = -1;
    int candidateDepth = -1;  // the table chosen so far, while it is open
    int cellDepth = -1;
    std::int64_t column = 1;
    bool pastColumns = false;

    bool done() const { return choice.final() && pastColumns; }

    void start(const XmlName& name, const XmlAttributes& attributes) {
        ++depth;
        if (cellDepth >= 0) return;
        if (name.is(odf::office, "spreadsheet")) {
            spreadsheetDepth = depth;
        } else if (name.is(odf::table, "table") && depth == spreadsheetDepth + 1) {
            if (choice.offer(attributes.find(odf::table, "name").value_or(""))) {
                candidateDepth = depth;
                columnStyles = {};
                column = 1;
                pastColumns = false;
            }
        } else if (candidateDepth >= 0) {
            startInCandidate(name, attributes);
        }
    }

    void startInCandidate(const XmlName& name, const XmlAttributes& attributes) {
        if (name.is(odf::table, "table-column")) {
            const std::string_view style = attributes.find(odf::table, "style-name").value_or("");
            const std::int64_t repeat = odfRepeatCount(attributes.find(odf::table, "number-columns-repeated"));
            const std::string_view cellStyle =
                attributes.find(odf::table, "default-cell-style-name").value_or("");
            const std::int64_t last = std::min<std::int64_t>(column + repeat - 1, sheetColumnLimit);
            if (column <= last && style.size() <= maxStyleName && cellStyle.size() <= maxStyleName &&
                (!style.empty() || !cellStyle.empty()))
                columnStyles.push_back({column, last, std::string(style), std::string(cellStyle)});
            column = std::min(column + repeat, odfFarOutside);
        } else if (name.is(odf::table, "table-row")) {
            pastColumns = true;
        } else if (name.is(odf::table, "table-cell") || name.is(odf::table, "covered-table-cell")) {
            cellDepth = depth;
        }
    }

    void end(const XmlName&) {
        if (depth == cellDepth) {
            cellDepth = -1;
        } else if (depth == candidateDepth) {
            candidateDepth = -1;
            pastColumns = true;
        }
        --depth;
    }

    void text(std::string_view) {}
};

// The common styles (styles.xml), in one pass: the widths of the wanted column
// styles, the number styles and, for the sheet layout, the cell styles' looks;
// content.xml's own styles join them later.
struct StylesPartHandler {
    ColumnStyleReader columns;
    OdsNumberStyles& numbers;
    OdsCellLooks* looks;
    void start(const XmlName& name, const XmlAttributes& attributes) {
        columns.start(name, attributes);
        numbers.start(name, attributes);
        if (looks) looks->start(name, attributes);
    }
    void end(const XmlName& name) {
        columns.end(name);
        numbers.end(name);
        if (looks) looks->end(name);
    }
    void text(std::string_view piece) { numbers.text(piece); }
};

ChosenTable findTable(const ZipPackage& package, std::string_view sheet) {
    TableFinder finder{SheetChoice(sheet), {}};
    parseXmlPart(package, "content.xml", finder);
    if (!finder.choice.chosen()) finder.choice.raiseNoSheet(Location::odsSheetChoice);
    return {*finder.choice.chosen(), finder.columnStyles};
}

}  // namespace

SourceReading readOdsWorkbook(TextFile& input, const SourceOptions& options, const CellWindow& window, bool looks,
                              SheetTable& table) {
    const ZipPackage package(input);
    const ChosenTable chosen = findTable(package, options.sheet);

    std::set<std::string, std::less<>> wantedStyles;
    for (const ColumnStyleRun& run : chosen.columnStyles)
        if (!run.style.empty()) wantedStyles.insert(run.style);
    // The common styles first: content.xml's own styles take their place.
    ColumnStyleChars styleChars;
    OdsCellLooks cellLooks;
    OdsNumberStyles numberStyles;
    if (package.has("styles.xml") && (!wantedStyles.empty() || !options.storedValues || looks)) {
        StylesPartHandler handler{ColumnStyleReader(wantedStyles, styleChars), numberStyles, looks ? &cellLooks : nullptr};
        parseXmlPart(package, "styles.xml", handler);
    }
    OdsTableRequest request{chosen.place, window, looks ? &cellLooks : nullptr, {}, &numberStyles,
                            options.storedValues};
    // Both reads need the columns' default cell styles: a cell without a text
    // of its own shows its value through its style's number style.
    for (const ColumnStyleRun& run : chosen.columnStyles)
        if (!run.defaultCellStyle.empty()) request.defaultCellStyles.push_back({run.first, run.last, run.defaultCellStyle});
    const std::int64_t outside = readOdsTable(package, request, wantedStyles, styleChars, table);

    const std::int64_t lastColumn = std::min(window.lastColumn, window.firstColumn + window.columns - 1);
    for (const ColumnStyleRun& run : chosen.columnStyles) {
        const auto found = styleChars.find(run.style);
        const std::int64_t first = std::max(run.first, window.firstColumn);
        const std::int64_t last = std::min(run.last, lastColumn);
        if (found != styleChars.end() && first <= last)
            table.setColumnChars(window.tableColumn(first), window.tableColumn(last), found->second);
    }
    return {outside, {}};
}
