#include "listing/CellGrid.h"

void CellGrid::storeCell(const ListedCell& cell) {
    if (!holds(cell.row, cell.column)) raiseError(errorNumber::argumentOutOfRange, Location::gridStoreCell);

    columnWidth_[cell.column] = cell.columnWidth;
    if (maxRow_ < cell.row) maxRow_ = cell.row;
    if (maxColumn_ < cell.column) maxColumn_ = cell.column;
    if (minRow_ > cell.row) minRow_ = cell.row;
    if (minColumn_ > cell.column) minColumn_ = cell.column;
    cellText_[cell.row][cell.column].assign(cell.text, Location::gridCellText);
    if (!entered_[cell.row][cell.column]) {
        entered_[cell.row][cell.column] = true;
        ++cellCount_;
    }
}

const std::string& CellGrid::cellText(int row, int column) const {
    static const std::string emptyText;
    if (!holds(row, column)) return emptyText;
    return cellText_[row][column].text();
}

float CellGrid::columnWidth(int column) const {
    if (column < 0 || column > lastGridColumn) return 0;
    return columnWidth_[column];
}
