#pragma once
// Exact decimal arithmetic for checking the number text: every binary value
// m * 2^e is a finite decimal, m * 5^-e * 10^e, expanded with a small big
// integer and rounded by hand. And random values of the kinds the tests draw.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "services/NumberText.h"

namespace numberTextExpansion {

// A non-negative whole number in base 10^9 limbs, least significant first.
class BigNumber {
public:
    explicit BigNumber(std::uint64_t value) {
        limbs.reserve(100);  // room for the largest expansion, 5^1100 times 64 bits
        do {
            limbs.push_back(static_cast<std::uint32_t>(value % limbBase));
            value /= limbBase;
        } while (value != 0);
    }

    BigNumber& multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % limbBase);
            carry = product / limbBase;
        }
        for (; carry != 0; carry /= limbBase) limbs.push_back(static_cast<std::uint32_t>(carry % limbBase));
        return *this;
    }

    BigNumber& add(std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::size_t i = 0; carry != 0; ++i) {
            if (i == limbs.size()) limbs.push_back(0);
            const std::uint64_t sum = limbs[i] + carry;
            limbs[i] = static_cast<std::uint32_t>(sum % limbBase);
            carry = sum / limbBase;
        }
        return *this;
    }

    BigNumber& multiplyByPowerOfTwo(int power) {
        for (; power > 0; power -= 29) multiply(std::uint32_t{1} << std::min(power, 29));
        return *this;
    }

    BigNumber& multiplyByPowerOfFive(int power) {
        static constexpr std::uint32_t powersOfFive[] = {1,       5,        25,        125,        625,
                                                         3125,    15625,    78125,     390625,     1953125,
                                                         9765625, 48828125, 244140625, 1220703125};
        for (; power > 0; power -= 13) multiply(powersOfFive[std::min(power, 13)]);
        return *this;
    }

    std::string decimalDigits() const {
        std::string digits = std::to_string(limbs.back());
        digits.reserve(9 * limbs.size());
        for (std::size_t i = limbs.size() - 1; i-- > 0;) {
            char limbDigits[9];
            std::uint32_t limb = limbs[i];
            for (int k = 8; k >= 0; --k, limb /= 10) limbDigits[k] = static_cast<char>('0' + limb % 10);
            digits.append(limbDigits, sizeof limbDigits);
        }
        return digits;
    }

private:
    static constexpr std::uint64_t limbBase = 1000000000;
    std::vector<std::uint32_t> limbs;
};

// digits * 10^exponent exactly; digits have no leading or trailing zeros ("0" for zero).
struct Decimal {
    std::string digits;
    int exponent;

    // The decimal exponent of the leading digit.
    int leadingExponent() const { return static_cast<int>(digits.size()) - 1 + exponent; }
};

inline Decimal normalized(std::string digits, int exponent) {
    const std::size_t last = digits.find_last_not_of('0');
    if (last == std::string::npos) return {"0", 0};
    exponent += static_cast<int>(digits.size() - 1 - last);
    digits.erase(last + 1);
    digits.erase(0, digits.find_first_not_of('0'));
    return {std::move(digits), exponent};
}

// (significand * 2^binaryExponent) as an exact decimal.
inline Decimal exactDecimal(BigNumber significand, int binaryExponent) {
    if (binaryExponent >= 0) return normalized(significand.multiplyByPowerOfTwo(binaryExponent).decimalDigits(), 0);
    return normalized(significand.multiplyByPowerOfFive(-binaryExponent).decimalDigits(), binaryExponent);
}

struct BinaryParts {
    std::uint64_t significand;  // 2^63 <= significand < 2^64
    int exponent;
};

inline BinaryParts binaryParts(Extended magnitude) {
    int exponent = 0;
    const Extended fraction = std::frexp(magnitude, &exponent);
    return {static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64};
}

// Negative when a < b, zero when equal, positive when a > b.
inline int compare(const Decimal& a, const Decimal& b) {
    if (a.leadingExponent() != b.leadingExponent()) return a.leadingExponent() < b.leadingExponent() ? -1 : 1;
    // Normalized digits end in a non-zero digit, so a shorter equal prefix means smaller.
    return a.digits.compare(b.digits);
}

// The text of a number laid out from its exact decimal value, written from the rules alone.
inline std::string expectedText(Extended value) {
    if (value == 0) return " 0 ";
    const std::string sign = value < 0 ? "-" : " ";
    const BinaryParts parts = binaryParts(std::fabs(value));
    const Decimal exact = exactDecimal(BigNumber(parts.significand), parts.exponent);
    const int p = exact.leadingExponent();

    if (exact.exponent >= 0 && p < 16) return sign + exact.digits + std::string(exact.exponent, '0') + " ";

    // Sixteen significant digits, to nearest, ties to even.
    std::string kept = exact.digits.substr(0, 16);
    kept.resize(16, '0');
    const std::string dropped = exact.digits.size() > 16 ? exact.digits.substr(16) : "";
    bool roundUp = false;
    if (!dropped.empty()) {
        const bool beyondHalf = dropped.find_first_not_of('0', 1) != std::string::npos;
        roundUp = dropped[0] > '5' || (dropped[0] == '5' && (beyondHalf || (kept.back() - '0') % 2 == 1));
    }
    int q = p;  // the leading exponent of the rounded value
    if (roundUp) {
        int i = 15;
        for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i) kept[static_cast<std::size_t>(i)] = '0';
        if (i < 0) {
            kept = "1" + std::string(15, '0');
            q = p + 1;
        } else {
            ++kept[static_cast<std::size_t>(i)];
        }
    }
    // kept[k] is the digit at decimal position q - k.
    const auto digitAt = [&](int position) {
        const int k = q - position;
        return k >= 0 && k < 16 ? kept[static_cast<std::size_t>(k)] : '0';
    };
    const auto withoutTrailingZeros = [](std::string fraction) {
        fraction.erase(fraction.find_last_not_of('0') + 1);
        return fraction;
    };

    std::string body;
    if (p >= -1 && p <= 15) {
        std::string integerPart;
        for (int position = std::max(q, 0); position >= 0; --position) integerPart += digitAt(position);
        if (integerPart == "0") integerPart.clear();
        std::string fraction;
        for (int position = -1; position >= p - 15; --position) fraction += digitAt(position);
        fraction = withoutTrailingZeros(fraction);
        body = integerPart + (fraction.empty() ? "" : "." + fraction);
    } else {
        const std::string fraction = withoutTrailingZeros(kept.substr(1));
        char exponentText[16];
        std::snprintf(exponentText, sizeof exponentText, "E%c%03d", q < 0 ? '-' : '+', q < 0 ? -q : q);
        body = kept.substr(0, 1) + (fraction.empty() ? "" : "." + fraction) + exponentText;
    }
    return sign + body + " ";
}

inline std::string hex(Extended value) {
    char text[48];
    std::snprintf(text, sizeof text, "%La", value);
    return text;
}

inline float randomSingle(std::mt19937_64& random) {
    // Mostly arbitrary bit patterns between 1e-40 and 1e30 (denormals, fractions, large whole
    // numbers); the rest short binary fractions k / 2^j, whose texts end early.
    if (random() % 5 != 0) {
        for (;;) {
            const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
            const float magnitude = std::fabs(value);
            if (magnitude >= 1e-40f && magnitude <= 1e30f) return value;
        }
    }
    const auto whole = static_cast<float>(random() % (1u << 24));
    const float value = std::ldexp(whole, -static_cast<int>(random() % 31));
    return random() % 2 ? -value : value;
}

inline Extended randomExtended(std::mt19937_64& random) {
    const Extended sign = random() % 2 ? -1 : 1;
    switch (random() % 8) {
        case 0: {
            // Whole numbers and eighths around 10^12..10^17: halfway cases in the 17th digit.
            const std::uint64_t whole = 1000000000000 + random() % 99999000000000000;
            return sign * (static_cast<Extended>(whole) + static_cast<Extended>(random() % 8) / 8);
        }
        case 1: {
            // A few steps either side of a power of ten: the carry cases.
            Extended value = std::pow(static_cast<Extended>(10), static_cast<int>(random() % 71) - 40);
            const int steps = static_cast<int>(random() % 17) - 8;
            for (int i = 0; i < std::abs(steps); ++i)
                value = std::nextafter(value, steps < 0 ? static_cast<Extended>(0) : static_cast<Extended>(1e31));
            return sign * value;
        }
        default: {
            // Any significand, binary exponent for 1e-40 .. 1e30.
            const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
            const int exponent = static_cast<int>(random() % 233) - 133;
            return sign * std::ldexp(static_cast<Extended>(significand), exponent - 64);
        }
    }
}

// A value whose exact decimal has seventeen significant digits, the last a 5:
// exactly halfway between two texts, or (when nudged) the nearest value either
// side of halfway. Below 10^16 these are t / 2^(16 - P) for odd t; there are
// none below 10^-8, where every such fraction needs more digits.
inline Extended randomTie(std::mt19937_64& random, int nudge) {
    const int p = static_cast<int>(random() % 27) - 8;  // leading exponent -8 .. 18
    Extended tie;
    if (p <= 15) {
        // t odd in [2^16 5^p, 10 2^16 5^p): an odd one is always there.
        const Extended low = std::ldexp(std::pow(static_cast<Extended>(5), p), 16);
        const auto first = static_cast<std::uint64_t>(std::ceil(low));
        const auto end = static_cast<std::uint64_t>(std::ceil(10 * low));
        std::uint64_t t = first + random() % (end - first);
        if (t % 2 == 0) t = t + 1 < end ? t + 1 : t - 1;
        tie = std::ldexp(static_cast<Extended>(t), p - 16);
    } else {
        // A whole number of 17 to 19 digits: sixteen, a 5, then zeros.
        std::uint64_t whole = 1000000000000000 + random() % 9000000000000000;
        whole = whole * 10 + 5;
        for (int i = 16; i < p; ++i) whole *= 10;
        tie = static_cast<Extended>(whole);
    }
    if (nudge < 0) return std::nextafter(tie, static_cast<Extended>(0));
    if (nudge > 0) return std::nextafter(tie, static_cast<Extended>(1e30));
    return tie;
}

}  // namespace numberTextExpansion
