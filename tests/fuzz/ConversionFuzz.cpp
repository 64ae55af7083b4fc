// One whole conversion of a listing of any bytes, step by step as the driver
// runs it: the drawing is well formed and holds exactly the grid's rectangle.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/ConversionDriver.h"
#include "conversion/ConversionSettings.h"
#include "conversion/ScaleTable.h"
#include "drawing/CellTextPlacement.h"
#include "drawing/DxfWriter.h"
#include "fuzz/FuzzCheck.h"
#include "listing/CellGrid.h"
#include "listing/CellListingParser.h"
#include "services/TextFile.h"
#include "services/TextStore.h"

namespace {

// In the working folder, which the fuzz runner makes for this target alone.
constexpr const char* baseName = "FUZZ";
// These two must match the names takeBaseName makes from baseName, as the listing is written and
// the drawing read back under them.
constexpr const char* listingName = "FUZZ.PRN";
constexpr const char* drawingName = "FUZZ.DXF";

// Binary mode keeps the CR LF pairs untranslated. A file that cannot be opened gives no bytes,
// which checkDrawing reports as too few lines.
std::string fileBytes(const char* name) {
    std::ifstream file(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The lines of the drawing; every one must end with CR LF, and no CR or LF stands elsewhere.
std::vector<std::string> drawingLines(const std::string& drawing) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < drawing.size()) {
        // The first CR or LF found must begin a CR LF pair, which rules out either one alone. With
        // "A", CR LF, "B", CR LF the ends are found at 1 and 4, and at moves to 3 and then to 6,
        // the size.
        const std::size_t end = drawing.find_first_of("\r\n", at);
        FUZZ_CHECK(end != std::string::npos, "the last line has no line end");
        FUZZ_CHECK(drawing.compare(end, 2, "\r\n") == 0, "a line ends otherwise than CR LF, at byte %zu", end);
        lines.push_back(drawing.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Cells the reader leaves out of the grid: read again, line by line, to count them.
int cellsOutside(float columnWidthFactor) {
    // A count made apart from convertListing, to hold against its own. Empty lines and lines that
    // give no cell are passed over.
    const auto listing = TextFile::openForReading(listingName);
    int outside = 0;
    while (!listing->atEnd()) {
        const std::string line(listing->readLine());
        if (line.empty()) continue;
        const std::optional<ListedCell> cell = parseListingLine(line, columnWidthFactor);
        if (cell && !CellGrid::holds(cell->row, cell->column)) ++outside;
    }
    listing->close();
    return outside;
}

void checkDrawing(const CellGrid& grid, const ConversionSettings& settings, const LowerRightPosition& lowerRight) {
    const std::vector<std::string> lines = drawingLines(fileBytes(drawingName));
    FUZZ_CHECK(lines.size() % 2 == 0, "%zu lines, not pairs", lines.size());
    // Has to come before the comparisons below, which take four lines from each end.
    FUZZ_CHECK(lines.size() >= 8, "%zu lines", lines.size());
    const std::vector<std::string> header{" 0 ", "SECTION", " 2 ", "ENTITIES"};
    const std::vector<std::string> trailer{" 0 ", "ENDSEC", " 0 ", "EOF"};
    FUZZ_CHECK(std::vector<std::string>(lines.begin(), lines.begin() + 4) == header, "no section header");
    FUZZ_CHECK(std::vector<std::string>(lines.end() - 4, lines.end()) == trailer, "no trailer");

    // A highest row of 0 marks a grid without cells; its sizes are set to 0 and not worked out
    // from the bounds.
    const bool empty = grid.maxRow() == 0;
    const int rows = empty ? 0 : grid.maxRow() - grid.minRow() + 1;
    const int columns = empty ? 0 : grid.maxColumn() - grid.minColumn() + 1;
    FUZZ_CHECK(lowerRight.rowsSpanned == rows, "rows spanned %d, not %d", lowerRight.rowsSpanned, rows);

    int texts = 0;
    int boxLines = 0;
    // at stands on the first line of an entity and moves on by 14 lines for a TEXT and 12 for a
    // LINE. Lines up to at + 3 can be read at once because the four trailer lines follow; the
    // fields beyond need the length check first.
    for (std::size_t at = 4; at < lines.size() - 4;) {
        FUZZ_CHECK(lines[at] == " 0 " && lines[at + 2] == " 8 " && lines[at + 3] == DxfWriter::drawingLayerName,
                   "no entity start at line %zu", at + 1);
        if (lines[at + 1] == "TEXT") {
            FUZZ_CHECK(boxLines == 0, "a TEXT entity after the box lines");
            FUZZ_CHECK(at + 14 <= lines.size() - 4, "a TEXT entity cut short");
            FUZZ_CHECK(lines[at + 4] == " 10 " && lines[at + 6] == " 20 " && lines[at + 8] == " 40 " &&
                           lines[at + 9] == settings.textHeightText && lines[at + 10] == " 1 " &&
                           lines[at + 12] == " 7 " && lines[at + 13] == settings.textStyleName,
                       "TEXT entity at line %zu", at + 1);
            // Column by column, and within a column row by row.
            const int row = grid.minRow() + texts % rows;
            // With 3 rows, the text numbered 4 from 0 belongs to the second row (4 % 3 = 1) of the
            // second column (4 / 3 = 1).
            const int column = grid.minColumn() + texts / rows;
            FUZZ_CHECK(lines[at + 11] == grid.cellText(row, column), "the text of row %d, column %d differs",
                       row, column);
            ++texts;
            at += 14;
        } else {
            FUZZ_CHECK(lines[at + 1] == "LINE", "entity %s at line %zu", lines[at + 1].c_str(), at + 1);
            FUZZ_CHECK(at + 12 <= lines.size() - 4, "a LINE entity cut short");
            FUZZ_CHECK(lines[at + 4] == " 10 " && lines[at + 6] == " 20 " && lines[at + 8] == " 11 " &&
                           lines[at + 10] == " 21 ",
                       "LINE entity at line %zu", at + 1);
            ++boxLines;
            at += 12;
        }
    }
    // Places without a cell count too: each one in the rectangle has its TEXT entity.
    FUZZ_CHECK(texts == rows * columns, "%d TEXT entities for %d rows by %d columns", texts, rows, columns);
    // Edges number one more than the columns and rows they enclose: 2 columns by 3 rows make 3 + 4
    // = 7 lines.
    const int expectedBoxLines = empty ? 0 : (columns + 1) + (rows + 1);
    FUZZ_CHECK(boxLines == expectedBoxLines, "%d box lines for %d rows by %d columns", boxLines, rows, columns);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The conversion opens its listing by name, so the bytes go through a file. "wb" discards the
    // previous input, and the file is closed before the conversion reads it.
    std::FILE* file = std::fopen(listingName, "wb");
    FUZZ_CHECK(file != nullptr, "cannot make %s", listingName);
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    const ScaleTable table;
    ConversionSettings settings = makeStartupSettings();
    takeBaseName(settings, baseName);
    applyScale(settings, table, "1", "y");
    // Held by pointer so that the grid is still there for checkDrawing but can be released before
    // the store is measured.
    auto grid = std::make_unique<CellGrid>();
    ConversionResult result;
    try {
        result = convertListing(settings, *grid);
    } catch (const RunTimeError& error) {
        // A listing can overflow a width or a running X (6) or fill the text store (14); nothing else.
        closeAllFiles();
        // The files are closed first, so that the next input can open the same names again
        // whatever this check finds.
        FUZZ_CHECK(error.number == errorNumber::overflow || error.number == errorNumber::textStoreFull,
                   "error %d at %d", error.number, static_cast<int>(error.location));
        // An accepted error ends the run here, without a look at the drawing, which may be cut
        // short.
        return 0;
    }
    checkDrawing(*grid, settings, result.lowerRight);
    // Uses the same width factor as the conversion, so both counts parse the lines alike.
    FUZZ_CHECK(result.cellsOutsideGrid == cellsOutside(settings.columnWidthFactor), "%lld cells counted outside the grid",
               static_cast<long long>(result.cellsOutsideGrid));
    // The next conversion starts with the whole store.
    grid.reset();
    // Many inputs run in one process, so bytes kept here would add up and bring a later listing to
    // error 14 too soon.
    FUZZ_CHECK(textStore().used() == 0, "the text store keeps %zu bytes after the conversion", textStore().used());
    return 0;
}
