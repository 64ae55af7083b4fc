#pragma once
// What every reader must give for any input: either one of the errors a
// table's content can cause, or a grid whose texts a drawing can hold
// (printable ASCII, at most 254 bytes) and whose widths are a listing's
// (1 to 255 characters); and the text store whole again once the grid is gone.
// Read again for the sheet layout, the same input gives a table whose texts a
// drawing can hold too, and whose cells within the grid are the grid's.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "drawing/SheetDrawing.h"
#include "listing/CellGrid.h"
#include "sheets/CellSource.h"
#include "services/NumberText.h"
#include "services/TextFile.h"
#include "services/TextStore.h"
#include "support/ZipWriter.h"

namespace readerFuzz {

inline const float widthFactor = static_cast<float>(100.0 / (81 * 24));

inline void writeInput(const char* name, std::string_view bytes) {
    std::FILE* file = std::fopen(name, "wb");
    FUZZ_CHECK(file != nullptr, "cannot make %s", name);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

inline void checkGrid(const CellGrid& grid) {
    int cells = 0;
    for (int row = 0; row <= CellGrid::lastGridRow; ++row) {
        for (int column = 0; column <= CellGrid::lastGridColumn; ++column) {
            const std::string_view text = grid.cellText(row, column);
            FUZZ_CHECK(text.size() <= 254, "a text of %zu bytes", text.size());
            for (const char c : text)
                FUZZ_CHECK(c >= 0x20 && c <= 0x7E, "byte %d in a text", static_cast<unsigned char>(c));
            if (!text.empty()) ++cells;
        }
    }
    // The readers enter no cell with the empty text.
    FUZZ_CHECK(cells == grid.cellCount(), "%d cells with text, %d entered", cells, grid.cellCount());
    for (int column = 0; column <= CellGrid::lastGridColumn; ++column) {
        const float width = grid.columnWidth(column);
        if (width == 0) continue;
        bool listingWidth = false;
        for (int chars = 1; chars <= 255 && !listingWidth; ++chars)
            listingWidth = width == storeSingle(static_cast<Extended>(widthFactor) * chars, Location::csvColumnWidth);
        FUZZ_CHECK(listingWidth, "column %d is %g wide, no whole number of characters", column,
                   static_cast<double>(width));
    }
}

struct Outcome {
    std::unique_ptr<CellGrid> grid = std::make_unique<CellGrid>();
    std::int64_t outside = 0;
    int error = 0;
};

// The sheet layout's table: bad content (13), a sheet not there (5) or more
// cells than a table holds (7) are its errors; the classic grid, read without
// an error, holds the texts the table holds within its 100 rows and 60 columns.
inline void checkSheetTable(const char* name, SourceFormat format, const SourceOptions& options,
                            const Outcome& classic) {
    SheetTable table;
    try {
        const auto input = TextFile::openForReading(name);
        readCellSource(*input, format, options, table);
        input->close();
    } catch (const RunTimeError& error) {
        FUZZ_CHECK(error.number == errorNumber::badFileContent || error.number == errorNumber::argumentOutOfRange ||
                       error.number == errorNumber::outOfMemory,
                   "sheet layout: error %d at %d: %s", error.number, static_cast<int>(error.location),
                   error.detail.c_str());
        closeAllFilesQuietly();
        return;
    }
    arrangeTable(table);
    int held = 0;
    int same = 0;
    for (const TableCell& cell : table.cells()) {
        const std::string_view text = table.text(cell);
        FUZZ_CHECK(text.size() <= 254, "sheet layout: a text of %zu bytes", text.size());
        for (const char c : text)
            FUZZ_CHECK(c >= 0x20 && c <= 0x7E, "sheet layout: byte %d in a text", static_cast<unsigned char>(c));
        FUZZ_CHECK(cell.row >= 1 && cell.column >= 1, "sheet layout: a cell at %d, %d", cell.row, cell.column);
        if (text.empty() || !CellGrid::holds(cell.row, cell.column)) continue;
        ++held;
        if (classic.error == 0 && classic.grid->cellText(cell.row, cell.column) == text) ++same;
    }
    if (classic.error == 0)
        FUZZ_CHECK(held == classic.grid->cellCount() && same == held,
                   "sheet layout: %d cells in the grid's part, %d as the grid holds them, the grid %d", held, same,
                   classic.grid->cellCount());
}

// Reads the file; the errors allowed are bad content (13), a full text store
// (14) and, where the options name what is not there, an argument out of range (5).
inline Outcome readAndCheck(const char* name, SourceFormat format, const SourceOptions& options) {
    Outcome outcome;
    try {
        const auto input = TextFile::openForReading(name);
        outcome.outside = readCellSource(*input, format, options, widthFactor, *outcome.grid).cellsOutsideGrid;
        input->close();
    } catch (const RunTimeError& error) {
        outcome.error = error.number;
        FUZZ_CHECK(error.number == errorNumber::badFileContent || error.number == errorNumber::textStoreFull ||
                       error.number == errorNumber::argumentOutOfRange,
                   "error %d at %d: %s", error.number, static_cast<int>(error.location), error.detail.c_str());
        FUZZ_CHECK(!error.detail.empty() || error.number == errorNumber::textStoreFull, "error %d without a detail",
                   error.number);
    }
    if (outcome.error == 0) {
        FUZZ_CHECK(outcome.outside >= 0, "%lld cells outside", static_cast<long long>(outcome.outside));
        checkGrid(*outcome.grid);
    }
    checkSheetTable(name, format, options, outcome);
    return outcome;
}

inline void checkStoreReleased(Outcome& outcome) {
    outcome.grid.reset();
    FUZZ_CHECK(textStore().used() == 0, "the text store keeps %zu bytes", textStore().used());
}

// Workbook inputs: the sheet option, then the parts in a fixed order, each
// after a separator of two NUL bytes; an empty part is left out. An input that
// begins with PK is the archive itself.
inline std::string archiveOf(std::string_view data, const std::vector<std::string>& partNames, std::string& sheet) {
    if (data.substr(0, 2) == "PK") return std::string(data);
    std::vector<ZipPart> parts;
    std::size_t at = 0;
    for (std::size_t index = 0; at <= data.size(); ++index) {
        const std::size_t end = std::min(data.find(std::string_view("\0\0", 2), at), data.size());
        const std::string_view segment = data.substr(at, end - at);
        if (index == 0) {
            sheet = std::string(segment.substr(0, 64));
        } else if (index <= partNames.size() && !segment.empty()) {
            parts.push_back(ZipPart{partNames[index - 1], std::string(segment)});
        }
        at = end + 2;
    }
    return zipArchive(parts);
}

}  // namespace readerFuzz
