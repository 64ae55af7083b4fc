/*
 * Builds the benchmark's input tables and moves files to and from disk. writeTable chooses the
 * format from the end of the path: a listing goes out as plain text through writeFile, a workbook
 * as a vector of cells through the zip writer. Listing and labelled workbook take their text from
 * the same label function, so both carry equal cells. A failure detected here prints one line to
 * standard error and ends the process with status 2.
 */
#include "BenchInputs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "support/ZipWriter.h"

namespace {

// Appends the system's text for errno, so a caller whose failure set no errno clears it first; a
// stale value would print an unrelated reason.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "cells2dxf_bench: %s: %s\n", what.c_str(), errno ? std::strerror(errno) : "failed");
    std::exit(2);
}

// Good for columns 1 to 52: 26 gives Z, 27 gives AA, 52 gives AZ.
std::string columnLetters(int column) {
    if (column <= 26) return std::string(1, static_cast<char>('A' + column - 1));
    return std::string("A") + static_cast<char>('A' + column - 27);
}

// Row 1, column 1 gives 'c'; when row and column add up to 26 the letter wraps to 'a'.
char label(int row, int column) { return static_cast<char>('a' + (row + column) % 26); }

}  // namespace

std::string cellListing(int rows) {
    std::string listing;
    for (int column = 1; column <= benchColumns; ++column)
        for (int row = 1; row <= rows; ++row)
            listing += columnLetters(column) + std::to_string(row) + ": '" + label(row, column) + "\r\n";
    return listing;
}

// The same cells as a workbook of one sheet, every label a shared string.
void writeWorkbook(const std::string& path, int rows) {
    std::vector<WorkbookCell> cells;
    for (int column = 1; column <= benchColumns; ++column)
        for (int row = 1; row <= rows; ++row) cells.push_back({row, column, std::string(1, label(row, column)), false});
    try {
        writeMinimalXlsx(path, cells);
    } catch (const std::runtime_error& error) {
        errno = 0;
        fail(error.what());
    }
}

// Numbers such as 3.5, in General or, with formatted, every one in the
// built-in format 4, #,##0.00 (3.50): short texts, which the grid's 64 KB
// text store holds for all 5,200 cells.
void writeNumberWorkbook(const std::string& path, int rows, bool formatted) {
    std::vector<WorkbookCell> cells;
    for (int column = 1; column <= benchColumns; ++column)
        for (int row = 1; row <= rows; ++row)
            cells.push_back({row, column, std::to_string((row + column) % 10) + ".5", true, formatted ? 1 : 0});
    // The last field of each cell is an index into this list: 1 picks the second entry, format 4.
    const std::string styles = formatted ? "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"4\"/></cellXfs>" : "";
    try {
        writeZipFile(path, minimalXlsxParts(cells, styles));
    } catch (const std::runtime_error& error) {
        errno = 0;
        fail(error.what());
    }
}

void writeTable(const std::string& path, int rows) {
    if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".PRN") == 0) return writeFile(path, cellListing(rows));
    // These two names also end in .XLSX, so they must be tested before the general case below.
    if (path.ends_with("NUMBERS.XLSX")) return writeNumberWorkbook(path, rows, false);
    if (path.ends_with("PRICES.XLSX")) return writeNumberWorkbook(path, rows, true);
    if (path.size() >= 5 && path.compare(path.size() - 5, 5, ".XLSX") == 0) return writeWorkbook(path, rows);
    errno = 0;
    fail(path + ": no table of that kind");
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    // Closing flushes the buffer, so the test below also catches a write that fails only at the
    // end.
    file.close();
    if (!file) fail(path);
}

std::string fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) fail(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}
