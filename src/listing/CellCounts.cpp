/*
 * Adds and multiplies counts of zero or more, testing against the largest value before the
 * operation can overflow.
 */
#include "listing/CellCounts.h"

#include <limits>

std::int64_t addCounts(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    return a > most - b ? most : a + b;
}

std::int64_t multiplyCounts(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    // Zero goes first, since most / b would divide by it.
    if (a == 0 || b == 0) return 0;
    return a > most / b ? most : a * b;
}
