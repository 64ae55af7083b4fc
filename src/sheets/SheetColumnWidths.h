#pragma once
// A workbook's stored column width as the characters a listing's [Wn] would give.
#include <optional>
#include <string_view>

// The width Excel shows for a stored <col width>: the stored width less
// Excel's padding of 5 pixels at 7 pixels per character, to the nearest whole
// character (10.7109375 shows 10, 12 shows 11, 9.140625 shows 8); 0 to 255.
// Nothing when the text is not a number.
std::optional<int> workbookColumnChars(std::string_view storedWidth);

// One character per tenth of an inch of an ODF length (cm, mm, in, pt, pc), to
// the nearest, halves up: 2.258cm gives 9; 0 to 255. Nothing when the text is
// not such a length.
std::optional<int> odfColumnChars(std::string_view length);
