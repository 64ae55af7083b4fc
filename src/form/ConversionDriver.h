#pragma once
// The top level: conversions one after another until the user declines another.
#include <cstdint>

#include "conversion/ConversionSettings.h"
#include "conversion/ScaleTable.h"
#include "drawing/CellTextPlacement.h"
#include "drawing/DxfWriter.h"
#include "listing/CellGrid.h"
#include "services/Console.h"

struct ConversionResult {
    LowerRightPosition lowerRight;
    std::int64_t cellsOutsideGrid = 0;
};

// The entities of a grid that holds the whole table: every text, then the
// boxes when the settings ask for them. Both faces draw through this.
LowerRightPosition writeDrawingEntities(DxfWriter& writer, const CellGrid& grid, const ConversionSettings& settings);

// The Y the report shows: the bottom edge of the last used row, rounded half
// up to a whole drawing unit.
Extended reportedLowerRightY(const ConversionSettings& settings, const LowerRightPosition& lowerRight);

// The work of one answered form: the listing opened first (so one that cannot be
// opened leaves an existing drawing untouched), then the drawing; the listing
// read into the empty grid, the drawing written whole, every file closed.
ConversionResult convertListing(const ConversionSettings& settings, CellGrid& grid);

class ConversionDriver {
public:
    explicit ConversionDriver(Console& console) : console_(console) {}

    // Returns when the user declines another conversion; a failure leaves by RunTimeError.
    void run();

private:
    // One conversion from a fresh state; true when the user asks for another.
    bool convert();

    Console& console_;
    const ScaleTable scaleTable_;
};
