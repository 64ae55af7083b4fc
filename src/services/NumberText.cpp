#include "services/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int significantDigits = 16;

// The exact decimal exponent of the leading digit of a > 0, before any rounding.
// 40 digits cannot carry into the next power of ten: over the whole extended
// range, the largest value below a power of ten lies more than 1e-23 (relative)
// beneath it, far more than the 5e-41 that rounding to 40 digits could bridge.
int leadingExponent(Extended a) {
    char text[64];
    std::snprintf(text, sizeof text, "%.39Le", a);
    return std::atoi(std::strchr(text, 'e') + 1);
}

// Removes the zeros that end the run of digits after the point, then a bare point.
void dropTrailingZeros(std::string& body) {
    if (body.find('.') == std::string::npos) return;
    while (body.back() == '0') body.pop_back();
    if (body.back() == '.') body.pop_back();
}

std::string threeDigitExponent(int exponent) {
    char text[16];
    std::snprintf(text, sizeof text, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text;
}

std::string bodyOf(Extended a) {
    if (a == 0) return "0";
    if (a < 1e16L && a == std::floor(a)) {
        char text[24];
        const auto end = std::to_chars(text, text + sizeof text, static_cast<unsigned long long>(a)).ptr;
        return std::string(text, end);
    }
    // 16 correctly rounded digits (ties to even on the exact binary value).
    char text[64];
    std::snprintf(text, sizeof text, "%.*Le", significantDigits - 1, a);
    std::string digits;
    for (const char* c = text; *c != 'e'; ++c)
        if (*c != '.') digits += *c;
    const int roundedExponent = std::atoi(std::strchr(text, 'e') + 1);
    // Only a carry into a new leading digit, which leaves 1 and fifteen zeros,
    // can put the rounded value's exponent above the leading digit's.
    const int p = digits == "1000000000000000" ? leadingExponent(a) : roundedExponent;

    std::string body;
    if (p >= 0 && p <= 15) {
        // Fixed form: the rounded value's integer digits, then 15 - p fraction digits.
        // A carry gives one integer digit more; the fraction stays 15 - p digits of zeros.
        const int integerDigits = roundedExponent + 1;
        const int fractionDigits = 15 - p;
        std::string all = digits + std::string(integerDigits + fractionDigits - digits.size(), '0');
        body = all.substr(0, integerDigits) + "." + all.substr(integerDigits, fractionDigits);
    } else if (p == -1) {
        if (roundedExponent == 0) {
            body = "1";  // carried up to exactly 1
        } else {
            body = "." + digits;
        }
    } else {
        body = digits.substr(0, 1) + "." + digits.substr(1);
        dropTrailingZeros(body);
        return body + threeDigitExponent(roundedExponent);
    }
    dropTrailingZeros(body);
    return body;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 99;
}

// What reading a number took from a text: its value, where it stopped, and
// whether the reading found a number at all (readNumber gives 0 otherwise).
struct NumberScan {
    Extended value = 0;
    std::size_t end = 0;
    bool found = false;
};

NumberScan scanRadixNumber(std::string_view text, std::size_t i) {
    int radix = 8;
    if (i < text.size()) {
        switch (text[i]) {
            case 'H': case 'h': radix = 16; ++i; break;
            case 'O': case 'o': case 'Q': case 'q': radix = 8; ++i; break;
            case 'B': case 'b': radix = 2; ++i; break;
            default: break;
        }
    }
    unsigned long accumulated = 0;
    int count = 0;
    for (; i < text.size() && digitValue(text[i]) < radix; ++i, ++count) {
        accumulated = accumulated * static_cast<unsigned>(radix) + static_cast<unsigned>(digitValue(text[i]));
        if (accumulated > 65535) return {0, i, false};
    }
    if (count == 0) return {0, i, false};
    return {static_cast<Extended>(static_cast<std::int16_t>(static_cast<std::uint16_t>(accumulated))), i, true};
}

NumberScan scanNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    if (i < text.size() && text[i] == '&') return scanRadixNumber(text, i + 1);

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    std::string mantissa;
    int fractionDigits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) mantissa += text[i];
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++fractionDigits) mantissa += text[i];
    }
    if (mantissa.empty() || mantissa.size() > 18) return {0, i, false};

    int exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        int count = 0;
        for (; i < text.size() && isDigit(text[i]); ++i, ++count) {
            exponent = exponent * 10 + (text[i] - '0');
            if (exponent > 324) return {0, i, false};
        }
        if (count == 0) return {0, i, false};
        if (negativeExponent) exponent = -exponent;
    }
    const int decimalExponent = exponent - fractionDigits;
    if (decimalExponent < -306 || decimalExponent > 306) return {0, i, false};

    // strtold rounds the exact decimal value correctly to extended precision.
    const std::string exact = mantissa + "e" + std::to_string(decimalExponent);
    const Extended magnitude = std::strtold(exact.c_str(), nullptr);
    return {negative ? -magnitude : magnitude, i, true};
}

}  // namespace

float storeSingle(Extended value, Location location) {
    const float stored = static_cast<float>(value);
    if (!std::isfinite(stored)) raiseError(errorNumber::overflow, location);
    return stored;
}

Extended quotient(Extended a, Extended b, Location location) {
    if (b == 0) raiseError(errorNumber::divisionByZero, location);
    return a / b;
}

std::string formatNumber(Extended value) {
    if (!std::isfinite(value)) raiseError(errorNumber::overflow, Location::formatNumber);
    return (value < 0 ? "-" : " ") + bodyOf(std::fabs(value)) + " ";
}

Extended readNumber(std::string_view text) { return scanNumber(text).value; }

std::optional<Extended> readWholeNumber(std::string_view text) {
    const NumberScan scan = scanNumber(text);
    if (!scan.found || scan.end != text.size()) return std::nullopt;
    return scan.value;
}

Extended floorNumber(Extended value) { return std::floor(value); }

std::int16_t roundToInt16(Extended value, Location location) {
    const Extended rounded = std::nearbyint(value);  // default mode: nearest, ties to even
    if (!(rounded >= -32768 && rounded <= 32767)) raiseError(errorNumber::overflow, location);
    return static_cast<std::int16_t>(rounded);
}
