#pragma once
// The precision of every intermediate: long double with a 64-bit significand;
// stored values are IEEE single precision.
#include <cstdint>
#include <cstring>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "intermediates need the 64-bit significand of x87 extended precision");
static_assert(std::numeric_limits<float>::is_iec559, "stored values are IEEE single precision");

using Extended = long double;

// An Extended's 80 bits as two integers: the same bits are the same value, and
// taking them needs no floating-point operation (the key of a memo).
struct ExtendedBits {
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

inline ExtendedBits bitsOf(const Extended& value) {
    ExtendedBits bits;
    std::memcpy(&bits.significand, &value, sizeof bits.significand);
    std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&value) + sizeof bits.significand,
                sizeof bits.signAndExponent);
    return bits;
}
