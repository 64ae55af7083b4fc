/*
 * Turns widths in characters into drawing units and a range of cells into its box, checking the
 * range against both lists of boundaries before reading them.
 */
#include "drawing/SheetGeometry.h"

#include <stdexcept>

#include "drawing/FontMetric.h"

double columnWidth(double characters, double textHeight) {
    return characters * characterAdvance(U'0', textHeight) + textHeight;
}

double defaultRowHeight(double textHeight) { return 2 * textHeight; }

namespace {

// The order tests come before the cast, so a negative last never turns into a huge index. Four
// edges bound three cells, so last can be 2 at most.
bool spans(std::span<const double> edges, int first, int last) {
    return first >= 0 && first <= last && static_cast<std::size_t>(last) + 1 < edges.size();
}

}  // namespace

CellBox rangeBox(std::span<const double> columnEdges, std::span<const double> rowEdges, const CellRange& range) {
    if (!spans(columnEdges, range.firstColumn, range.lastColumn) || !spans(rowEdges, range.firstRow, range.lastRow)) {
        throw std::out_of_range("cell range outside the table");
    }
    const double left = columnEdges[range.firstColumn];
    const double top = rowEdges[range.firstRow];
    return CellBox{left, top, columnEdges[range.lastColumn + 1] - left, top - rowEdges[range.lastRow + 1]};
}
