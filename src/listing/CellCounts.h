#pragma once
// Counts of cells beyond the grid: a table may repeat a row or a cell more
// often than 64 bits can count, so sums and products stop at the largest count.
#include <cstdint>

std::int64_t addCounts(std::int64_t a, std::int64_t b);
std::int64_t multiplyCounts(std::int64_t a, std::int64_t b);
