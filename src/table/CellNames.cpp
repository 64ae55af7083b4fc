/*
 * Turns row and column numbers counted from 1 into spreadsheet names.
 */
#include "table/CellNames.h"

std::string columnName(std::int64_t column) {
    std::string name;
    // Letters run from 1 to 26 without a zero, hence the minus one: 28 gives B, then 1 gives A, so
    // AB.
    for (; column > 0; column = (column - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
    return name;
}

std::string cellName(std::int64_t row, std::int64_t column) { return columnName(column) + std::to_string(row); }
