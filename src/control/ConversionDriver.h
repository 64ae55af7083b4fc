#pragma once
// The top level: conversions one after another until the user declines another.
#include <cstdint>

#include "control/ConversionSettings.h"
#include "control/ScaleTable.h"
#include "drawing/CellTextPlacement.h"
#include "listing/CellGrid.h"
#include "services/Console.h"

struct ConversionResult {
    LowerRightPosition lowerRight;
    std::int64_t cellsOutsideGrid = 0;
};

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
