/*
 * Decides which format a cell source has, from its file name, a format word or its first bytes,
 * and hands it to the reader for that format. One readCellSource fills a drawing grid, the other a
 * sheet table. Formats other than the listing reach the grid through a temporary table that
 * storeTableCells copies over, while a listing is parsed straight into it. Cell ranges given as
 * text are turned into the windows these calls take by cellRangeNamed.
 */
#include "sheets/CellSource.h"

#include <algorithm>
#include <utility>

#include "listing/CellListingParser.h"
#include "sheets/CsvReader.h"
#include "sheets/DosWorksheetSignature.h"
#include "sheets/GridFromTable.h"
#include "sheets/OdsReader.h"
#include "sheets/WorksheetSource.h"
#include "sheets/XlsxReader.h"
#include "services/AsciiCase.h"
#include "table/CellNames.h"

namespace {

constexpr std::string_view worksheetExtensions[] = {"wk1", "wks", "wk3", "wk4", "123", "wq1", "wq2",
                                                    "wb1", "wb2", "wb3", "qpw", "wrk", "wr1"};

constexpr std::string_view zipMark = "PK\x03\x04";
constexpr std::string_view odsMimeType = "application/vnd.oasis.opendocument.spreadsheet";
constexpr std::size_t linesLookedAt = 20;

// The caller must make sure that both bytes exist. The casts to unsigned char keep a byte of 0x80
// or more from turning negative: 0x2E 0x01 gives 302.
unsigned littleEndian16(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

// The first part of a ZIP package, as its local header names it: "mimetype",
// stored, holding the media type (an OpenDocument package begins so).
bool beginsWithOdsMimeType(std::string_view bytes) {
    constexpr std::size_t nameLengthAt = 26, extraLengthAt = 28, nameAt = 30;
    // Both length fields lie below offset 30, so this check covers reading them.
    if (bytes.size() < nameAt) return false;
    const std::size_t nameLength = littleEndian16(bytes, nameLengthAt);
    // With the 8 letters of mimetype and no extra field the data start at 38; the 46 characters of
    // the media type then end at 84, inside the 128 bytes that formatOfContent passes.
    const std::size_t dataAt = nameAt + nameLength + littleEndian16(bytes, extraLengthAt);
    return bytes.substr(nameAt, nameLength) == "mimetype" && bytes.substr(dataAt).starts_with(odsMimeType);
}

// Most of the first lines that are not blank begin with a cell's address.
bool looksLikeListing(std::string_view bytes) {
    std::size_t lines = 0, cellLines = 0;
    while (!bytes.empty() && lines < linesLookedAt) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
        const std::string_view line = bytes.substr(0, end);
        // One byte of line end is removed at a time. The line feed of a CR LF pair thus leaves an
        // empty line, which the blank test skips without counting it.
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        ++lines;
        if (parseListingLine(line, 1)) ++cellLines;
    }
    // Half is enough: 3 cell lines of 6 make a listing, 2 of 5 do not. Text with no cell line at
    // all, blank text included, is none.
    return cellLines > 0 && 2 * cellLines >= lines;
}

}  // namespace

std::optional<SourceFormat> formatOfFileName(std::string_view fileName) {
    const std::size_t slash = fileName.rfind('/');
    // Directories are cut off first, so that the dot in v1.2/data is not taken for the start of an
    // extension.
    const std::string_view ownName = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = ownName.rfind('.');
    // A leading dot marks a hidden file, not an extension: .csv alone names no format.
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    const std::string_view extension = ownName.substr(dot + 1);
    if (sameIgnoringAsciiCase(extension, "prn")) return SourceFormat::listing;
    for (const std::string_view text : {"csv", "txt", "tsv"})
        if (sameIgnoringAsciiCase(extension, text)) return SourceFormat::csv;
    if (sameIgnoringAsciiCase(extension, "xlsx")) return SourceFormat::xlsx;
    if (sameIgnoringAsciiCase(extension, "ods")) return SourceFormat::ods;
    for (const std::string_view worksheet : worksheetExtensions)
        if (sameIgnoringAsciiCase(extension, worksheet)) return SourceFormat::worksheet;
    return std::nullopt;
}

// Unlike file extensions, these words must match in lower case, and wk stands for every worksheet
// kind.
std::optional<SourceFormat> formatNamed(std::string_view word) {
    if (word == "prn") return SourceFormat::listing;
    if (word == "csv") return SourceFormat::csv;
    if (word == "xlsx") return SourceFormat::xlsx;
    if (word == "ods") return SourceFormat::ods;
    if (word == "wk") return SourceFormat::worksheet;
    return std::nullopt;
}

SourceFormat formatOfContent(TextFile& input) {
    // The first block of 128 bytes decides, however large the blocks read.
    const std::string_view bytes = input.lookAhead().substr(0, TextFile::inputBlockSize);
    // The order of the tests matters: a ZIP package is settled first, and one that does not open
    // with the OpenDocument media type counts as xlsx. CSV has no mark of its own and is what
    // remains when no other test succeeds.
    if (bytes.starts_with(zipMark)) return beginsWithOdsMimeType(bytes) ? SourceFormat::ods : SourceFormat::xlsx;
    if (looksLikeDosWorksheet(bytes)) return SourceFormat::worksheet;
    return looksLikeListing(bytes) ? SourceFormat::listing : SourceFormat::csv;
}

SourceReading readCellSource(TextFile& input, SourceFormat format, const SourceOptions& options,
                             float columnWidthFactor, CellGrid& grid, const CellWindow& range) {
    const CellWindow window = gridWindow(range);
    // Returns early because the listing parser applies the column width factor and fills the grid
    // itself, with no table in between.
    if (format == SourceFormat::listing) return {readCellListing(input, columnWidthFactor, window, grid), {}};
    SheetTable table;
    SourceReading reading;
    // Each of the other formats replaces this, so that storeTableCells is given the location
    // belonging to the format read.
    Location location = Location::csvColumnWidth;
    switch (format) {
        case SourceFormat::csv: reading.cellsOutsideGrid = readCsvFile(input, options.delimiter, window, table); break;
        case SourceFormat::xlsx:
            reading = readXlsxWorkbook(input, options, window, false, table);
            location = Location::workbookColumnWidth;
            break;
        case SourceFormat::ods:
            reading = readOdsWorkbook(input, options, window, false, table);
            location = Location::odsColumnWidth;
            break;
        case SourceFormat::worksheet:
            reading.cellsOutsideGrid = readWorksheetFile(input, options.encoding, window, table);
            location = Location::worksheetColumnWidth;
            break;
        // Already answered above; kept so that the switch names every format.
        case SourceFormat::listing: break;
    }
    storeTableCells(table, columnWidthFactor, grid, location);
    return reading;
}

SourceReading readCellSource(TextFile& input, SourceFormat format, const SourceOptions& options, SheetTable& table,
                             const CellWindow& range) {
    // Bounded by sheetWindow, not by gridWindow as in the overload for the grid, since the cells
    // stay in the caller's table.
    const CellWindow window = sheetWindow(range);
    switch (format) {
        case SourceFormat::csv: return {readCsvFile(input, options.delimiter, window, table), {}};
        case SourceFormat::xlsx: return readXlsxWorkbook(input, options, window, true, table);
        case SourceFormat::ods: return readOdsWorkbook(input, options, window, true, table);
        case SourceFormat::worksheet: return {readWorksheetFile(input, options.encoding, window, table), {}};
        case SourceFormat::listing: break;
    }
    readListingTable(input, window, table);
    return {};
}

namespace {

// B12: its row and column; the rest of the text after it.
std::optional<std::pair<std::int64_t, std::int64_t>> cellNamed(std::string_view& text) {
    std::size_t at = 0;
    std::int64_t column = 0;
    // Letters count in base 26 from A = 1, so AA is 26 + 1 = 27. Stopping at four letters and
    // eight digits keeps the numbers small before the limits are tested; a fifth letter stands
    // where a digit must and fails.
    for (; at < text.size() && at < 4 && asciiSmall(text[at]) >= 'a' && asciiSmall(text[at]) <= 'z'; ++at)
        column = column * 26 + (asciiSmall(text[at]) - 'a' + 1);
    std::int64_t row = 0;
    const std::size_t digits = at;
    for (; at < text.size() && at < digits + 8 && text[at] >= '0' && text[at] <= '9'; ++at)
        row = row * 10 + (text[at] - '0');
    if (digits == 0 || at == digits || row < 1 || column > sheetColumnLimit || row > sheetRowLimit)
        return std::nullopt;
    text.remove_prefix(at);
    return std::pair{row, column};
}

}  // namespace

std::optional<CellWindow> cellRangeNamed(std::string_view text) {
    const auto first = cellNamed(text);
    if (!first) return std::nullopt;
    // A single address is a range of one cell.
    auto last = first;
    if (!text.empty()) {
        if (text.front() != ':') return std::nullopt;
        text.remove_prefix(1);
        last = cellNamed(text);
        // Anything after the second address is refused, as is a colon with no address behind it.
        if (!last || !text.empty()) return std::nullopt;
    }
    CellWindow range;
    // The corners may come in either order: C5:A2 gives rows 2 to 5 and columns 1 to 3.
    range.firstRow = std::min(first->first, last->first);
    range.lastRow = std::max(first->first, last->first);
    range.firstColumn = std::min(first->second, last->second);
    range.lastColumn = std::max(first->second, last->second);
    return range;
}
