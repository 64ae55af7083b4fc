#include "sheets/OdsReader.h"

#include <array>
#include <optional>
#include <set>
#include <string>

#include "sheets/OdsNumberStyles.h"
#include "sheets/OdsStyles.h"
#include "sheets/OdsTable.h"
#include "sheets/SheetCells.h"
#include "sheets/SheetChoice.h"
#include "sheets/XmlStream.h"
#include "sheets/ZipPackage.h"

namespace {

// A style name longer than this names no column style of any real workbook.
constexpr std::size_t maxStyleName = 1024;

using ColumnStyles = std::array<std::string, CellGrid::lastGridColumn + 1>;

struct ChosenTable {
    std::int64_t place;
    ColumnStyles columnStyles;
};

// The first pass over content.xml: which table is the one wanted, and the
// style of each of its columns. It stops at the table's first row once no
// later table can take its place.
struct TableFinder {
    SheetChoice choice;
    ColumnStyles columnStyles{};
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
            const std::int64_t last = std::min<std::int64_t>(column + repeat - 1, CellGrid::lastGridColumn);
            if (style.size() <= maxStyleName)
                for (std::int64_t i = column; i <= last; ++i)
                    columnStyles[static_cast<std::size_t>(i)] = std::string(style);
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

// The common styles (styles.xml): the widths of the wanted column styles and
// the number styles, which content.xml's own styles join later.
struct StylesPartHandler {
    ColumnStyleReader columns;
    OdsNumberStyles& numbers;
    void start(const XmlName& name, const XmlAttributes& attributes) {
        columns.start(name, attributes);
        numbers.start(name, attributes);
    }
    void end(const XmlName& name) {
        columns.end(name);
        numbers.end(name);
    }
    void text(std::string_view piece) { numbers.text(piece); }
};

ChosenTable findTable(const ZipPackage& package, std::string_view sheet) {
    TableFinder finder{SheetChoice(sheet)};
    parseXmlPart(package, "content.xml", finder);
    if (!finder.choice.chosen()) finder.choice.raiseNoSheet(Location::odsSheetChoice);
    return {*finder.choice.chosen(), finder.columnStyles};
}

}  // namespace

SourceReading readOdsWorkbook(TextFile& input, const SourceOptions& options, float columnWidthFactor,
                              CellGrid& grid) {
    const ZipPackage package(input);
    const ChosenTable table = findTable(package, options.sheet);

    std::set<std::string, std::less<>> wantedStyles;
    for (const std::string& style : table.columnStyles)
        if (!style.empty()) wantedStyles.insert(style);
    // The common styles first: content.xml's own styles take their place.
    ColumnStyleChars styleChars;
    OdsNumberStyles numberStyles;
    if (package.has("styles.xml") && (!wantedStyles.empty() || !options.storedValues)) {
        StylesPartHandler handler{ColumnStyleReader(wantedStyles, styleChars), numberStyles};
        parseXmlPart(package, "styles.xml", handler);
    }
    const OdsTable contents =
        readOdsTable(package, table.place, wantedStyles, styleChars, numberStyles, options.storedValues);

    ColumnChars columnChars{};
    for (std::size_t column = 0; column < columnChars.size(); ++column) {
        const auto found = styleChars.find(table.columnStyles[column]);
        columnChars[column] = found == styleChars.end() ? 0 : found->second;
    }
    storeSheetCells(contents.cells, columnChars, columnWidthFactor, grid, Location::odsColumnWidth);
    return {contents.cellsOutside, {}};
}
