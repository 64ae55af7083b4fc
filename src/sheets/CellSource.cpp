#include "sheets/CellSource.h"

#include "listing/CellListingParser.h"
#include "sheets/CsvReader.h"
#include "sheets/OdsReader.h"
#include "sheets/XlsxReader.h"
#include "services/AsciiCase.h"

std::optional<SourceFormat> formatOfFileName(std::string_view fileName) {
    const std::size_t slash = fileName.rfind('/');
    const std::string_view ownName = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = ownName.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return SourceFormat::listing;
    const std::string_view extension = ownName.substr(dot + 1);
    if (sameIgnoringAsciiCase(extension, "prn")) return SourceFormat::listing;
    if (sameIgnoringAsciiCase(extension, "csv")) return SourceFormat::csv;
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
