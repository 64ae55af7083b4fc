#pragma once
// The one entry that reads a table into the grid, whatever its format: a cell
// listing, a CSV file, an xlsx or an ods workbook, a DOS worksheet.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "listing/CellGrid.h"
#include "services/TextFile.h"
#include "sheets/SourceOptions.h"
#include "table/SheetTable.h"

enum class SourceFormat { listing, csv, xlsx, ods, worksheet };

// By the extension of the name's own part, without regard to case: .prn a
// listing, .csv (and .txt, .tsv) CSV, .xlsx, .ods, and the worksheets libwps
// reads: .wk1 .wks .wk3 .wk4 .123 (1-2-3, Works), .wq1 .wq2 .wb1 .wb2 .wb3 .qpw
// (Quattro Pro), .wrk .wr1 (Symphony); none or any other says nothing.
std::optional<SourceFormat> formatOfFileName(std::string_view fileName);

// For a name that says nothing, by the first bytes the input holds (read, not
// taken): a ZIP package is an ods when its first part is the mimetype of an
// OpenDocument spreadsheet, else an xlsx; a DOS worksheet by its first record;
// text is a listing when most of its lines are cell lines, else CSV.
SourceFormat formatOfContent(TextFile& input);

// The words of --format: prn, csv, xlsx, ods, wk (a worksheet of any kind:
// libwps tells the kind from the content).
std::optional<SourceFormat> formatNamed(std::string_view word);

// Reads the whole input (open for reading) into the empty grid, for the
// classic layout: the cells of the range (the whole sheet when none is given),
// its top-left cell as row 1, column 1; gives the number of cells of the range
// that lie beyond its 100th row or its 60th column.
SourceReading readCellSource(TextFile& input, SourceFormat format, const SourceOptions& options,
                             float columnWidthFactor, CellGrid& grid, const CellWindow& range = {});

// Reads the whole input into the empty table, for the sheet layout: every cell
// of the range a workbook can hold, with alignment, borders and merged ranges;
// gives the number of cells of the range beyond that.
SourceReading readCellSource(TextFile& input, SourceFormat format, const SourceOptions& options, SheetTable& table,
                             const CellWindow& range = {});

// A range such as A1:F40 (or one cell, B3), rows and columns from 1; nothing
// when the text is not one.
std::optional<CellWindow> cellRangeNamed(std::string_view text);
