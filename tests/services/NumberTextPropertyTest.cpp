// formatNumber and readNumber checked against exact decimal arithmetic done in
// the tests (NumberTextExpansion.h).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "services/NumberText.h"
#include "services/NumberTextExpansion.h"

namespace {

using namespace numberTextExpansion;

// Each test adds its own offset to the seed, so the tests draw different sequences. A failing
// value comes back on the next run, because the standard fixes the output of std::mt19937_64 for a
// given seed.
constexpr std::uint64_t seed = 20240611;

// Counts chosen so that a sanitizer build runs each test within a second or two.
constexpr int singleCount = 100000;
constexpr int extendedCount = 100000;
constexpr int roundTripCount = 20000;
constexpr int readCount = 20000;
// Split evenly over three kinds of value: 10000 exact ties, and 10000 for each of the two offsets
// beside them.
constexpr int tieCount = 30000;


// Widening a single to Extended is exact, so the expected digits are those of the single itself.
// The loop ends after ten failures to keep one broken rule from flooding the log.
TEST(FormatNumberProperty, SinglesGiveTheirCorrectlyRoundedDigits) {
    std::mt19937_64 random(seed);
    int failures = 0;
    for (int i = 0; i < singleCount && failures < 10; ++i) {
        const Extended value = static_cast<Extended>(randomSingle(random));
        const std::string expected = expectedText(value);
        const std::string text = formatNumber(value);
        if (text != expected) {
            ++failures;
            ADD_FAILURE() << hex(value) << ": \"" << text << "\", expected \"" << expected << '"';
        }
    }
}

TEST(FormatNumberProperty, ExtendedValuesGiveTheirCorrectlyRoundedDigits) {
    std::mt19937_64 random(seed + 1);
    int failures = 0;
    for (int i = 0; i < extendedCount && failures < 10; ++i) {
        const Extended value = randomExtended(random);
        const std::string expected = expectedText(value);
        const std::string text = formatNumber(value);
        if (text != expected) {
            ++failures;
            ADD_FAILURE() << hex(value) << ": \"" << text << "\", expected \"" << expected << '"';
        }
    }
}

TEST(FormatNumberProperty, HalfwayValuesGoToTheEvenDigitAndTheirNeighboursToTheNearer) {
    std::mt19937_64 random(seed + 4);
    int failures = 0;
    for (int i = 0; i < tieCount && failures < 10; ++i) {
        // The second argument runs through -1, 0 and 1. Only 0 asks for the tie itself, which is
        // why the check below applies to i % 3 == 1.
        const Extended value = randomTie(random, i % 3 - 1);
        if (i % 3 == 1) {
            const BinaryParts parts = binaryParts(value);
            const std::string digits = exactDecimal(BigNumber(parts.significand), parts.exponent).digits;
            // Seventeen digits ending in 5 lie exactly halfway between two 16-digit numbers, as
            // 12345678901234.125 does between 12345678901234.12 and 12345678901234.13. The
            // assertion ends the test at once, since without real ties the even rule would go
            // unchecked.
            ASSERT_TRUE(digits.size() == 17 && digits.back() == '5') << hex(value) << " is no halfway value";
        }
        const std::string expected = expectedText(value);
        const std::string text = formatNumber(value);
        if (text != expected) {
            ++failures;
            ADD_FAILURE() << hex(value) << ": \"" << text << "\", expected \"" << expected << '"';
        }
    }
}

TEST(ReadNumberProperty, TextOfASingleReadsBackToTheSameSingle) {
    std::mt19937_64 random(seed + 2);
    int failures = 0;
    for (int i = 0; i < roundTripCount && failures < 10; ++i) {
        const float value = randomSingle(random);
        const std::string text = formatNumber(static_cast<Extended>(value));
        const float stored = storeSingle(readNumber(text), Location::storeSingle);
        // Comparing bits is stricter than comparing floats, for which 0 and -0 are equal.
        if (std::bit_cast<std::uint32_t>(stored) != std::bit_cast<std::uint32_t>(value)) {
            ++failures;
            ADD_FAILURE() << hex(static_cast<Extended>(value)) << " \"" << text << "\" read back as "
                          << hex(static_cast<Extended>(stored));
        }
    }
}

// A random number text within the digit and exponent limits, and its exact value.
struct NumberText {
    std::string text;
    // The magnitude only; a minus sign is kept in the text alone.
    Decimal value;
};

// Builds the text and the exact value from the same digits. With digits 12345, two fraction digits
// and scale 3 the exponent is 5, so the text is 123.45E5 and the value 12345 * 10^3.
NumberText randomNumberText(std::mt19937_64& random) {
    const int digitCount = 1 + static_cast<int>(random() % 18);
    // May equal digitCount, which gives texts such as .375 with nothing before the point; 0 leaves
    // the point out.
    const int fractionDigits = static_cast<int>(random() % static_cast<std::uint64_t>(digitCount + 1));
    std::string digits;
    for (int i = 0; i < digitCount; ++i) digits += static_cast<char>('0' + random() % 10);
    // A value of zero must not occur: the test that uses it subtracts 1 from the significand to
    // find the lower neighbour.
    if (digits.find_first_not_of('0') == std::string::npos) digits.back() = '7';
    // Ranges from -306 to 306, so with 18 fraction digits the written exponent can reach 324.
    const int scale = static_cast<int>(random() % 613) - 306;  // the decimal exponent X - F
    const int exponent = scale + fractionDigits;

    std::string text = random() % 2 ? "-" : "";
    text += digits.substr(0, static_cast<std::size_t>(digitCount - fractionDigits));
    if (fractionDigits > 0) text += "." + digits.substr(static_cast<std::size_t>(digitCount - fractionDigits));
    // A zero exponent is written out about half the time, so texts with and without one both
    // occur.
    if (exponent != 0 || random() % 2) {
        text += "EeDd"[random() % 4];
        text += exponent < 0 ? "-" : (random() % 2 ? "+" : "");
        text += std::string(random() % 3, '0') + std::to_string(std::abs(exponent));
    }
    return {text, normalized(digits, scale)};
}

TEST(ReadNumberProperty, ResultIsTheNearestExtendedValue) {
    std::mt19937_64 random(seed + 3);
    int failures = 0;
    for (int i = 0; i < readCount && failures < 10; ++i) {
        const NumberText number = randomNumberText(random);
        const Extended value = readNumber(number.text);
        // The sign is settled first because everything after this works on magnitudes.
        if (std::signbit(value) != (number.text[0] == '-')) {
            ++failures;
            ADD_FAILURE() << '"' << number.text << "\" read with the wrong sign";
            continue;
        }
        // Exactly between the result and its neighbours lie (2m - 1) * 2^(e-1) and
        // (2m + 1) * 2^(e-1); below a power of two the lower neighbour is half as far.
        const BinaryParts parts = binaryParts(std::fabs(value));
        const bool powerOfTwo = parts.significand == std::uint64_t{1} << 63;
        // The first form is (4m - 1) * 2^(e-2), written as 4(m - 1) + 3. The scaling is done in
        // BigNumber because 4m, with m = 2^63, does not fit in 64 bits.
        const Decimal lower = powerOfTwo
                                  ? exactDecimal(BigNumber(parts.significand - 1).multiply(4).add(3), parts.exponent - 2)
                                  : exactDecimal(BigNumber(parts.significand - 1).multiply(2).add(1), parts.exponent - 1);
        const Decimal upper = exactDecimal(BigNumber(parts.significand).multiply(2).add(1), parts.exponent - 1);
        const bool even = parts.significand % 2 == 0;
        const int toLower = compare(number.value, lower);
        const int toUpper = compare(number.value, upper);
        // A text exactly on a midpoint must go to the even significand, so both ends belong to the
        // interval when m is even and to neither side when it is odd.
        const bool nearest = (toLower > 0 || (toLower == 0 && even)) && (toUpper < 0 || (toUpper == 0 && even));
        if (!nearest) {
            ++failures;
            ADD_FAILURE() << '"' << number.text << "\" read as " << hex(value) << ", not the nearest extended value";
        }
    }
}

}  // namespace
