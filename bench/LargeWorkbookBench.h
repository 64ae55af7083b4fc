#pragma once
// The sheet layout on large workbooks: 100,000 and 1,000,000 cells (5,000 and
// 50,000 rows by 20 columns), written by the benchmark, converted whole. Peak
// memory must stay under its goal, and the cost of a cell must not grow with
// the table.
#include <string>

// Runs each workbook the given times (at most 5) in the folder and prints the
// table and the goals; true when they are met.
bool runLargeWorkbooks(const std::string& measurer, const std::string& program, const std::string& folder, int rounds);
