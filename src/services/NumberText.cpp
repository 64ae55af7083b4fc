/*
 * Converts between numbers and their text. Writing goes through formatNumber, which sets the sign
 * and the closing blank around writeBody's digits, rounded to sixteen. Reading goes through
 * scanNumber, whose NumberScan lets readNumber accept a number at the front of a text and
 * readWholeNumber insist on all of it; readLongDecimalNumber has its own scan without the limits
 * on digits and exponent. storeSingle, quotient and roundToInt16 raise an error at the caller's
 * location when they have no result to give.
 */
#include "services/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "services/NumberTextDigits.h"

namespace {

constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Eight digits of a value below 10^8, leading zeros included.
void writeEightDigits(std::uint32_t value, char* out) {
    // 12345678 splits into 1234 and 5678, then into 12, 34, 56 and 78; pair n starts at offset 2n
    // of the table.
    const std::uint32_t high = value / 10000;
    const std::uint32_t low = value % 10000;
    std::memcpy(out, digitPairs + 2 * (high / 100), 2);
    std::memcpy(out + 2, digitPairs + 2 * (high % 100), 2);
    std::memcpy(out + 4, digitPairs + 2 * (low / 100), 2);
    std::memcpy(out + 6, digitPairs + 2 * (low % 100), 2);
}

// The zeros that end the run of digits after the point go, then a bare point.
char* dropTrailingZeros(char* point, char* end) {
    while (end > point + 1 && end[-1] == '0') --end;
    // ".2500" becomes ".25"; "3.000" loses the point as well and becomes "3".
    return end == point + 1 ? point : end;
}

// The body of a finite value's magnitude: digits, at most one point, an
// exponent suffix. Written at out; gives the end.
char* writeBody(const Extended& value, char* out) {
    // The bits are read once: after the x87 store a load of them is slow.
    const BinaryValue magnitude = binaryValueOf(value);
    // Minus zero comes here too, and since formatNumber's test value < 0 is false for it, it reads
    // as plain zero.
    if (magnitude.significand == 0) {
        *out = '0';
        return out + 1;
    }
    if (const std::optional<std::uint64_t> whole = smallWholeNumber(magnitude))
        return std::to_chars(out, out + 16, *whole).ptr;

    const std::optional<SignificantDigits> exact = significantDigitsExactly(magnitude);
    const SignificantDigits rounded = exact ? *exact : significantDigitsByLibrary(std::fabs(value));
    // The sixteen digits, and a zero after them for the last integer digit of a carry.
    char digits[17];
    // Each half stays below 10^8, as writeEightDigits needs, while the whole is below 10^16.
    writeEightDigits(static_cast<std::uint32_t>(rounded.digits / 100000000), digits);
    writeEightDigits(static_cast<std::uint32_t>(rounded.digits % 100000000), digits + 8);
    digits[16] = '0';
    // p is the exponent before rounding and picks the form; rounded.exponent is one higher after a
    // carry.
    const int p = rounded.leadingExponent;

    if (p >= 0 && p <= 15) {
        // Fixed form: the rounded value's integer digits, then 15 - p fraction digits.
        // A carry gives one integer digit more; the fraction stays 15 - p digits of zeros.
        const int integerDigits = rounded.exponent + 1;
        // For 123.5, p is 2: three integer digits, then 13 fraction digits that shrink to "5". If
        // rounding carries a value just under 1000 up to it, four integer digits and 13 zeros use
        // all 17 places of digits.
        const int fractionDigits = 15 - p;
        out = std::copy(digits, digits + integerDigits, out);
        if (fractionDigits == 0) return out;
        char* const point = out;
        *out++ = '.';
        out = std::copy(digits + integerDigits, digits + integerDigits + fractionDigits, out);
        return dropTrailingZeros(point, out);
    }
    if (p == -1) {
        if (rounded.exponent == 0) {
            *out = '1';  // carried up to exactly 1
            return out + 1;
        }
        char* const point = out;
        *out++ = '.';
        // No zero goes before the point: 0.5 gives ".5".
        return dropTrailingZeros(point, std::copy(digits, digits + 16, out));
    }
    *out++ = digits[0];
    char* const point = out;
    *out++ = '.';
    // 0.05 has p = -2 and gives "5E-002": its fraction digits are all zeros, so the point goes
    // too.
    out = dropTrailingZeros(point, std::copy(digits + 1, digits + 16, out));
    // The exponent in three digits at least: E-003, E+016.
    const int exponent = rounded.exponent;
    *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    const int exponentDigits = std::abs(exponent);
    if (exponentDigits < 100) *out++ = '0';
    if (exponentDigits < 10) *out++ = '0';
    return std::to_chars(out, out + 4, exponentDigits).ptr;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // More than any radix used, so the caller's test against the radix ends the run here.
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
    // Without a letter the digits are octal: &17 is 15.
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
        // Tested at each digit, so accumulated cannot overflow however long the text is.
        if (accumulated > 65535) return {0, i, false};
    }
    if (count == 0) return {0, i, false};
    // The sixteen bits are read as signed: &HFFFF is -1, &H8000 is -32768, &H7FFF is 32767.
    return {static_cast<Extended>(static_cast<std::int16_t>(static_cast<std::uint16_t>(accumulated))), i, true};
}

NumberScan scanNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    if (i < text.size() && text[i] == '&') return scanRadixNumber(text, i + 1);

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    // The point is left out and counted instead: "12.5E1" gives mantissa 125, one fraction digit
    // and the exponent 1 - 1 = 0, so 125.
    std::string mantissa;
    int fractionDigits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) mantissa += text[i];
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++fractionDigits) mantissa += text[i];
    }
    // Leading zeros count towards the 18 digits. Too many digits give no number, not a rounded
    // one.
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
        // "5E" is no number at all, rather than 5 with something after it.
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
    // Beyond the single range the cast gives infinity, 1E39 for one; NaN is refused too. A value
    // too small just becomes zero.
    if (!std::isfinite(stored)) raiseError(errorNumber::overflow, location);
    return stored;
}

Extended quotient(Extended a, Extended b, Location location) {
    if (b == 0) raiseError(errorNumber::divisionByZero, location);
    return a / b;
}

// 5 gives " 5 " and -0.5 gives "-.5 ". The view points into the caller's buffer and holds only as
// long as that does.
std::string_view formatNumber(Extended value, NumberTextBuffer& buffer) {
    if (!std::isfinite(value)) raiseError(errorNumber::overflow, Location::formatNumber);
    buffer[0] = value < 0 ? '-' : ' ';
    char* const end = writeBody(value, buffer.data() + 1);
    *end = ' ';
    return std::string_view(buffer.data(), static_cast<std::size_t>(end + 1 - buffer.data()));
}

std::string formatNumber(Extended value) {
    NumberTextBuffer buffer;
    return std::string(formatNumber(value, buffer));
}

Extended readNumber(std::string_view text) { return scanNumber(text).value; }

std::optional<Extended> readWholeNumber(std::string_view text) {
    const NumberScan scan = scanNumber(text);
    // Leading blanks pass, a trailing one does not: "12 " gives nothing, where readNumber gives
    // 12.
    if (!scan.found || scan.end != text.size()) return std::nullopt;
    return scan.value;
}

std::optional<Extended> readLongDecimalNumber(std::string_view text) {
    std::string decimal(text);
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < decimal.size() && isDigit(decimal[i])) ++i;
        return i - start;
    };
    if (i < decimal.size() && (decimal[i] == '+' || decimal[i] == '-')) ++i;
    std::size_t mantissaDigits = digits();
    if (i < decimal.size() && decimal[i] == '.') {
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < decimal.size() && (decimal[i] == 'E' || decimal[i] == 'e' || decimal[i] == 'D' || decimal[i] == 'd')) {
        // strtold knows no D exponent. The shape is checked by hand, as strtold alone would also
        // take hexadecimal, "inf" and leading blanks.
        decimal[i++] = 'e';
        if (i < decimal.size() && (decimal[i] == '+' || decimal[i] == '-')) ++i;
        if (digits() == 0) return std::nullopt;
    }
    if (i != decimal.size()) return std::nullopt;
    return std::strtold(decimal.c_str(), nullptr);  // HUGE_VALL beyond the range
}

Extended floorNumber(Extended value) { return std::floor(value); }

std::int16_t roundToInt16(Extended value, Location location) {
    const Extended rounded = std::nearbyint(value);  // default mode: nearest, ties to even
    // The range is tested after rounding: 32767.4 passes, 32767.5 becomes 32768 and raises. The
    // negated form catches NaN, for which both comparisons are false.
    if (!(rounded >= -32768 && rounded <= 32767)) raiseError(errorNumber::overflow, location);
    return static_cast<std::int16_t>(rounded);
}
