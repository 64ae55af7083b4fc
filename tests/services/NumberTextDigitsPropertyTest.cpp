// The two ways to the sixteen digits, each checked against the exact expansion
// (NumberTextExpansion.h): the 128-bit arithmetic that formatNumber takes for
// the values of real drawings, and the C library's conversion for the rest.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "services/NumberTextDigits.h"
#include "services/NumberTextExpansion.h"

namespace {

using namespace numberTextExpansion;

constexpr std::uint64_t seed = 20240612;
constexpr int valueCount = 60000;

// The digits the rules give, from the exact decimal: the leading sixteen
// rounded to nearest, ties to even.
SignificantDigits expectedDigits(Extended magnitude) {
    const BinaryParts parts = binaryParts(magnitude);
    const Decimal exact = exactDecimal(BigNumber(parts.significand), parts.exponent);
    std::string kept = exact.digits.substr(0, 16);
    kept.resize(16, '0');
    std::uint64_t digits = std::stoull(kept);
    if (exact.digits.size() > 16) {
        const std::string dropped = exact.digits.substr(16);
        const bool aboveHalf = dropped[0] > '5' || (dropped[0] == '5' && dropped.find_first_not_of('0', 1) != std::string::npos);
        const bool half = dropped == "5";
        if (aboveHalf || (half && digits % 2 == 1)) ++digits;
    }
    const int p = exact.leadingExponent();
    if (digits == 10000000000000000) return {1000000000000000, p + 1, p};
    return {digits, p, p};
}

bool operator==(const SignificantDigits& a, const SignificantDigits& b) {
    return a.digits == b.digits && a.exponent == b.exponent && a.leadingExponent == b.leadingExponent;
}

std::string describe(const SignificantDigits& d) {
    return std::to_string(d.digits) + " E" + std::to_string(d.exponent) + " (leading " +
           std::to_string(d.leadingExponent) + ")";
}

// Near the ends of the range the 128-bit arithmetic takes: powers of ten and
// their neighbours, any significand at binary exponents either side of the ends.
Extended randomEdge(std::mt19937_64& random) {
    static constexpr int decimalEnds[] = {-13, -12, -11, 41, 42, 43};
    static constexpr int binaryEnds[] = {-41, -40, -39, -37, 136, 138, 139, 140, 142};
    if (random() % 2) {
        Extended value = std::pow(static_cast<Extended>(10), decimalEnds[random() % std::size(decimalEnds)]);
        for (int steps = static_cast<int>(random() % 9) - 4; steps != 0; steps += steps < 0 ? 1 : -1)
            value = std::nextafter(value, steps < 0 ? static_cast<Extended>(0) : static_cast<Extended>(1e50));
        return value;
    }
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    return std::ldexp(static_cast<Extended>(significand), binaryEnds[random() % std::size(binaryEnds)] - 63);
}

// Singles, any extended values, halfway values and their neighbours, the ends.
Extended randomMagnitude(std::mt19937_64& random, int i) {
    switch (i % 4) {
        case 0: return std::fabs(static_cast<Extended>(randomSingle(random)));
        case 1: return std::fabs(randomExtended(random));
        case 2: return randomTie(random, static_cast<int>(random() % 3) - 1);
        default: return randomEdge(random);
    }
}

TEST(BinaryValueProperty, SignificandTimesPowerOfTwoIsTheMagnitude) {
    std::mt19937_64 random(seed + 2);
    for (int i = 0; i < valueCount; ++i) {
        const Extended magnitude = randomMagnitude(random, i);
        for (const Extended value : {magnitude, -magnitude}) {
            const BinaryValue bits = binaryValueOf(value);
            ASSERT_EQ(std::ldexp(static_cast<Extended>(bits.significand), bits.exponent), magnitude) << hex(value);
        }
    }
    for (const Extended value : {0.0L, -0.0L}) EXPECT_EQ(binaryValueOf(value).significand, 0u);
    for (const Extended value : {LDBL_TRUE_MIN, LDBL_MIN / 3, -LDBL_MIN, LDBL_MAX}) {
        const BinaryValue bits = binaryValueOf(value);
        EXPECT_EQ(std::ldexp(static_cast<Extended>(bits.significand), bits.exponent), std::fabs(value)) << hex(value);
    }
}

TEST(SignificantDigitsProperty, BothWaysGiveTheDigitsOfTheExactExpansion) {
    std::mt19937_64 random(seed);
    int failures = 0;
    for (int i = 0; i < valueCount && failures < 10; ++i) {
        const Extended magnitude = randomMagnitude(random, i);
        if (magnitude == 0) continue;
        const SignificantDigits expected = expectedDigits(magnitude);
        const SignificantDigits byLibrary = significantDigitsByLibrary(magnitude);
        const std::optional<SignificantDigits> exactly = significantDigitsExactly(binaryValueOf(magnitude));
        if (!(byLibrary == expected)) {
            ++failures;
            ADD_FAILURE() << hex(magnitude) << " by the library: " << describe(byLibrary) << ", expected "
                          << describe(expected);
        }
        if (exactly && !(*exactly == expected)) {
            ++failures;
            ADD_FAILURE() << hex(magnitude) << " exactly: " << describe(*exactly) << ", expected " << describe(expected);
        }
        // The range it promises: the library's multi-precision path is slow.
        if (!exactly && magnitude >= 1e-11L && magnitude < 1e42L) {
            ++failures;
            ADD_FAILURE() << hex(magnitude) << " was left to the library";
        }
    }
}

TEST(SignificantDigits, ValuesAtTheLimitsOfExtended) {
    // Far outside the 128-bit range: the largest, the smallest normal, a denormal.
    for (const Extended magnitude :
         {LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, static_cast<Extended>(FLT_TRUE_MIN), static_cast<Extended>(FLT_MAX)}) {
        SCOPED_TRACE(hex(magnitude));
        const SignificantDigits expected = expectedDigits(magnitude);
        EXPECT_EQ(describe(significantDigitsByLibrary(magnitude)), describe(expected));
        if (const auto exactly = significantDigitsExactly(binaryValueOf(magnitude))) {
            EXPECT_EQ(describe(*exactly), describe(expected));
        }
    }
}

TEST(SmallWholeNumberProperty, FindsExactlyTheWholeNumbersBelowTenToTheSixteen) {
    std::mt19937_64 random(seed + 1);
    for (int i = 0; i < valueCount; ++i) {
        Extended magnitude = randomMagnitude(random, i);
        // Whole numbers of every size up to and past 10^16, and their neighbours.
        if (i % 3 == 0) magnitude = std::floor(std::ldexp(magnitude, static_cast<int>(random() % 20)));
        if (i % 7 == 0) magnitude = std::nextafter(static_cast<Extended>(1e16L), random() % 2 ? 0.0L : 1e17L);
        if (magnitude == 0) continue;
        const bool whole = magnitude == std::floor(magnitude) && magnitude < 1e16L;
        const std::optional<std::uint64_t> found = smallWholeNumber(binaryValueOf(magnitude));
        ASSERT_EQ(found.has_value(), whole) << hex(magnitude);
        if (whole) {
            ASSERT_EQ(static_cast<Extended>(*found), magnitude) << hex(magnitude);
        }
    }
}

}  // namespace
