/*
 * Rounds in decimal rather than binary by taking 15 digits from to_chars and working on those
 * characters. For 2.675 the digits are 2675 with point 1; keeping three gives 268, which is 2.68.
 */
#include "sheets/DecimalDigits.h"

#include <charconv>

namespace {

void dropTrailingZeros(DecimalDigits& decimal) {
    while (decimal.count > 0 && decimal.digits[decimal.count - 1] == '0') --decimal.count;
    // Gives zero a single form, whatever it was rounded from.
    if (decimal.count == 0) decimal.point = 0;
}

}  // namespace

DecimalDigits decimalDigits(double magnitude) {
    DecimalDigits decimal;
    // Zero, a negative value and NaN all give the zero form.
    if (!(magnitude > 0)) return decimal;
    char buffer[32];
    // d.dddddddddddddde+x: fifteen digits, as a spreadsheet keeps them.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
    const char* cursor = buffer;
    const char* const end = written.ptr;
    while (cursor < end && *cursor != 'e') {
        if (*cursor != '.') decimal.digits[decimal.count++] = *cursor;
        ++cursor;
    }
    int exponent = 0;
    bool negative = false;
    if (cursor < end) ++cursor;
    // The sign is read by hand because from_chars takes no plus sign.
    if (cursor < end && (*cursor == '+' || *cursor == '-')) negative = *cursor++ == '-';
    std::from_chars(cursor, end, exponent);
    decimal.point = (negative ? -exponent : exponent) + 1;
    dropTrailingZeros(decimal);
    return decimal;
}

void roundDigits(DecimalDigits& decimal, int kept) {
    if (kept >= decimal.count) return;
    // The rounding place lies so far above the first digit that the value is under half of it.
    if (kept < 0) {
        decimal.count = 0;
        decimal.point = 0;
        return;
    }
    const bool up = decimal.digits[kept] >= '5';
    decimal.count = kept;
    if (up) {
        int index = kept - 1;
        while (index >= 0 && decimal.digits[index] == '9') --index;
        // All kept digits were nines, or none was kept: 999 with point 1, cut to two, becomes 1
        // with point 2, so 9.99 gives 10.
        if (index < 0) {
            decimal.digits[0] = '1';
            decimal.count = 1;
            ++decimal.point;
            return;
        }
        ++decimal.digits[index];
        decimal.count = index + 1;
    }
    dropTrailingZeros(decimal);
}
