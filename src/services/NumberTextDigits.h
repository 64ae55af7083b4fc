#pragma once
// The sixteen significant digits of a number, correctly rounded (to nearest,
// ties to even, on the exact binary value): the digits first, the layout of
// the text is formatNumber's.
#include <cstdint>
#include <optional>

#include "services/Extended.h"

struct SignificantDigits {
    std::uint64_t digits;  // 10^15 <= digits < 10^16, the rounded value's leading sixteen
    int exponent;          // the decimal exponent of the rounded value's leading digit
    int leadingExponent;   // of the value's leading digit before rounding; one less after a carry
};

// The magnitude of a finite value as significand * 2^exponent, from its bits.
struct BinaryValue {
    std::uint64_t significand;  // 0 only for a zero
    int exponent;
};
BinaryValue binaryValueOf(const Extended& value);

// For a magnitude above 0: its value, when it is a whole number below 10^16.
std::optional<std::uint64_t> smallWholeNumber(BinaryValue magnitude);

// For a magnitude above 0, by exact 128-bit integer arithmetic; nothing for one
// too large or too small for it (below about 1e-12, above about 1e42).
std::optional<SignificantDigits> significantDigitsExactly(BinaryValue magnitude);

// For a finite value above 0: the C library's decimal conversion, any value.
SignificantDigits significantDigitsByLibrary(Extended a);
