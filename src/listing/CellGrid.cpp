#include "listing/CellGrid.h"

#include <algorithm>

namespace {

// Bytes left over by replaced texts are gathered away once there are this many.
constexpr std::size_t leftOverLimit = std::size_t{64} << 10;

}  // namespace

CellGrid::~CellGrid() {
    for (const auto& row : cellText_)
        for (const TextPlace& place : row) textStore().chargeText(place.length, 0, Location::storeText);
}

void CellGrid::storeCell(const ListedCell& cell) {
    if (!holds(cell.row, cell.column)) raiseError(errorNumber::argumentOutOfRange, Location::gridStoreCell);

    columnWidth_[cell.column] = cell.columnWidth;
    if (maxRow_ < cell.row) maxRow_ = cell.row;
    if (maxColumn_ < cell.column) maxColumn_ = cell.column;
    if (minRow_ > cell.row) minRow_ = cell.row;
    if (minColumn_ > cell.column) minColumn_ = cell.column;
    TextPlace& place = cellText_[cell.row][cell.column];
    textStore().chargeText(place.length, cell.text.size(), Location::gridCellText);
    try {
        placeText(place, cell.text);
    } catch (...) {
        // Out of memory: the store is charged for what the cell holds.
        textStore().chargeText(cell.text.size(), place.length, Location::storeText);
        throw;
    }
    if (!entered_[cell.row][cell.column]) {
        entered_[cell.row][cell.column] = true;
        ++cellCount_;
    }
}

// A text no longer than the one it replaces takes its place; a longer one goes
// at the end. The store's charge keeps the texts held small, and what replaced
// texts leave over is bounded by gathering the texts afresh. Whatever fails on
// the way, the place holds a text whole.
void CellGrid::placeText(TextPlace& place, std::string_view text) {
    if (text.size() > place.length) {
        if (bytes_.size() - heldBytes_ + place.length > leftOverLimit) {
            heldBytes_ -= place.length;
            place.length = 0;
            gatherTexts();
        }
        const std::size_t start = bytes_.size();
        bytes_.append(text);
        place.start = static_cast<std::uint32_t>(start);
    } else {
        std::copy(text.begin(), text.end(), bytes_.begin() + place.start);
    }
    heldBytes_ = heldBytes_ - place.length + text.size();
    place.length = static_cast<std::uint32_t>(text.size());
}

void CellGrid::gatherTexts() {
    std::string gathered;
    gathered.reserve(heldBytes_);
    for (auto& row : cellText_) {
        for (TextPlace& place : row) {
            const std::size_t start = gathered.size();
            gathered.append(bytes_, place.start, place.length);
            place.start = static_cast<std::uint32_t>(start);
        }
    }
    bytes_ = std::move(gathered);
}

std::string_view CellGrid::cellText(int row, int column) const {
    if (!holds(row, column)) return {};
    const TextPlace& place = cellText_[row][column];
    return std::string_view(bytes_).substr(place.start, place.length);
}

float CellGrid::columnWidth(int column) const {
    if (column < 0 || column > lastGridColumn) return 0;
    return columnWidth_[column];
}
