#pragma once
// Column widths in drawing units, from a width in characters as a listing's
// [Wn] gives it; the other formats' readers turn their widths into characters first.
#include "services/RunTimeError.h"

// Spreadsheets keep columns at most this many characters wide.
constexpr int maxColumnChars = 255;

// The width of a column of that many characters in drawing units, exactly as a
// listing's [Wn] gives it: 0 characters (or a product of 0) stand for the default 9.
float columnWidthOfChars(int chars, float columnWidthFactor, Location location);
