#include "sheets/SheetColumnWidths.h"

#include <cstdint>
#include <string>

#include "listing/ColumnWidths.h"
#include "services/AsciiCase.h"

namespace {

// A decimal number as the exact fraction digits / 10^scale. Whole parts of more
// than 6 digits are beyond every width (huge); fractions are cut after 9
// digits, which keeps the products below within 64 bits and cannot move a
// result across a rounding boundary.
struct Decimal {
    bool negative = false;
    bool huge = false;
    std::uint64_t digits = 0;
    std::uint64_t scale = 1;
};

constexpr std::size_t maxWholeDigits = 6;
constexpr std::size_t maxFractionDigits = 9;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a number with an optional sign, point and exponent from the text's
// start; rest is what follows it.
std::optional<Decimal> readDecimal(std::string_view text, std::string_view& rest) {
    std::size_t at = 0;
    Decimal result;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) result.negative = text[at++] == '-';
    std::string whole;
    std::string fraction;
    while (at < text.size() && isDigit(text[at])) whole += text[at++];
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && isDigit(text[at])) fraction += text[at++];
    }
    if (whole.empty() && fraction.empty()) return std::nullopt;
    const auto dropLeadingZeros = [&] { whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size())); };
    dropLeadingZeros();
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponentAt = at + 1;
        bool negativeExponent = false;
        if (exponentAt < text.size() && (text[exponentAt] == '-' || text[exponentAt] == '+'))
            negativeExponent = text[exponentAt++] == '-';
        int exponent = 0;
        std::size_t exponentDigits = 0;
        for (; exponentAt < text.size() && isDigit(text[exponentAt]); ++exponentAt, ++exponentDigits)
            if (exponent < 10000) exponent = exponent * 10 + (text[exponentAt] - '0');
        if (exponentDigits > 0) at = exponentAt;
        // Move the point one digit at a time, until the value is known to be huge
        // or to vanish within the fraction digits kept.
        for (int i = 0; i < exponent; ++i) {
            if (negativeExponent) {
                fraction.insert(0, 1, whole.empty() ? '0' : whole.back());
                if (!whole.empty()) whole.pop_back();
                if (whole.empty() && std::min(fraction.find_first_not_of('0'), fraction.size()) >= maxFractionDigits)
                    break;
            } else {
                whole += fraction.empty() ? '0' : fraction.front();
                if (!fraction.empty()) fraction.erase(0, 1);
                dropLeadingZeros();
                if (whole.size() > maxWholeDigits) break;
            }
        }
    }
    rest = text.substr(at);
    if (whole.size() > maxWholeDigits) {
        result.huge = true;
        return result;
    }
    fraction.resize(std::min(fraction.size(), maxFractionDigits));
    for (const char c : whole + fraction) result.digits = result.digits * 10 + static_cast<std::uint64_t>(c - '0');
    for (std::size_t i = 0; i < fraction.size(); ++i) result.scale *= 10;
    return result;
}

int clampedChars(std::int64_t chars) {
    if (chars < 0) return 0;
    return chars > maxColumnChars ? maxColumnChars : static_cast<int>(chars);
}

}  // namespace

std::optional<int> workbookColumnChars(std::string_view storedWidth) {
    std::string_view rest;
    const std::optional<Decimal> width = readDecimal(storedWidth, rest);
    if (!width || !rest.empty()) return std::nullopt;
    if (width->huge) return width->negative ? 0 : maxColumnChars;
    if (width->negative) return 0;
    // floor(w - 5/7 + 1/2) = floor((14w - 3) / 14), with w = digits / scale.
    const auto numerator = static_cast<std::int64_t>(14 * width->digits) - static_cast<std::int64_t>(3 * width->scale);
    if (numerator < 0) return 0;
    return clampedChars(numerator / static_cast<std::int64_t>(14 * width->scale));
}

std::optional<int> odfColumnChars(std::string_view length) {
    std::string_view unit;
    const std::optional<Decimal> width = readDecimal(length, unit);
    if (!width) return std::nullopt;
    // Tenths of an inch per unit, as numerator / denominator.
    struct Unit {
        std::string_view name;
        std::uint64_t numerator;
        std::uint64_t denominator;
    };
    static constexpr Unit units[] = {{"in", 10, 1}, {"cm", 1000, 254}, {"mm", 100, 254}, {"pt", 10, 72}, {"pc", 10, 6}};
    for (const Unit& known : units) {
        if (!sameIgnoringAsciiCase(unit, known.name)) continue;
        if (width->huge) return width->negative ? 0 : maxColumnChars;
        if (width->negative) return 0;
        const std::uint64_t denominator = known.denominator * width->scale;
        const std::uint64_t chars = (2 * width->digits * known.numerator + denominator) / (2 * denominator);
        return chars > static_cast<std::uint64_t>(maxColumnChars) ? maxColumnChars : static_cast<int>(chars);
    }
    return std::nullopt;
}
