#pragma once
// How a table is to be read, and what reading it met beside its cells.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SourceOptions {
    std::string sheet;               // a sheet's name, or its number from 1; empty: the first sheet
    std::optional<char> delimiter;   // CSV: the one given, else the one the first line suggests
    // Workbooks: numbers as stored (%.15G, dates as 2023-03-15) rather than as the sheet shows them.
    bool storedValues = false;
    std::string encoding = "437";  // a worksheet's code page (sheets/WorksheetEncoding.h)
};

// What reading a table met beside the cells it stored.
struct SourceReading {
    std::int64_t cellsOutsideGrid = 0;  // beyond row 100 or column BH
    std::vector<std::string> warnings;  // each in words, without the file's name
};
