#pragma once
// Column widths: a workbook's stored width as the characters a listing's
// [Wn] would give, and those characters as drawing units.
#include <optional>
#include <string_view>

#include "services/RunTimeError.h"

// Spreadsheets keep columns at most this many characters wide.
constexpr int maxColumnChars = 255;

// The width Excel shows for a stored <col width>: the stored width less
// Excel's padding of 5 pixels at 7 pixels per character, to the nearest whole
// character (10.7109375 shows 10, 12 shows 11, 9.140625 shows 8); 0 to 255.
// Nothing when the text is not a number.
std::optional<int> workbookColumnChars(std::string_view storedWidth);

// One character per tenth of an inch of an ODF length (cm, mm, in, pt, pc), to
// the nearest, halves up: 2.258cm gives 9; 0 to 255. Nothing when the text is
// not such a length.
std::optional<int> odfColumnChars(std::string_view length);

// The width of a column of that many characters in drawing units, exactly as a
// listing's [Wn] gives it: 0 characters (or a product of 0) stand for the default 9.
float columnWidthOfChars(int chars, float columnWidthFactor, Location location);
