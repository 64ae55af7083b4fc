#include "sheets/CellSource.h"

#include <algorithm>

#include "listing/CellListingParser.h"
#include "sheets/CsvReader.h"
#include "sheets/OdsReader.h"
#include "sheets/XlsxReader.h"
#include "services/AsciiCase.h"

std::optional<SourceFormat> formatOfFileName(std::string_view fileName) {
    const std::size_t slash = fileName.rfind('/');
    const std::string_view ownName = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = ownName.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    const std::string_view extension = ownName.substr(dot + 1);
    if (sameIgnoringAsciiCase(extension, "prn")) return SourceFormat::listing;
    for (const std::string_view text : {"csv", "txt", "tsv"})
        if (sameIgnoringAsciiCase(extension, text)) return SourceFormat::csv;
    if (sameIgnoringAsciiCase(extension, "xlsx")) return SourceFormat::xlsx;
    if (sameIgnoringAsciiCase(extension, "ods")) return SourceFormat::ods;
    return std::nullopt;
}

std::optional<SourceFormat> formatNamed(std::string_view word) {
    if (word == "prn") return SourceFormat::listing;
    if (word == "csv") return SourceFormat::csv;
    if (word == "xlsx") return SourceFormat::xlsx;
    if (word == "ods") return SourceFormat::ods;
    return std::nullopt;
}

namespace {

constexpr std::string_view zipMark = "PK\x03\x04";
constexpr std::string_view odsMimeType = "application/vnd.oasis.opendocument.spreadsheet";
constexpr std::size_t linesLookedAt = 20;

unsigned littleEndian16(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

// The first part of a ZIP package, as its local header names it: "mimetype",
// stored, holding the media type (an OpenDocument package begins so).
bool beginsWithOdsMimeType(std::string_view bytes) {
    constexpr std::size_t nameLengthAt = 26, extraLengthAt = 28, nameAt = 30;
    if (bytes.size() < nameAt) return false;
    const std::size_t nameLength = littleEndian16(bytes, nameLengthAt);
    const std::size_t dataAt = nameAt + nameLength + littleEndian16(bytes, extraLengthAt);
    return bytes.substr(nameAt, nameLength) == "mimetype" && bytes.substr(dataAt).starts_with(odsMimeType);
}

// Most of the first lines that are not blank begin with a cell's address.
bool looksLikeListing(std::string_view bytes) {
    std::size_t lines = 0, cellLines = 0;
    while (!bytes.empty() && lines < linesLookedAt) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        ++lines;
        if (parseListingLine(line, 1)) ++cellLines;
    }
    return cellLines > 0 && 2 * cellLines >= lines;
}

}  // namespace

SourceFormat formatOfContent(TextFile& input) {
    const std::string_view bytes = input.lookAhead();
    if (bytes.starts_with(zipMark)) return beginsWithOdsMimeType(bytes) ? SourceFormat::ods : SourceFormat::xlsx;
    return looksLikeListing(bytes) ? SourceFormat::listing : SourceFormat::csv;
}

SheetReading readCellSource(TextFile& input, SourceFormat format, const SourceOptions& options, float columnWidthFactor,
                            CellGrid& grid) {
    switch (format) {
        case SourceFormat::csv: return {readCsvFile(input, options.delimiter, columnWidthFactor, grid), {}};
        case SourceFormat::xlsx: return readXlsxWorkbook(input, options.sheet, columnWidthFactor, grid);
        case SourceFormat::ods: return {readOdsWorkbook(input, options.sheet, columnWidthFactor, grid), {}};
        case SourceFormat::listing: break;
    }
    return {readCellListing(input, columnWidthFactor, grid), {}};
}
