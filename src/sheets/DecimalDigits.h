#pragma once
// A number as the 15 significant decimal digits a spreadsheet keeps of it:
// rounding is done on these digits, so 2.675 is 2.68 as displayed, not the
// 2.67499... that the binary value holds.
#include <array>

struct DecimalDigits {
    std::array<char, 16> digits{};  // most significant first, no trailing zeros
    int count = 0;                  // 0 for zero
    int point = 0;                  // the value is 0.d1d2... times ten to the point

    char at(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }
};

// The digits of a finite magnitude (not negative).
DecimalDigits decimalDigits(double magnitude);

// Keeps the first `kept` digits, rounding half away from zero; a carry past
// the first digit moves the point.
void roundDigits(DecimalDigits& decimal, int kept);
