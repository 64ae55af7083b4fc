#pragma once
// The box lines of the sheet layout as LINE segments: every run of unit edges
// that carry a line joined into one segment, broken only where an edge carries
// none or where a merged range takes the edge inside itself. No edge is drawn
// twice. Rows can be fed one at a time, so that a long table never needs more
// than its current row, its merged ranges and one open line per column boundary.
#include <span>
#include <vector>

#include "drawing/SheetGeometry.h"

// Horizontal segments run left to right (y1 == y2, x1 < x2), vertical ones top
// to bottom (x1 == x2, y1 > y2), end points taken from the edges as given.
struct LineSegment {
    double x1;
    double y1;
    double x2;
    double y2;

    bool operator==(const LineSegment&) const = default;
};

// The borders of one cell as the sheet gives them. The edge between two cells
// carries a line when either cell has a border on it.
struct CellSides {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
};

class BoxLineBuilder {
public:
    // Merged ranges reaching past the table's columns or rows are cut at its
    // edges; a range with its first index after its last is ignored.
    BoxLineBuilder(std::vector<double> columnEdges, double tableTop, std::vector<CellRange> merges);

    // The next row down, its bottom at `bottom`, with the borders of each of its
    // cells (one for every column). Segments that this row completes, the line
    // along its top and the vertical lines it breaks, are appended to `finished`.
    void addRow(double bottom, std::span<const CellSides> sides, std::vector<LineSegment>& finished);
    // The same for a row whose cells are all boxed.
    void addBoxedRow(double bottom, std::vector<LineSegment>& finished);
    // The line along the last row's bottom and the vertical lines still open.
    // The builder takes no rows after this.
    void finish(std::vector<LineSegment>& finished);

private:
    void closeVertical(std::size_t boundary, std::vector<LineSegment>& finished);
    void markMerges();

    std::vector<double> columnEdges_;
    std::vector<CellRange> merges_;  // by first row
    std::size_t nextMerge_ = 0;
    std::vector<CellRange> activeMerges_;
    int row_ = 0;  // the index of the row that comes next
    double rowTop_;
    bool finished_ = false;
    std::vector<CellSides> previousSides_;
    std::vector<CellSides> boxedSides_;
    std::vector<char> mergedAbove_;  // per column: the top edge of this row lies inside a merge
    std::vector<char> mergedLeft_;   // per boundary: the edge in this row lies inside a merge
    std::vector<double> openFrom_;   // per boundary: the top of its open vertical line
    std::vector<char> open_;
};

// The whole table at once, every cell boxed.
std::vector<LineSegment> boxedTableLines(std::span<const double> columnEdges, std::span<const double> rowEdges,
                                         std::span<const CellRange> merges);

// The whole table at once, with the borders of its cells row by row (one per cell).
std::vector<LineSegment> borderLines(std::span<const double> columnEdges, std::span<const double> rowEdges,
                                     std::span<const CellRange> merges, std::span<const CellSides> sides);
