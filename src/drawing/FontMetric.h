#pragma once
// How wide a drawing's text comes out in LibreCAD's standard font.
//
// The drawing text is the text as written into the DXF: a printable ASCII byte
// is itself; \U+XXXX (four hexadecimal digits) is one character, and the two
// escapes of a UTF-16 surrogate pair are the one character beyond U+FFFF they
// make; a byte of 0x80 or above is its Windows-1252 character, the code page
// the drawing declares. A blank advances by the font's word spacing; a
// character the font lacks counts as its widest glyph.
#include <string_view>

// The capital height of the font in its own units: a text of height H is drawn
// at H / 9 drawing units per font unit.
inline constexpr double fontCapitalHeight = 9;

// How far one character moves the pen, at textHeight: the glyph's rightmost
// point plus the letter spacing.
double characterAdvance(char32_t character, double textHeight);

// The width of a text: from its insertion point to the right edge of the ink of
// its last glyph, that is the advances added up less the letter spacing after
// the last glyph. That is the extent a box must hold (the spacing after the
// last glyph is empty) and the extent that LibreCAD aligns on the right.
// Blanks after the last glyph carry no ink and add nothing.
double textWidth(std::string_view drawingText, double textHeight);
