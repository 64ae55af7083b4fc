#include "sheets/CellSource.h"

#include "listing/CellListingParser.h"
#include "sheets/CsvReader.h"
#include "sheets/OdsReader.h"
#include "sheets/WorksheetSource.h"
#include "sheets/XlsxReader.h"
#include "services/AsciiCase.h"

namespace {

constexpr std::string_view worksheetExtensions[] = {"wk1", "wks", "wk3", "wk4", "123", "wq1", "wq2",
                                                    "wb1", "wb2", "wb3", "qpw", "wrk", "wr1"};

}  // namespace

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
    for (const std::string_view worksheet : worksheetExtensions)
        if (sameIgnoringAsciiCase(extension, worksheet)) return SourceFormat::worksheet;
    return std::nullopt;
}

std::optional<SourceFormat> formatNamed(std::string_view word) {
    if (word == "prn") return SourceFormat::listing;
    if (word == "csv") return SourceFormat::csv;
    if (word == "xlsx") return SourceFormat::xlsx;
    if (word == "ods") return SourceFormat::ods;
    if (word == "wk") return SourceFormat::worksheet;
    return std::nullopt;
}

std::int64_t readCellSource(TextFile& input, SourceFormat format, const SourceOptions& options, float columnWidthFactor,
                            CellGrid& grid) {
    switch (format) {
        case SourceFormat::csv: return readCsvFile(input, options.delimiter, columnWidthFactor, grid);
        case SourceFormat::xlsx: return readXlsxWorkbook(input, options.sheet, columnWidthFactor, grid);
        case SourceFormat::ods: return readOdsWorkbook(input, options.sheet, columnWidthFactor, grid);
        case SourceFormat::worksheet: return readWorksheetFile(input, options.encoding, columnWidthFactor, grid);
        case SourceFormat::listing: break;
    }
    return readCellListing(input, columnWidthFactor, grid);
}
