#pragma once
// The top level: conversions one after another until the user declines another.
#include "control/ScaleTable.h"
#include "services/Console.h"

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
