#pragma once
// The one entry that reads a table into the grid, whatever its format: a cell
// listing, a CSV file, an xlsx or an ods workbook.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "listing/CellGrid.h"
#include "services/TextFile.h"
#include "sheets/SheetCells.h"

enum class SourceFormat { listing, csv, xlsx, ods };

// By the extension of the name's own part, without regard to case: .prn a
// listing, .csv (and .txt, .tsv) CSV, .xlsx, .ods; none or any other says nothing.
std::optional<SourceFormat> formatOfFileName(std::string_view fileName);

// For a name that says nothing, by the first bytes the input holds (read, not
// taken): a ZIP package is an ods when its first part is the mimetype of an
// OpenDocument spreadsheet, else an xlsx; text is a listing when most of its
// lines are cell lines, else CSV.
SourceFormat formatOfContent(TextFile& input);

// The words of --format: prn, csv, xlsx, ods.
std::optional<SourceFormat> formatNamed(std::string_view word);

struct SourceOptions {
    std::string sheet;               // a sheet's name, or its number from 1; empty: the first sheet
    std::optional<char> delimiter;   // CSV: the one given, else the one the first line suggests
};

// Reads the whole input (open for reading) into the empty grid; gives the
// number of cells that lie beyond row 100 or column BH, and the warnings.
SheetReading readCellSource(TextFile& input, SourceFormat format, const SourceOptions& options,
                            float columnWidthFactor, CellGrid& grid);
