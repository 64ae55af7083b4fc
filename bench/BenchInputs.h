#pragma once
// The tables the benchmark converts, written by itself: every cell of columns
// A to AZ in the first rows holds a one-character label.
#include <string>

constexpr int benchColumns = 52;  // A to AZ

// A cell listing (.PRN) of the first rows, column by column.
std::string cellListing(int rows);

// The table of the first rows in the file, in the format its extension names.
void writeTable(const std::string& path, int rows);

// Writes the bytes to the file, replacing it; a failure ends the benchmark.
void writeFile(const std::string& path, const std::string& bytes);

// The file's bytes; a failure ends the benchmark.
std::string fileBytes(const std::string& path);
