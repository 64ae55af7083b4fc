#include "services/NumberTextDigits.h"

#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr std::uint64_t tenToThe15 = 1000000000000000;
constexpr std::uint64_t tenToThe16 = 10 * tenToThe15;

// 5^27 is the largest power of five below 2^63.
constexpr int maxPowerOfFive = 27;
constexpr std::array<std::uint64_t, maxPowerOfFive + 1> powersOfFive = [] {
    std::array<std::uint64_t, maxPowerOfFive + 1> powers{};
    powers[0] = 1;
    for (int i = 1; i <= maxPowerOfFive; ++i) powers[i] = powers[i - 1] * 5;
    return powers;
}();

int bitLength(Uint128 x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    if (high != 0) return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

// At most the leading exponent of a, and mostly it: floor(log2(a) log10(2)),
// with log2(a) taken from below by its binary exponent and the eight bits after
// the leading one. The caller's exact check corrects an estimate one too low
// (a just above a power of ten) or, far from 1, one too high.
int estimatedLeadingExponent(BinaryValue value) {
    const int shift = std::countl_zero(value.significand);
    const std::uint64_t normalized = value.significand << shift;
    const std::int64_t log2Times256 =
        std::int64_t{value.exponent + 63 - shift} * 256 + static_cast<std::int64_t>((normalized >> 55) & 0xFF);
    return static_cast<int>((log2Times256 * 78913) >> 26);  // 78913 / 2^18 is log10(2) to 6 digits
}

// floor(a * 10^k) and where the rest lies against one half.
struct Scaled {
    std::uint64_t whole;
    int restAgainstHalf;  // negative below one half, zero at it, positive above
};

int against(Uint128 rest, Uint128 half) { return rest < half ? -1 : rest > half ? 1 : 0; }

// a * 10^k = significand * 5^k * 2^(exponent + k) as a quotient of two integers
// below 2^127; nothing when either would be larger, or the quotient above 2^64.
std::optional<Scaled> scaledByPowerOfTen(BinaryValue value, int k) {
    if (k > maxPowerOfFive || -k > maxPowerOfFive) return std::nullopt;
    const int twos = value.exponent + k;
    Uint128 numerator = value.significand;
    if (k >= 0) {
        numerator *= powersOfFive[static_cast<std::size_t>(k)];
        if (twos < 0) {
            // A value with a fraction: the division by 2^-twos is a shift.
            if (-twos > 127) return std::nullopt;
            const Uint128 whole = numerator >> -twos;
            if (whole >> 64 != 0) return std::nullopt;
            const Uint128 rest = numerator & ((Uint128{1} << -twos) - 1);
            return Scaled{static_cast<std::uint64_t>(whole), against(rest, Uint128{1} << (-twos - 1))};
        }
        if (bitLength(numerator) + twos > 127) return std::nullopt;
        const Uint128 whole = numerator << twos;
        if (whole >> 64 != 0) return std::nullopt;
        return Scaled{static_cast<std::uint64_t>(whole), -1};
    }
    // Above 10^15: a division by 5^-k, and by a power of two as well when bits lie below the point.
    Uint128 divisor = powersOfFive[static_cast<std::size_t>(-k)];
    if (twos >= 0) {
        if (bitLength(numerator) + twos > 127) return std::nullopt;
        numerator <<= twos;
    } else {
        if (bitLength(divisor) - twos > 127) return std::nullopt;
        divisor <<= -twos;
    }
    const Uint128 whole = numerator / divisor;
    if (whole >> 64 != 0) return std::nullopt;
    const Uint128 rest = numerator % divisor;
    // Nearer the whole number below when the rest is less than the way to the next.
    const Uint128 toNext = divisor - rest;
    return Scaled{static_cast<std::uint64_t>(whole), against(rest, toNext)};
}

// The decimal exponent of the leading digit of a > 0, before any rounding.
// 40 digits cannot carry into the next power of ten: over the whole extended
// range, the largest value below a power of ten lies more than 1e-23 (relative)
// beneath it, far more than the 5e-41 that rounding to 40 digits could bridge.
int leadingExponentByLibrary(Extended a) {
    char text[64];
    std::snprintf(text, sizeof text, "%.39Le", a);
    return std::atoi(std::strchr(text, 'e') + 1);
}

}  // namespace

// The x87 extended layout: the 64-bit significand with its integer bit, then
// the sign and the biased exponent.
BinaryValue binaryValueOf(const Extended& value) {
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, bytes, sizeof significand);
    std::memcpy(&signAndExponent, bytes + sizeof significand, sizeof signAndExponent);
    const int biased = signAndExponent & 0x7FFF;
    // A denormal has the exponent of the smallest normal and no integer bit.
    return {significand, (biased == 0 ? 1 : biased) - 16383 - 63};
}

std::optional<std::uint64_t> smallWholeNumber(BinaryValue magnitude) {
    // Below 10^16 (far below 2^63) the point lies inside the significand:
    // whole when every bit below it is zero.
    if (magnitude.exponent >= 0 || magnitude.exponent <= -64) return std::nullopt;
    const int fractionBits = -magnitude.exponent;
    if ((magnitude.significand & ((std::uint64_t{1} << fractionBits) - 1)) != 0) return std::nullopt;
    const std::uint64_t whole = magnitude.significand >> fractionBits;
    if (whole >= tenToThe16) return std::nullopt;
    return whole;
}

std::optional<SignificantDigits> significantDigitsExactly(BinaryValue magnitude) {
    int p = estimatedLeadingExponent(magnitude);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::optional<Scaled> scaled = scaledByPowerOfTen(magnitude, 15 - p);
        if (!scaled) return std::nullopt;
        // Sixteen digits before the point exactly when p is the leading exponent.
        if (scaled->whole >= tenToThe16) {
            ++p;
            continue;
        }
        if (scaled->whole < tenToThe15) {
            --p;
            continue;
        }
        std::uint64_t digits = scaled->whole;
        if (scaled->restAgainstHalf > 0 || (scaled->restAgainstHalf == 0 && digits % 2 == 1)) ++digits;
        if (digits == tenToThe16) return SignificantDigits{tenToThe15, p + 1, p};
        return SignificantDigits{digits, p, p};
    }
    return std::nullopt;
}

SignificantDigits significantDigitsByLibrary(Extended a) {
    // 16 correctly rounded digits (ties to even on the exact binary value): d.ddd...de±x
    char text[64];
    std::snprintf(text, sizeof text, "%.15Le", a);
    std::uint64_t digits = 0;
    const char* c = text;
    for (; *c != 'e'; ++c)
        if (*c != '.') digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
    const int exponent = std::atoi(c + 1);
    // Only a carry into a new leading digit, which leaves 1 and fifteen zeros,
    // can put the rounded value's exponent above the leading digit's.
    const int leadingExponent = digits == tenToThe15 ? leadingExponentByLibrary(a) : exponent;
    return {digits, exponent, leadingExponent};
}
