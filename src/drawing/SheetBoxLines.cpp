/*
 * Walks a table from top to bottom and turns its cell borders into joined line segments. For each
 * row it marks the edges inside merged ranges, gives out the horizontal line along the row's top,
 * then opens or closes the vertical line at each column boundary. A row's bottom borders wait for
 * the next row or for the finish, because the cells below share that edge. The whole-table
 * functions feed the same builder row by row and finish it once.
 */
#include "drawing/SheetBoxLines.h"

#include <algorithm>
#include <stdexcept>

namespace {

// A merged range within the table's columns, or one with firstColumn > lastColumn.
CellRange clipped(CellRange range, int columns) {
    // The last row is not cut, as the builder does not know how many rows will come. With 4
    // columns, a range over columns 2 to 6 becomes 2 to 3, and one over 5 to 6 becomes 5 to 3,
    // which the constructor drops.
    range.firstRow = std::max(range.firstRow, 0);
    range.firstColumn = std::max(range.firstColumn, 0);
    range.lastColumn = std::min(range.lastColumn, columns - 1);
    return range;
}

// The line at height y along the columns that carry one, in maximal runs.
template <typename Carries>
void appendRuns(const std::vector<double>& columnEdges, double y, Carries carries, std::vector<LineSegment>& finished) {
    const std::size_t columns = columnEdges.size() - 1;
    std::size_t runStart = 0;
    bool inRun = false;
    // One step past the last column closes a run that reaches the right edge. With edges 0, 10,
    // 20, 30 and lines on columns 0 and 1, the run closes at column 2 as one segment from 0 to 20.
    for (std::size_t column = 0; column <= columns; ++column) {
        const bool on = column < columns && carries(column);
        if (on && !inRun) runStart = column;
        if (!on && inRun) finished.push_back(LineSegment{columnEdges[runStart], y, columnEdges[column], y});
        inRun = on;
    }
}

}  // namespace

BoxLineBuilder::BoxLineBuilder(std::vector<double> columnEdges, double tableTop, std::vector<CellRange> merges)
    : columnEdges_(std::move(columnEdges)), rowTop_(tableTop) {
    // Without this check the subtraction below would wrap around for an empty list.
    if (columnEdges_.empty()) throw std::invalid_argument("a table needs its left edge");
    const std::size_t columns = columnEdges_.size() - 1;
    for (const CellRange& merge : merges) {
        const CellRange range = clipped(merge, static_cast<int>(columns));
        if (range.firstRow <= range.lastRow && range.firstColumn <= range.lastColumn) merges_.push_back(range);
    }
    // The order lets markMerges take up ranges by moving nextMerge_ forward, without searching the
    // list again for each row.
    std::sort(merges_.begin(), merges_.end(),
              [](const CellRange& a, const CellRange& b) { return a.firstRow < b.firstRow; });
    previousSides_.resize(columns);
    boxedSides_.assign(columns, CellSides{true, true, true, true});
    mergedAbove_.resize(columns);
    mergedLeft_.resize(columns + 1);
    openFrom_.resize(columns + 1);
    open_.resize(columns + 1);
}

void BoxLineBuilder::markMerges() {
    std::erase_if(activeMerges_, [this](const CellRange& merge) { return merge.lastRow < row_; });
    for (; nextMerge_ < merges_.size() && merges_[nextMerge_].firstRow <= row_; ++nextMerge_) {
        activeMerges_.push_back(merges_[nextMerge_]);
    }
    std::fill(mergedAbove_.begin(), mergedAbove_.end(), 0);
    std::fill(mergedLeft_.begin(), mergedLeft_.end(), 0);
    for (const CellRange& merge : activeMerges_) {
        // In its first row the range's top edge is its outline and may carry a line; in later rows
        // the edge lies inside.
        if (merge.firstRow < row_) {
            std::fill(mergedAbove_.begin() + merge.firstColumn, mergedAbove_.begin() + merge.lastColumn + 1, 1);
        }
        // A range over columns 1 to 3 hides boundaries 2 and 3; boundaries 1 and 4 are its
        // outline.
        std::fill(mergedLeft_.begin() + merge.firstColumn + 1, mergedLeft_.begin() + merge.lastColumn + 1, 1);
    }
}

// The line ends at rowTop_: the top of the row that breaks it, or the table's bottom when called
// from finish.
void BoxLineBuilder::closeVertical(std::size_t boundary, std::vector<LineSegment>& finished) {
    const double x = columnEdges_[boundary];
    finished.push_back(LineSegment{x, openFrom_[boundary], x, rowTop_});
    open_[boundary] = 0;
}

void BoxLineBuilder::addRow(double bottom, std::span<const CellSides> sides, std::vector<LineSegment>& finished) {
    if (finished_) throw std::logic_error("box lines already finished");
    const std::size_t columns = previousSides_.size();
    if (sides.size() != columns) throw std::invalid_argument("one set of borders for every column");
    markMerges();

    appendRuns(columnEdges_, rowTop_, [&](std::size_t column) {
        return !mergedAbove_[column] && (sides[column].top || (row_ > 0 && previousSides_[column].bottom));
    }, finished);

    // There is one boundary more than columns: the first has no cell to its left and the last none
    // to its right.
    for (std::size_t boundary = 0; boundary <= columns; ++boundary) {
        const bool carries = !mergedLeft_[boundary] && ((boundary > 0 && sides[boundary - 1].right) ||
                                                        (boundary < columns && sides[boundary].left));
        if (carries && !open_[boundary]) {
            openFrom_[boundary] = rowTop_;
            open_[boundary] = 1;
        } else if (!carries && open_[boundary]) {
            closeVertical(boundary, finished);
        }
    }

    // These steps come after the lines above, which still need the previous row's borders and this
    // row's top.
    std::copy(sides.begin(), sides.end(), previousSides_.begin());
    rowTop_ = bottom;
    ++row_;
}

void BoxLineBuilder::addBoxedRow(double bottom, std::vector<LineSegment>& finished) {
    addRow(bottom, boxedSides_, finished);
}

void BoxLineBuilder::finish(std::vector<LineSegment>& finished) {
    if (finished_) throw std::logic_error("box lines already finished");
    finished_ = true;
    // Merged ranges are cut at the table's edge: its bottom line is whole.
    appendRuns(columnEdges_, rowTop_, [&](std::size_t column) { return row_ > 0 && previousSides_[column].bottom; },
               finished);
    const std::size_t columns = previousSides_.size();
    for (std::size_t boundary = 0; boundary <= columns; ++boundary) {
        if (open_[boundary]) closeVertical(boundary, finished);
    }
}

namespace {

std::vector<LineSegment> tableLines(std::span<const double> columnEdges, std::span<const double> rowEdges,
                                    std::span<const CellRange> merges, std::span<const CellSides> sides) {
    std::vector<LineSegment> lines;
    if (rowEdges.empty()) return lines;
    BoxLineBuilder builder({columnEdges.begin(), columnEdges.end()}, rowEdges.front(), {merges.begin(), merges.end()});
    // The builder has already thrown if there were no column edges, so this cannot wrap.
    const std::size_t columns = columnEdges.size() - 1;
    for (std::size_t row = 0; row + 1 < rowEdges.size(); ++row) {
        // Empty sides stand for a fully boxed table. From borderLines they can be empty only when
        // the table has no cells, so nothing gets boxed by mistake.
        if (sides.empty()) {
            builder.addBoxedRow(rowEdges[row + 1], lines);
        } else {
            // With 3 columns, row 2 takes the sets 6 to 8.
            builder.addRow(rowEdges[row + 1], sides.subspan(row * columns, columns), lines);
        }
    }
    builder.finish(lines);
    return lines;
}

}  // namespace

std::vector<LineSegment> boxedTableLines(std::span<const double> columnEdges, std::span<const double> rowEdges,
                                         std::span<const CellRange> merges) {
    return tableLines(columnEdges, rowEdges, merges, {});
}

std::vector<LineSegment> borderLines(std::span<const double> columnEdges, std::span<const double> rowEdges,
                                     std::span<const CellRange> merges, std::span<const CellSides> sides) {
    const std::size_t rows = rowEdges.empty() ? 0 : rowEdges.size() - 1;
    // With 4 row edges and 3 column edges, 3 times 2 makes 6 sets; the check keeps the slices
    // taken in tableLines within the span.
    if (columnEdges.empty() || sides.size() != rows * (columnEdges.size() - 1)) {
        throw std::invalid_argument("one set of borders for every cell");
    }
    return tableLines(columnEdges, rowEdges, merges, sides);
}
