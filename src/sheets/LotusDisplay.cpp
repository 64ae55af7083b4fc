/*
 * Turns a value and a format into the text 1-2-3 shows. The number formats write the magnitude
 * with 15 significant digits, then round that decimal string to the places wanted and add
 * grouping, currency or percent signs. The minus or the parentheses are decided after rounding,
 * because they depend on the digits left. Dates and times go to lotusDateTimeText; repeating
 * labels are built separately, from whole UTF-8 characters.
 */
#include "sheets/LotusDisplay.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "sheets/LotusDates.h"

namespace {

// 1-2-3 keeps about 15 significant digits: a value is rounded to those first,
// then (half away from zero) to the places its format shows.
constexpr int significantDigits = 15;

// The widest column of 1-2-3, and so the longest bar of the +/- format.
constexpr int widestColumn = 240;

struct Digits {
    std::string digits;  // significantDigits of them, the first not 0 unless the value is 0
    int exponent;        // the value is 0.d1d2... times 10 to exponent + 1
};

// 1234.5 gives the digits 123450000000000 and the exponent 3. Expects a finite magnitude without a
// sign, since the places of the point and the exponent in the text are taken as fixed.
Digits digitsOf(double magnitude) {
    char text[40];
    const auto end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, significantDigits - 1).ptr;
    std::string mantissa(text, 1);
    mantissa.append(text + 2, static_cast<std::size_t>(significantDigits - 1));
    const char* exponentStart = text + significantDigits + 2;  // past "d.", the digits and 'e'
    int exponent = 0;
    // from_chars accepts a minus but no plus, so a plus is skipped.
    std::from_chars(*exponentStart == '+' ? exponentStart + 1 : exponentStart, end, exponent);
    return {mantissa, exponent};
}

// Adds one unit in the last place of a string of decimal digits; true when a
// new leading 1 was needed.
bool carry(std::string& digits) {
    for (auto at = digits.rbegin(); at != digits.rend(); ++at) {
        if (*at != '9') {
            ++*at;
            return false;
        }
        *at = '0';
    }
    // Reached when there was no digit other than 9: 99 becomes 100, and an empty string becomes 1.
    digits.insert(digits.begin(), '1');
    return true;
}

// The magnitude with the decimals, "1234.50"; no sign.
std::string fixedText(double magnitude, int decimals) {
    const Digits value = digitsOf(magnitude);
    // For 1234.5 with 2 decimals this is 3 + 1 + 2 = 6, the digits 123450. It is 0 when the first
    // digit already decides the rounding, as for 0.6 without decimals, which becomes 1. It is
    // negative when the value is too small to round up to anything.
    const long kept = value.exponent + 1 + decimals;  // digits before the cut
    std::string digits;
    if (kept >= 0) {
        for (long at = 0; at < kept; ++at)
            digits += at < significantDigits ? value.digits[static_cast<std::size_t>(at)] : '0';
        if (kept < significantDigits && value.digits[static_cast<std::size_t>(kept)] >= '5') carry(digits);
    }
    // Leading zeros leave one digit before the point: 0.05 with 2 decimals has only the digit 5,
    // padded to 005 and shown as 0.05.
    if (digits.size() < static_cast<std::size_t>(decimals) + 1)
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    return digits;
}

std::string exponentText(int exponent) {
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < 2) digits.insert(0, "0");
    return (exponent < 0 ? "E-" : "E+") + digits;
}

// "1.23E-04"; no sign.
std::string scientificText(double magnitude, int decimals) {
    Digits value = digitsOf(magnitude);
    int exponent = magnitude == 0 ? 0 : value.exponent;
    std::string digits = value.digits.substr(0, static_cast<std::size_t>(decimals) + 1);
    digits.resize(static_cast<std::size_t>(decimals) + 1, '0');
    if (decimals + 1 < significantDigits && value.digits[static_cast<std::size_t>(decimals) + 1] >= '5' &&
        carry(digits)) {
        // The carry made the string one digit too long: 9.996 with 2 decimals goes from 999 to
        // 1000, is cut to 100 and shows as 1.00E+01.
        digits.pop_back();
        ++exponent;
    }
    std::string text(1, digits[0]);
    if (decimals > 0) text += "." + digits.substr(1);
    return text + exponentText(exponent);
}

// General: no more digits than the value has (of its 15), in fixed notation
// where that is short, else in scientific.
std::string generalText(double magnitude) {
    if (magnitude == 0) return "0";
    const Digits value = digitsOf(magnitude);
    const std::size_t used = value.digits.find_last_not_of('0') + 1;
    if (value.exponent < -5 || value.exponent >= significantDigits) {
        std::string text(1, value.digits[0]);
        if (used > 1) text += "." + value.digits.substr(1, used - 1);
        return text + exponentText(value.exponent);
    }
    // 1234.5 uses 5 digits with exponent 3, so 1 decimal; 1200 uses 2, which gives less than 0 and
    // so none.
    const int decimals = std::max(0, static_cast<int>(used) - value.exponent - 1);
    return fixedText(magnitude, decimals);
}

std::string grouped(const std::string& number) {
    const std::size_t point = number.find('.');
    const std::size_t whole = point == std::string::npos ? number.size() : point;
    std::string text;
    for (std::size_t at = 0; at < whole; ++at) {
        // Counts the digits left before the point, so 1234567.5 becomes 1,234,567.5. A sign would
        // be counted as a digit, so it is added afterwards.
        if (at > 0 && (whole - at) % 3 == 0) text += ',';
        text += number[at];
    }
    return text + number.substr(whole);
}

// A value that rounds to nothing but zeros shows no sign.
bool showsNegative(double value, const std::string& magnitudeText) {
    const std::string_view mantissa = std::string_view(magnitudeText).substr(0, magnitudeText.find('E'));
    return value < 0 && mantissa.find_first_of("123456789") != std::string_view::npos;
}

std::string withSign(double value, const std::string& magnitudeText) {
    return showsNegative(value, magnitudeText) ? "-" + magnitudeText : magnitudeText;
}

std::string parenthesised(double value, const std::string& magnitudeText) {
    return showsNegative(value, magnitudeText) ? "(" + magnitudeText + ")" : magnitudeText;
}

std::string plusMinusBar(double value) {
    // -3.7 gives three minus signs.
    const double count = std::min(std::trunc(std::fabs(value)), static_cast<double>(widestColumn));
    if (count < 1) return ".";
    return std::string(static_cast<std::size_t>(count), value < 0 ? '-' : '+');
}

}  // namespace

std::string lotusDisplayText(LotusFormat format, double value, std::string_view formula) {
    if (format.kind == LotusFormatKind::hidden) return "";
    // Tested before the check for a finite value, so a formula shows even when its value is not
    // finite.
    if (format.kind == LotusFormatKind::text && !formula.empty()) return std::string(formula);
    if (!std::isfinite(value)) return "ERR";
    const double magnitude = std::fabs(value);
    const int decimals = format.decimals < 0 ? 0 : format.decimals > 15 ? 15 : format.decimals;
    switch (format.kind) {
    case LotusFormatKind::fixed: return withSign(value, fixedText(magnitude, decimals));
    case LotusFormatKind::scientific: return withSign(value, scientificText(magnitude, decimals));
    case LotusFormatKind::currency: return parenthesised(value, "$" + grouped(fixedText(magnitude, decimals)));
    // Scaled before rounding, so the decimals count on the percentage: 0.125 with 1 decimal is
    // 12.5%.
    case LotusFormatKind::percent: return withSign(value, fixedText(magnitude * 100, decimals)) + "%";
    case LotusFormatKind::comma: return parenthesised(value, grouped(fixedText(magnitude, decimals)));
    case LotusFormatKind::plusMinus: return plusMinusBar(value);
    case LotusFormatKind::dayMonthYear:
    case LotusFormatKind::dayMonth:
    case LotusFormatKind::monthYear:
    case LotusFormatKind::longDate:
    case LotusFormatKind::shortDate:
    case LotusFormatKind::timeSeconds:
    case LotusFormatKind::time:
    case LotusFormatKind::longTime:
    case LotusFormatKind::shortTime: return lotusDateTimeText(format.kind, value);
    default: return withSign(value, generalText(magnitude));
    }
}

std::string lotusRepeatedLabel(std::string_view text, int columnChars) {
    std::vector<std::string_view> characters;
    // Cuts the text into characters: bytes of the form 10xxxxxx continue a UTF-8 character and
    // stay with the byte before.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        characters.push_back(text.substr(at, end - at));
        at = end;
    }
    std::string shown;
    // Counts characters, not bytes: ab in 5 columns gives ababa, and an empty text gives nothing.
    for (int count = 0; count < columnChars && !characters.empty(); ++count)
        shown += characters[static_cast<std::size_t>(count) % characters.size()];
    return shown;
}
