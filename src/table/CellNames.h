#pragma once
// Cells and columns named as a spreadsheet names them.
#include <cstdint>
#include <string>

// B, AA, XFD; columns from 1.
std::string columnName(std::int64_t column);
// B12, XFD1048576.
std::string cellName(std::int64_t row, std::int64_t column);
