#pragma once
// A formula as libwps gives it (its instructions in reading order) in the
// words 1-2-3 shows it in: +B2*4, @SUM(A1..A3), $C$1.
#include <librevenge/librevenge.h>

#include <string>

std::string lotusFormulaText(const librevenge::RVNGPropertyListVector& instructions);
