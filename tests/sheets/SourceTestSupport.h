#pragma once
// Reading a table of any format in a test: its bytes in a file of a fresh
// folder, read through the one entry into a fresh grid.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "listing/CellGrid.h"
#include "sheets/CellSource.h"
#include "services/RunTimeError.h"
#include "services/TextFile.h"
#include "support/TempFolder.h"
#include "support/ZipWriter.h"

// The built-in scale's drawing units per character.
inline const float widthUnit = static_cast<float>(100.0 / (81 * 24));

inline float widthOfChars(int chars) { return static_cast<float>(static_cast<double>(widthUnit) * chars); }

struct SourceRead {
    std::unique_ptr<CellGrid> grid = std::make_unique<CellGrid>();
    std::int64_t outside = 0;
    std::vector<std::string> warnings;
    std::optional<RunTimeError> error;

    std::string text(int row, int column) const { return std::string(grid->cellText(row, column)); }
    float width(int column) const { return grid->columnWidth(column); }
};

inline SourceRead readSourceFile(const std::string& fileName, SourceFormat format, const SourceOptions& options = {}) {
    SourceRead read;
    try {
        const std::unique_ptr<TextFile> input = TextFile::openForReading(fileName);
        const SourceReading reading = readCellSource(*input, format, options, widthUnit, *read.grid);
        read.outside = reading.cellsOutsideGrid;
        read.warnings = reading.warnings;
        input->close();
    } catch (const RunTimeError& error) {
        read.error = error;
    }
    return read;
}

inline SourceRead readSourceBytes(std::string_view bytes, SourceFormat format, const SourceOptions& options = {}) {
    const TempFolder folder;
    folder.write("input", bytes);
    return readSourceFile(folder.file("input"), format, options);
}

// The grid's cells as "B3=text", row by row; an entered cell with the empty
// text shows as "B3=" (the readers never enter one).
inline std::vector<std::string> gridCells(const CellGrid& grid) {
    std::vector<std::string> cells;
    for (int row = grid.minRow(); row <= grid.maxRow(); ++row)
        for (int column = grid.minColumn(); column <= grid.maxColumn(); ++column)
            if (!grid.cellText(row, column).empty())
                cells.push_back(cellReference(row, column) + "=" + std::string(grid.cellText(row, column)));
    if (static_cast<int>(cells.size()) != grid.cellCount()) cells.push_back("(and cells with the empty text)");
    return cells;
}

// The widths of the columns that have one, in characters: "A9 B12".
inline std::string gridWidths(const CellGrid& grid) {
    std::string widths;
    for (int column = 0; column <= CellGrid::lastGridColumn + 1; ++column) {
        const float width = grid.columnWidth(column);
        if (width == 0) continue;
        const int chars = static_cast<int>(static_cast<double>(width) / static_cast<double>(widthUnit) + 0.5);
        if (width != widthOfChars(chars))
            return "a width of no whole number of characters in column " + std::to_string(column);
        widths += (widths.empty() ? "" : " ") +
                  cellReference(0, column).substr(0, cellReference(0, column).size() - 1) + std::to_string(chars);
    }
    return widths;
}

inline std::string fixturePath(std::string_view name) {
    return std::string(CELLS2DXF_SOURCE_DIR) + "/tests/fixtures/" + std::string(name);
}

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
