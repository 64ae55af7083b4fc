#pragma once
// The top level: conversions one after another until the user declines another.
#include "conversion/Conversion.h"
#include "conversion/ConversionSettings.h"
#include "conversion/ScaleTable.h"
#include "listing/CellGrid.h"
#include "services/Console.h"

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
