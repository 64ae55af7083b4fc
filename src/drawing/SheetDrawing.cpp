/*
 * Turns a table of cells into TEXT and LINE entities and words the warnings about them.
 * arrangeTable comes first: it leaves one cell per place, in row and column order, and the drawing
 * depends on that order because it reads the cells in a single forward pass. writeSheetDrawing
 * finds the used extent and hands it to a SheetPainter, which goes down the rows, writing each
 * row's texts and then the line segments the box builder has given. The result lists squeezed and
 * cut cells by their place in the sheet, ready for squeezeWarning and cutWarning.
 */
#include "drawing/SheetDrawing.h"

#include <algorithm>
#include <cmath>

#include "drawing/FontMetric.h"
#include "drawing/SheetBoxLines.h"
#include "drawing/SheetGeometry.h"
#include "drawing/SheetTextPlacement.h"
#include "table/CellNames.h"

namespace {

// Spreadsheets keep no column narrower than this; a width of 0 is the default.
constexpr int defaultChars = 9;
// At most this many cells are named in a warning.
constexpr std::size_t namedSqueezes = 10;

// Both ends are included, in the table's own row and column numbers. As created it is empty, since
// -1 lies below 0.
struct Extent {
    int firstRow = 0;
    int lastRow = -1;
    int firstColumn = 0;
    int lastColumn = -1;
    bool empty() const { return lastRow < firstRow || lastColumn < firstColumn; }
};

Extent extentOf(const SheetTable& table, bool fromFirstCell) {
    // The first cell or merge taken replaces these start values. With neither, INT32_MAX stays
    // above 0 and the extent reads as empty.
    Extent extent{INT32_MAX, 0, INT32_MAX, 0};
    const auto take = [&](int row, int column) {
        extent.firstRow = std::min(extent.firstRow, row);
        extent.lastRow = std::max(extent.lastRow, row);
        extent.firstColumn = std::min(extent.firstColumn, column);
        extent.lastColumn = std::max(extent.lastColumn, column);
    };
    for (const TableCell& cell : table.cells()) take(cell.row, cell.column);
    // Merges count as well as cells, so a merged range reaching past the last cell still gets its
    // full box.
    for (const MergedCells& merge : table.merges()) {
        take(merge.firstRow, merge.firstColumn);
        take(merge.lastRow, merge.lastColumn);
    }
    if (extent.empty()) return Extent{};
    // Only the start moves: cells in rows 3 to 5 then give rows 1 to 5, the first two of them
    // without texts.
    if (fromFirstCell) extent.firstRow = extent.firstColumn = 1;
    return extent;
}

// An alignment set in the cell wins; only general falls through to the second switch, where the
// kind of value decides.
HorizontalAlignment alignmentOf(const TableCell& cell) {
    switch (cell.alignment) {
        case CellAlignment::left: return HorizontalAlignment::left;
        case CellAlignment::center:
        case CellAlignment::centerAcross: return HorizontalAlignment::center;
        case CellAlignment::right: return HorizontalAlignment::right;
        case CellAlignment::general: break;
    }
    switch (cell.kind) {
        case CellKind::number: return HorizontalAlignment::right;
        case CellKind::boolean:
        case CellKind::error: return HorizontalAlignment::center;
        case CellKind::text: break;
    }
    return HorizontalAlignment::left;
}

bool contains(const MergedCells& merge, int row, int column) {
    return row >= merge.firstRow && row <= merge.lastRow && column >= merge.firstColumn && column <= merge.lastColumn;
}

// Paints one extent, once, from top to bottom. active_, nextMerge_, rowTop_ and rowBottom_
// describe the current row and only move forward, so rows can't be revisited or taken out of
// order. Writer, table and settings are held by reference and must outlive the painter.
class SheetPainter {
public:
    SheetPainter(DxfWriter& writer, const SheetTable& table, const SheetDrawingSettings& settings, const Extent& extent)
        : writer_(writer), table_(table), settings_(settings), extent_(extent) {
        const int columns = extent.lastColumn - extent.firstColumn + 1;
        // n columns have n + 1 boundaries. With a first column of 2, column 4 runs from edges_[2]
        // to edges_[3].
        edges_.reserve(static_cast<std::size_t>(columns) + 1);
        edges_.push_back(settings.upperLeftX);
        for (int column = extent.firstColumn; column <= extent.lastColumn; ++column) {
            int chars = table.columnChars(column).value_or(defaultChars);
            if (chars <= 0) chars = defaultChars;
            edges_.push_back(edges_.back() + columnWidth(chars, settings.textHeight));
        }
        for (const MergedCells& merge : table.merges()) {
            // Clipping keeps later lookups in edges_ within bounds, and gives the merge a top-left
            // corner inside the extent for drawText to compare with.
            MergedCells clipped{std::max(merge.firstRow, extent.firstRow), std::max(merge.firstColumn, extent.firstColumn),
                                std::min(merge.lastRow, extent.lastRow), std::min(merge.lastColumn, extent.lastColumn)};
            // A merge wholly outside the extent comes out of the clipping with its last row or
            // column before its first and is dropped.
            if (clipped.firstRow <= clipped.lastRow && clipped.firstColumn <= clipped.lastColumn) merges_.push_back(clipped);
        }
        // takeMerges walks this list with a single forward index and would miss merges that stood
        // out of row order.
        std::sort(merges_.begin(), merges_.end(),
                  [](const MergedCells& a, const MergedCells& b) { return a.firstRow < b.firstRow; });
    }

    // Good for one call: it uses up nextMerge_ and moves result_ out at the end.
    SheetDrawingResult paint() {
        writer_.useTextLook(settings_.textHeightText, settings_.textStyleName);
        std::vector<CellRange> ranges;
        // Here ranges count from 0 at the extent's corner: with a first row of 3, a merge over
        // rows 4 to 5 becomes 1 to 2.
        for (const MergedCells& merge : merges_)
            ranges.push_back(CellRange{merge.firstRow - extent_.firstRow, merge.lastRow - extent_.firstRow,
                                       merge.firstColumn - extent_.firstColumn, merge.lastColumn - extent_.firstColumn});
        BoxLineBuilder builder(edges_, settings_.upperLeftY, std::move(ranges));
        std::vector<CellSides> sides(edges_.size() - 1);
        std::vector<LineSegment> segments;
        const std::vector<TableCell>& cells = table_.cells();
        std::size_t next = 0;
        const bool sheetBorders = settings_.boxes == BoxChoice::sheet;
        for (int row = extent_.firstRow; row <= extent_.lastRow; ++row) {
            takeMerges(row);
            // The vector is reused from row to row; without the reset a column with no cell in
            // this row would repeat the borders of the row above.
            if (sheetBorders) std::fill(sides.begin(), sides.end(), CellSides{});
            // Takes the run of cells belonging to this row. The scan stops at the first cell of
            // another row, so a cell out of row order would hold it up and leave cells undrawn.
            const std::size_t rowStart = next;
            while (next < cells.size() && cells[next].row == row) ++next;
            // Both edges come from the same formula, so one row's bottom is exactly the next row's
            // top. With upperLeftY 0 and rowHeight 0.25 the third row runs from -0.5 to -0.75.
            rowTop_ = rowTop(row);
            rowBottom_ = rowTop(row + 1);
            for (std::size_t at = rowStart; at < next; ++at) {
                const TableCell& cell = cells[at];
                // Must come before the borders are stored, as the column offset indexes sides and,
                // in drawText, edges_.
                if (cell.column < extent_.firstColumn || cell.column > extent_.lastColumn) continue;
                // Borders are taken before the test for text, so an empty cell can still have its
                // box drawn.
                if (sheetBorders) {
                    const std::uint8_t b = cell.borders;
                    sides[static_cast<std::size_t>(cell.column - extent_.firstColumn)] =
                        CellSides{(b & cellBorder::top) != 0, (b & cellBorder::bottom) != 0,
                                  (b & cellBorder::left) != 0, (b & cellBorder::right) != 0};
                }
                if (!cell.text.empty()) drawText(cell, std::span(cells).subspan(at + 1, next - at - 1));
            }
            const double bottom = rowBottom_;
            if (settings_.boxes == BoxChoice::all) builder.addBoxedRow(bottom, segments);
            if (settings_.boxes == BoxChoice::sheet) builder.addRow(bottom, sides, segments);
            writeLines(segments);
        }
        if (settings_.boxes != BoxChoice::none) {
            builder.finish(segments);
            writeLines(segments);
        }
        result_.right = edges_.back();
        result_.bottom = rowTop(extent_.lastRow + 1);
        result_.rows = extent_.lastRow - extent_.firstRow + 1;
        result_.columns = static_cast<int>(edges_.size()) - 1;
        return std::move(result_);
    }

private:
    // Rows are placed by multiplication, so that a long table gathers no error.
    double rowTop(int row) const {
        return settings_.upperLeftY - static_cast<double>(row - extent_.firstRow) * settings_.rowHeight;
    }

    // Drops the merges that ended above this row and adds those that have begun. It has to run
    // before any mergeAt for the row, and it makes pointers from earlier mergeAt calls invalid.
    void takeMerges(int row) {
        std::erase_if(active_, [row](const MergedCells& merge) { return merge.lastRow < row; });
        for (; nextMerge_ < merges_.size() && merges_[nextMerge_].firstRow <= row; ++nextMerge_)
            if (merges_[nextMerge_].lastRow >= row) active_.push_back(merges_[nextMerge_]);
    }

    const MergedCells* mergeAt(int row, int column) const {
        for (const MergedCells& merge : active_)
            if (contains(merge, row, column)) return &merge;
        return nullptr;
    }

    // The box of columns first..last in the row being painted, or of rows first..last.
    CellBox boxOf(int firstColumn, int lastColumn) const {
        return boxAt(firstColumn, lastColumn, rowTop_, rowBottom_);
    }
    // For a merge over several rows: its bottom lies below the current row, so both edges are
    // computed from the row numbers instead of taken from rowTop_ and rowBottom_.
    CellBox boxOf(int firstRow, int lastRow, int firstColumn, int lastColumn) const {
        return boxAt(firstColumn, lastColumn, rowTop(firstRow), rowTop(lastRow + 1));
    }
    CellBox boxAt(int firstColumn, int lastColumn, double top, double bottom) const {
        // The right edge is the boundary after the last column, hence the + 1; a single column
        // passes the same number twice.
        const double left = edges_[static_cast<std::size_t>(firstColumn - extent_.firstColumn)];
        const double right = edges_[static_cast<std::size_t>(lastColumn - extent_.firstColumn) + 1];
        return CellBox{left, top, right - left, top - bottom};
    }

    // A centred-across text spans the empty cells to its right, up to the
    // next cell with a text, a merged range or the table's last column.
    int acrossEnd(const TableCell& cell, std::span<const TableCell> rest) const {
        int last = extent_.lastColumn;
        // Cells without text may be listed too, for their borders say, and are passed over. The
        // first one with text is the nearest only because the row is in column order.
        for (const TableCell& other : rest) {
            if (!other.text.empty()) {
                last = std::min(last, other.column - 1);
                break;
            }
        }
        // A text in column 2 with the next text in column 5 may reach column 4; if a merge covers
        // column 4, it ends at 3. A merge right beside the cell leaves it just its own column.
        for (int column = cell.column + 1; column <= last; ++column)
            if (mergeAt(cell.row, column)) return column - 1;
        return last;
    }

    // Picks the box, then aligns, measures and places the text in it. A merge takes precedence
    // over centring across, so such a cell inside a merge is centred in the merged box alone.
    void drawText(const TableCell& cell, std::span<const TableCell> restOfRow) {
        CellBox box{};
        if (const MergedCells* merge = mergeAt(cell.row, cell.column)) {
            if (merge->firstRow != cell.row || merge->firstColumn != cell.column) return;  // covered: draws nothing
            box = boxOf(merge->firstRow, merge->lastRow, merge->firstColumn, merge->lastColumn);
        } else if (cell.alignment == CellAlignment::centerAcross) {
            box = boxOf(cell.column, acrossEnd(cell, restOfRow));
        } else {
            box = boxOf(cell.column, cell.column);
        }
        const HorizontalAlignment alignment = alignmentOf(cell);
        // A right-aligned text's leading blanks (" 1/2" of a fraction format)
        // move no ink where a CAD program aligns the whole text; LibreCAD
        // aligns its ink and draws them after it, past the box.
        std::string_view text = table_.text(cell);
        if (alignment == HorizontalAlignment::right) {
            // A text of nothing but blanks has no ink to find and keeps its blanks.
            if (const std::size_t ink = text.find_first_not_of(' '); ink != std::string_view::npos)
                text.remove_prefix(ink);
        }
        // Measured after the blanks are removed, so that they neither cause a squeeze nor shift
        // the left end that placeText works out.
        const double width = textWidth(text, settings_.textHeight);
        const PlacedText placed = placeText(box, alignment, width, settings_.textHeight);
        // Reached only by texts that are drawn; one covered by a merge has already returned and is
        // neither counted nor reported.
        ++result_.cells;
        // Table rows count from 1, so 1 is taken off before adding the sheet's offset: table row 3
        // with sheetRowOfFirst 5 is sheet row 7.
        if (cell.cut)
            result_.cut.push_back(
                SheetPlace{cell.row - 1 + settings_.sheetRowOfFirst, cell.column - 1 + settings_.sheetColumnOfFirst});
        if (placed.fit == TextFit::squeezedTooFar)
            result_.squeezed.push_back(SqueezedText{cell.row - 1 + settings_.sheetRowOfFirst,
                                                    cell.column - 1 + settings_.sheetColumnOfFirst, placed.widthFactor});
        writer_.writeJustifiedTextEntity(JustifiedText{placed.insertX, placed.insertY, placed.alignX, placed.alignY,
                                                       placed.horizontalJustification, placed.widthFactor,
                                                       width * placed.widthFactor, text});
    }

    // Empties the list after writing, because paint hands the same vector to the builder for each
    // row and old lines would otherwise be written again.
    void writeLines(std::vector<LineSegment>& segments) {
        for (const LineSegment& line : segments) writer_.writeLineEntity(line.x1, line.y1, line.x2, line.y2);
        segments.clear();
    }

    DxfWriter& writer_;
    const SheetTable& table_;
    const SheetDrawingSettings& settings_;
    const Extent extent_;
    std::vector<double> edges_;
    std::vector<MergedCells> merges_;  // by first row
    std::size_t nextMerge_ = 0;
    std::vector<MergedCells> active_;  // those that reach the current row
    double rowTop_ = 0;                // and the current row's edges
    double rowBottom_ = 0;
    SheetDrawingResult result_;
};

}  // namespace

// Works in place on the table's own cells. Rows serve as indexes into the counts below, so they
// must not be negative.
void arrangeTable(SheetTable& table) {
    std::vector<TableCell>& cells = table.cells();
    const auto before = [](const TableCell& a, const TableCell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    };
    // Cells sharing a place still count as sorted here, so duplicates are dealt with in the last
    // loop whether or not a sort was needed.
    if (!std::is_sorted(cells.begin(), cells.end(), before)) {
        // By row, counting (a listing comes column by column), then by column
        // within each row, both keeping the order read; the cells are moved
        // along the cycles of the order found, so no second table is needed.
        int lastRow = 0;
        for (const TableCell& cell : cells) lastRow = std::max(lastRow, cell.row);
        std::vector<std::uint32_t> rowStart(static_cast<std::size_t>(lastRow) + 2);
        // Each row is counted one slot further on, so that after the running sum rowStart[r] is
        // the number of cells in rows before r. Rows 2, 1, 2 give 0, 0, 1, 3: row 1 starts at 0,
        // row 2 at 1 and ends before 3.
        for (const TableCell& cell : cells) ++rowStart[static_cast<std::size_t>(cell.row) + 1];
        for (std::size_t row = 1; row < rowStart.size(); ++row) rowStart[row] += rowStart[row - 1];
        std::vector<std::uint32_t> order(cells.size());
        // A copy to advance while filling; rowStart itself must stay intact as the bounds for the
        // sort by column. Rows 2, 1, 2 yield the order 1, 0, 2.
        std::vector<std::uint32_t> next(rowStart.begin(), rowStart.end() - 1);
        for (std::uint32_t at = 0; at < cells.size(); ++at) order[next[static_cast<std::size_t>(cells[at].row)]++] = at;
        for (std::size_t row = 0; row + 1 < rowStart.size(); ++row) {
            const auto first = order.begin() + rowStart[row];
            const auto last = order.begin() + rowStart[row + 1];
            const auto byColumn = [&](std::uint32_t a, std::uint32_t b) { return cells[a].column < cells[b].column; };
            // Has to be stable: cells at one place must stay in the order read, since the last
            // loop decides by which came later.
            if (!std::is_sorted(first, last, byColumn)) std::stable_sort(first, last, byColumn);
        }
        // order[i] is the cell that belongs at i.
        for (std::uint32_t start = 0; start < order.size(); ++start) {
            if (order[start] == start) continue;
            // Follows one cycle. For the order 1, 0, 2 the cell at 0 is held, cell 1 moves to 0,
            // and the held cell goes to 1. Setting order[at] to at marks a place as done, so the
            // outer loop skips it.
            TableCell held = std::move(cells[start]);
            std::uint32_t at = start;
            while (order[at] != start) {
                const std::uint32_t from = order[at];
                cells[at] = std::move(cells[from]);
                order[at] = at;
                at = from;
            }
            cells[at] = std::move(held);
            order[at] = at;
        }
    }
    // cells[0] to cells[kept - 1] are finished. As equal places are now neighbours, comparing with
    // the last kept cell is enough.
    std::size_t kept = 0;
    for (std::size_t at = 0; at < cells.size(); ++at) {
        if (kept > 0 && cells[kept - 1].row == cells[at].row && cells[kept - 1].column == cells[at].column) {
            // A later cell without a value keeps the text before it and adds its borders.
            TableCell& earlier = cells[kept - 1];
            if (cells[at].text.empty() && !earlier.text.empty()) {
                earlier.borders |= cells[at].borders;
            } else {
                // A later cell with text replaces the earlier one entirely, borders included.
                earlier = std::move(cells[at]);
            }
        } else {
            // The test avoids moving a cell onto itself while no duplicate has turned up yet.
            if (kept != at) cells[kept] = std::move(cells[at]);
            ++kept;
        }
    }
    cells.resize(kept);
}

SheetDrawingResult writeSheetDrawing(DxfWriter& writer, const SheetTable& table, const SheetDrawingSettings& settings) {
    const Extent extent = extentOf(table, settings.fromFirstCell);
    // Nothing is written to the writer in this case; the result has zero rows and columns, and its
    // lower-right corner is the upper-left one.
    if (extent.empty()) {
        SheetDrawingResult result;
        result.right = settings.upperLeftX;
        result.bottom = settings.upperLeftY;
        return result;
    }
    return SheetPainter(writer, table, settings, extent).paint();
}

// Twelve places give ten names and " and 2 more". Expects at least one place, as an empty list
// would leave just the ending.
std::string cutWarning(const std::vector<SheetPlace>& cut) {
    std::string cells;
    for (std::size_t at = 0; at < cut.size() && at < namedSqueezes; ++at)
        cells += (at == 0 ? "" : ", ") + cellName(cut[at].row, cut[at].column);
    if (cut.size() > namedSqueezes) cells += " and " + std::to_string(cut.size() - namedSqueezes) + " more";
    return cells + " cut at 254 bytes, the most a TEXT holds";
}

std::string squeezeWarning(const std::vector<SqueezedText>& squeezed) {
    std::string cells;
    std::vector<std::int64_t> columns;
    for (std::size_t at = 0; at < squeezed.size() && at < namedSqueezes; ++at) {
        const SqueezedText& text = squeezed[at];
        // Rounded down, so that a factor of 0.699, which is under the warning limit of 0.7, reads
        // 69% and not 70%.
        const int percent = static_cast<int>(std::floor(text.widthFactor * 100));
        cells += (at == 0 ? "" : ", ") + cellName(text.row, text.column) + (at == 0 ? " squeezed to " : " to ") +
                 std::to_string(percent) + "%";
        // Each column is listed once, in the order first met, and only for the cells named above.
        if (std::find(columns.begin(), columns.end(), text.column) == columns.end()) columns.push_back(text.column);
    }
    if (squeezed.size() > namedSqueezes) cells += " and " + std::to_string(squeezed.size() - namedSqueezes) + " more";
    std::string names;
    for (const std::int64_t column : columns) names += (names.empty() ? "" : ", ") + columnName(column);
    return cells + ": widen column" + (columns.size() > 1 ? "s " : " ") + names;
}
