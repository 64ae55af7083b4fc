#pragma once
// A sheet as the sheet layout draws it, without the grid's limits: the cells
// as shown with their kind, alignment and borders, the merged ranges and the
// column widths. Rows and columns count from 1, as a sheet names them.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the value is; the general alignment follows from it.
enum class CellKind : std::uint8_t { text, number, boolean, error };

enum class CellAlignment : std::uint8_t { general, left, center, right, centerAcross };

// The sides of a cell the sheet draws a border on, as bits.
namespace cellBorder {
constexpr std::uint8_t top = 1;
constexpr std::uint8_t bottom = 2;
constexpr std::uint8_t left = 4;
constexpr std::uint8_t right = 8;
}  // namespace cellBorder

// Where a text lies in its table's bytes (SheetTable::text).
struct TextPlace {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
    bool empty() const { return length == 0; }
};

struct TableCell {
    std::int32_t row = 0;
    std::int32_t column = 0;
    CellKind kind = CellKind::text;
    CellAlignment alignment = CellAlignment::general;
    std::uint8_t borders = 0;
    bool cut = false;  // the text was longer than a TEXT holds and is cut at its 254 bytes
    TextPlace text;    // the drawing text; empty for a cell that only carries borders
};

// Both ends included.
struct MergedCells {
    std::int32_t firstRow = 0;
    std::int32_t firstColumn = 0;
    std::int32_t lastRow = 0;
    std::int32_t lastColumn = 0;
};

// The cells a reader keeps: the part of the sheet asked for (all of it, or a
// --range), and of that at most `rows` by `columns` from its top-left cell
// (the grid's 100 by 60 for the classic layout). A kept cell moves to its
// place in the table, the range's top-left cell being row 1, column 1.
struct CellWindow {
    std::int64_t firstRow = 1;
    std::int64_t firstColumn = 1;
    std::int64_t lastRow = std::int64_t{1} << 40;
    std::int64_t lastColumn = std::int64_t{1} << 40;
    std::int64_t rows = std::int64_t{1} << 40;
    std::int64_t columns = std::int64_t{1} << 40;

    bool inRange(std::int64_t row, std::int64_t column) const {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    bool holds(std::int64_t row, std::int64_t column) const {
        return inRange(row, column) && row - firstRow < rows && column - firstColumn < columns;
    }
    // Of the rows row .. row + count - 1: how many lie in the range, how many are kept.
    std::int64_t rowsInRange(std::int64_t row, std::int64_t count) const {
        return overlap(row, count, firstRow, lastRow);
    }
    std::int64_t rowsHeld(std::int64_t row, std::int64_t count) const {
        return overlap(row, count, firstRow, std::min(lastRow, firstRow + rows - 1));
    }
    std::int64_t columnsInRange(std::int64_t column, std::int64_t count) const {
        return overlap(column, count, firstColumn, lastColumn);
    }
    std::int64_t columnsHeld(std::int64_t column, std::int64_t count) const {
        return overlap(column, count, firstColumn, std::min(lastColumn, firstColumn + columns - 1));
    }
    std::int32_t tableRow(std::int64_t row) const { return static_cast<std::int32_t>(row - firstRow + 1); }
    std::int32_t tableColumn(std::int64_t column) const { return static_cast<std::int32_t>(column - firstColumn + 1); }

private:
    static std::int64_t overlap(std::int64_t start, std::int64_t count, std::int64_t first, std::int64_t last) {
        const std::int64_t from = std::max(start, first);
        const std::int64_t to = std::min(start + count - 1, last);
        return to >= from ? to - from + 1 : 0;
    }
};

// The classic layout's grid: 100 rows by 60 columns of the range.
CellWindow gridWindow(CellWindow range);
// The sheet layout's: every row and column a workbook can hold.
CellWindow sheetWindow(CellWindow range);

class SheetTable {
public:
    // More cells than this are refused (error 7): a small hostile file could
    // otherwise repeat one cell into all the memory there is.
    static constexpr std::size_t maxCells = std::size_t{1} << 22;

    // A text kept in the table's bytes, for the cells that show it: the bytes
    // of all texts lie in one run, so that a cell is a small record.
    TextPlace keepText(std::string_view text);
    std::string_view text(const TableCell& cell) const {
        return std::string_view(texts_).substr(cell.text.start, cell.text.length);
    }
    // In the order read; a later cell at the same place replaces nothing, the
    // drawing takes the last. Its text is one the table keeps.
    void addCell(const TableCell& cell);
    // Room for at least this many cells (at most maxCells), so that cells
    // added up to it are never moved. Room never used costs no memory the
    // system hands out.
    void reserveCells(std::size_t count) { cells_.reserve(std::min(count, maxCells)); }
    void addMerge(const MergedCells& merge) { merges_.push_back(merge); }
    // The width in characters of the columns first..last (a sheet's <col>, a style's width).
    void setColumnChars(std::int64_t first, std::int64_t last, int chars);
    void setDefaultColumnChars(int chars) { defaultColumnChars_ = chars; }

    const std::vector<TableCell>& cells() const { return cells_; }
    std::vector<TableCell>& cells() { return cells_; }
    const std::vector<MergedCells>& merges() const { return merges_; }
    // The column's width as the sheet gives it, else the sheet's default; nothing when neither.
    std::optional<int> columnChars(std::int64_t column) const;
    // The largest column that has a width of its own.
    std::int64_t lastSizedColumn() const { return static_cast<std::int64_t>(columnChars_.size()) - 1; }

private:
    std::vector<TableCell> cells_;
    std::string texts_;
    std::vector<MergedCells> merges_;
    std::vector<std::optional<int>> columnChars_;  // by column, from 0
    std::optional<int> defaultColumnChars_;
};

// The widest column a workbook format holds (XFD) and its last row: beyond
// them no cell is kept, whatever the file claims.
inline constexpr std::int64_t sheetColumnLimit = 16384;
inline constexpr std::int64_t sheetRowLimit = 1048576;
