// Excel's General in a cell of the standard width: at most 11 characters
// besides the sign. Fixed notation from 0.0001 to 11 integer digits, rounded
// to fit; scientific notation (1.23457E+11, 1E-05) beyond.
#include <algorithm>
#include <cmath>
#include <string>

#include "sheets/DecimalDigits.h"
#include "sheets/FormatSection.h"
#include "sheets/NumberFormat.h"

namespace {

constexpr int generalWidth = 11;

void appendFixed(const DecimalDigits& decimal, std::string& out) {
    if (decimal.point <= 0) out += '0';
    for (int i = 0; i < decimal.point; ++i) out += decimal.at(i);
    if (decimal.count <= decimal.point) return;
    out += '.';
    for (int i = decimal.point; i < decimal.count; ++i) out += decimal.at(i);  // zeros first below 0.1
}

void appendScientific(DecimalDigits decimal, std::string& out) {
    int exponent = decimal.point - 1;
    // d.ddddE+xx: the mantissa's decimals are what the exponent leaves of the width.
    const int exponentDigits = std::abs(exponent) >= 100 ? 3 : 2;
    roundDigits(decimal, generalWidth - 4 - exponentDigits + 1);
    exponent = decimal.point - 1;
    out += decimal.at(0);
    if (decimal.count > 1) {
        out += '.';
        for (int i = 1; i < decimal.count; ++i) out += decimal.at(i);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
}

}  // namespace

void appendGeneral(double value, std::string& out) {
    if (!std::isfinite(value)) {
        out += "#NUM!";
        return;
    }
    if (value == 0) {
        out += '0';
        return;
    }
    if (value < 0) out += '-';
    const DecimalDigits decimal = decimalDigits(std::fabs(value));
    const int lead = decimal.point - 1;
    if (lead >= -4 && lead < generalWidth) {
        DecimalDigits fixed = decimal;
        const int integerDigits = std::max(fixed.point, 1);
        roundDigits(fixed, fixed.point + std::max(generalWidth - integerDigits - 1, 0));
        if (fixed.point <= generalWidth) {
            appendFixed(fixed, out);
            return;
        }
    }
    appendScientific(decimal, out);
}

std::string generalText(double value) {
    std::string text;
    appendGeneral(value, text);
    return text;
}
