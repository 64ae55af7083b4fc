#pragma once
// The precision of every intermediate: long double with a 64-bit significand;
// stored values are IEEE single precision.
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "intermediates need the 64-bit significand of x87 extended precision");
static_assert(std::numeric_limits<float>::is_iec559, "stored values are IEEE single precision");

using Extended = long double;
