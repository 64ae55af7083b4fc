#pragma once
// The cells of one listing by sheet row and column, the column widths and the extents.
// Every text held is charged to the text store.
#include <array>
#include <string>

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

    static bool holds(int row, int column) {
        return row >= 0 && row <= lastGridRow && column >= 0 && column <= lastGridColumn;
    }

    // The cell must lie inside the grid (holds); any other is error 5.
    // A text that finds no room in the text store is error 14.
    void storeCell(const ListedCell& cell);

    // Outside the grid: the empty text.
    const std::string& cellText(int row, int column) const;
    // Columns 0..60; column 61 (and any other outside the grid) answers 0.
    float columnWidth(int column) const;
    int minRow() const { return minRow_; }
    int maxRow() const { return maxRow_; }
    int minColumn() const { return minColumn_; }
    int maxColumn() const { return maxColumn_; }
    // The positions entered so far, each counted once.
    int cellCount() const { return cellCount_; }

private:
    std::array<std::array<StoredText, lastGridColumn + 1>, lastGridRow + 1> cellText_;
    std::array<float, lastGridColumn + 1> columnWidth_{};
    int minRow_ = minTrackerStart;
    int maxRow_ = 0;
    int minColumn_ = minTrackerStart;
    int maxColumn_ = 0;
    std::array<std::array<bool, lastGridColumn + 1>, lastGridRow + 1> entered_{};
    int cellCount_ = 0;
};
