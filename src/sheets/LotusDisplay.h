#pragma once
// What 1-2-3 shows for a value in a cell of a format: its own rules, in a
// column wide enough for the text (narrowing to the column, and the asterisks
// of a number too wide for it, are the layout's to do).
#include <string>
#include <string_view>

#include "sheets/LotusFormat.h"

// The text of a value in a format. Text shows the formula where the cell has
// one and the value (as general) where not; hidden shows nothing; the sheet's
// default must have been resolved to a format before, and is general here.
std::string lotusDisplayText(LotusFormat format, double value, std::string_view formula = {});

// A repeating label (prefix \) as 1-2-3 shows it: the characters of its
// UTF-8 text over and over, to the column's width in characters exactly.
std::string lotusRepeatedLabel(std::string_view text, int columnChars);
