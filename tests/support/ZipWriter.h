#pragma once
// ZIP packages made in code from named parts (with libzip), for the tests and
// the benchmark: any workbook can be built part by part, and a minimal xlsx
// of given cells in one call.
#include <string>
#include <vector>

struct ZipPart {
    std::string name;
    std::string bytes;
};

// The archive's bytes: the parts in this order, deflated ("mimetype", which an
// ods package keeps first and plain, stored).
std::string zipArchive(const std::vector<ZipPart>& parts);

// Writes that archive to the file (replacing it); throws std::runtime_error when it cannot.
void writeZipFile(const std::string& fileName, const std::vector<ZipPart>& parts);

struct WorkbookCell {
    int row = 1;     // from 1
    int column = 1;  // from 1 (A)
    std::string value;
    bool number = false;  // a number as written, else a text (a shared string)
};

// The parts of an xlsx workbook with one sheet holding these cells, the
// smallest set Excel opens: content types, relationships, workbook, sheet,
// shared strings.
std::vector<ZipPart> minimalXlsxParts(const std::vector<WorkbookCell>& cells);
void writeMinimalXlsx(const std::string& fileName, const std::vector<WorkbookCell>& cells);

// The A1 name of a cell: column 1 is A, 27 AA, 16384 XFD.
std::string cellReference(int row, int column);

// Text with & < > " escaped for XML.
std::string xmlEscaped(const std::string& text);
