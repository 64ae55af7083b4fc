#pragma once
// Reads a CSV file into the grid: RFC 4180 quoting (fields in double quotes,
// "" for a quote, delimiters and line breaks inside quotes), CR LF, LF or CR
// line ends, UTF-8 with or without a byte-order mark, and Windows-1252 for a
// file that is not valid UTF-8 (or whose delimiter is a byte beyond ASCII). Every field is a cell's text as it stands
// after unquoting; an empty field is no cell. A column is as wide as its
// longest text in characters, and at least 9.
#include <cstdint>
#include <optional>
#include <string_view>

#include "services/TextFile.h"
#include "table/SheetTable.h"

// The delimiter given, or else the one of , ; and TAB that occurs most in the
// first line outside quotes (a tie goes to the one named first). Keeps the
// cells of the window, a field that reads as a number of kind number; gives
// the number of cells of the window's range it could not hold.
std::int64_t readCsvFile(TextFile& input, std::optional<char> delimiter, const CellWindow& window, SheetTable& table);

// The delimiter the first line of these bytes suggests (at most its first MiB counts).
char csvDelimiterOf(std::string_view firstBytes);
