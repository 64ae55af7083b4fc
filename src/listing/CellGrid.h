#pragma once
// The cells of one listing by sheet row and column, the column widths and the extents.
// Every text held is charged to the text store.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "listing/ListedCell.h"
#include "services/TextStore.h"

class CellGrid {
public:
    static constexpr int lastGridRow = 100;
    static constexpr int lastGridColumn = 60;
    static constexpr int minTrackerStart = 1000;

    CellGrid() = default;
    CellGrid(const CellGrid&) = delete;
    CellGrid& operator=(const CellGrid&) = delete;
    ~CellGrid();  // gives the texts' room back to the store

    static bool holds(int row, int column) {
        return row >= 0 && row <= lastGridRow && column >= 0 && column <= lastGridColumn;
    }

    // The cell must lie inside the grid (holds); any other is error 5.
    // A text that finds no room in the text store is error 14.
    void storeCell(const ListedCell& cell);

    // Outside the grid: the empty text. The view lasts until the next storeCell.
    std::string_view cellText(int row, int column) const;
    // Columns 0..60; column 61 (and any other outside the grid) answers 0.
    float columnWidth(int column) const;
    int minRow() const { return minRow_; }
    int maxRow() const { return maxRow_; }
    int minColumn() const { return minColumn_; }
    int maxColumn() const { return maxColumn_; }
    // The positions entered so far, each counted once.
    int cellCount() const { return cellCount_; }

private:
    // Where a cell's text lies in bytes_; all texts lie there one after another.
    struct TextPlace {
        std::uint32_t start = 0;
        std::uint32_t length = 0;
    };
    void placeText(TextPlace& place, std::string_view text);
    void gatherTexts();

    // A few bytes a cell where a string each would touch every page of a
    // grid mostly empty.
    std::array<std::array<TextPlace, lastGridColumn + 1>, lastGridRow + 1> cellText_{};
    std::string bytes_;
    std::size_t heldBytes_ = 0;  // the texts' lengths together; the rest of bytes_ is left over
    std::array<float, lastGridColumn + 1> columnWidth_{};
    int minRow_ = minTrackerStart;
    int maxRow_ = 0;
    int minColumn_ = minTrackerStart;
    int maxColumn_ = 0;
    std::array<std::array<bool, lastGridColumn + 1>, lastGridRow + 1> entered_{};
    int cellCount_ = 0;
};
