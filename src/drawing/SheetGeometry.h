#pragma once
// The sheet layout's table, in drawing units with y up: columns sized by the
// font metric, rows of twice the text height, and the box of any range of cells.
#include <span>

struct CellBox {
    double left;
    double top;
    double width;
    double height;  // the box spans top - height .. top
};

// The cells of rows firstRow..lastRow and columns firstColumn..lastColumn,
// counted from 0, both ends included.
struct CellRange {
    int firstRow;
    int lastRow;
    int firstColumn;
    int lastColumn;
};

// A column as wide as `characters` digits 0 of the font metric at textHeight,
// plus a margin of half the text height on each side: what a spreadsheet's
// column width in characters means.
double columnWidth(double characters, double textHeight);

// Twice the text height: the text's cap height and half of it above and below.
double defaultRowHeight(double textHeight);

// The box of a range, from the x of every column boundary left to right and the
// y of every row boundary top to bottom. Throws std::out_of_range for a range
// that is empty or not inside the boundaries given.
CellBox rangeBox(std::span<const double> columnEdges, std::span<const double> rowEdges, const CellRange& range);
