// Number, scientific and fraction sections: digits laid into their
// placeholders, rounded on the decimal digits a spreadsheet keeps.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "sheets/DecimalDigits.h"
#include "sheets/FormatSection.h"

namespace {

// The digits of one part, most significant first, without leading zeros:
// the whole part of a decimal, or a small whole number.
struct PartDigits {
    // Borrowed, not owned: the decimal must outlive this part. Null means the digits are in small.
    const DecimalDigits* decimal = nullptr;
    char small[24] = {};
    int count = 0;

    char at(int index) const { return decimal ? decimal->at(index) : small[index]; }
};

// The count is fixed here while the digits are read later through the pointer, so call this only
// once the decimal has been rounded and its point moved, and never with a temporary.
PartDigits wholePart(const DecimalDigits& decimal) {
    PartDigits part;
    part.decimal = &decimal;
    // The point is the number of digits before the decimal point: 123.45 has 3. Zero and values
    // below 1 get no digits, which leaves it to the placeholders whether a 0 appears.
    part.count = decimal.count > 0 ? std::max(decimal.point, 0) : 0;
    return part;
}

// Zero yields no digits, as in wholePart, so an exponent of 0 shows its 0 only through a 0
// placeholder.
PartDigits smallNumber(std::uint64_t number) {
    PartDigits part;
    if (number > 0) part.count = static_cast<int>(std::to_chars(part.small, part.small + 24, number).ptr - part.small);
    return part;
}

// A place counts from 0 at the units, so the comma follows the digits at places 3, 6 and so on,
// and never the last one.
void separatorAfter(int placeFromRight, bool grouping, std::string& out) {
    if (grouping && placeFromRight > 0 && placeFromRight % 3 == 0) out += ',';
}

// Placeholders are filled from the right; digits beyond them go to the first.
void appendRightAligned(const FormatToken& token, const PartDigits& digits, int placeholders, bool grouping,
                        std::string& out) {
    // Here token.count is the placeholder's index from the left. With 1234567 in #,##0 the first
    // of four placeholders writes the surplus 1,23 and then, below, its own digit 4 and a comma.
    if (token.count == 0) {
        for (int i = 0; i < digits.count - placeholders; ++i) {
            out += digits.at(i);
            separatorAfter(digits.count - 1 - i, grouping, out);
        }
    }
    const int place = placeholders - 1 - token.count;
    if (place < digits.count) {
        out += digits.at(digits.count - 1 - place);
    } else if (token.symbol == '0') {
        // A padding zero goes on to the separator, so 5 in 0,000 shows as 0,005. An empty # or ?
        // returns before it, so no comma stands in front of the number.
        out += '0';
    } else {
        if (token.symbol == '?') out += ' ';
        return;
    }
    separatorAfter(place, grouping, out);
}

// A denominator's placeholders are filled from the left.
void appendLeftAligned(const FormatToken& token, const PartDigits& digits, int placeholders, std::string& out) {
    if (token.count < digits.count) {
        out += digits.at(token.count);
        if (token.count == placeholders - 1)
            for (int i = token.count + 1; i < digits.count; ++i) out += digits.at(i);
    } else if (token.symbol != '#') {
        out += token.symbol == '0' ? '0' : ' ';
    }
}

// Fraction placeholders past the last digit that is not zero show 0, a blank or nothing.
void appendFractionDigit(const FormatToken& token, const DecimalDigits& decimal, std::string& out) {
    // Index of the last stored digit, counted from 0 at the tenths: 12.5 gives 3 - 2 - 1 = 0. For
    // 0.05 the point is -1 and the result 1, so the tenths are still written as a zero.
    const int lastShown = decimal.count - decimal.point - 1;
    if (token.count <= lastShown)
        out += decimal.at(decimal.point + token.count);
    else if (token.symbol != '#')
        out += token.symbol == '0' ? '0' : ' ';
}

// Rounds towards minus infinity, where C++ division rounds towards zero: -4 over 3 gives -((4 + 2)
// / 3) = -2. The divisor must be positive.
int floorDivide(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The exponent for a leading digit at 10^lead: ##0.0E+0 takes multiples of
// three (as many as the integer placeholders); 0.0E+0 and 00.0E+0 one leading digit.
int exponentFor(const FormatSection& section, int lead) {
    const int integers = section.integerDigits;
    // With no integer placeholder the mantissa stays below 1: 123 has its lead at 2, gets exponent
    // 3 and shows as .123E+3.
    if (integers == 0) return lead + 1;
    // In ##0.0E+0, 12345 has its lead at 4 and gets exponent 3, a mantissa of 12.3; 0.00012 has
    // its lead at -4 and gets -6, a mantissa of 120.0.
    if (integers > 1 && section.firstIntegerSymbol == '#') return floorDivide(lead, integers) * integers;
    return lead;
}

// The closest fraction with a denominator of at most maxDenominator, from the
// continued fraction of x and the best of its last semiconvergents.
void closestFraction(double x, std::uint64_t maxDenominator, double& numerator, std::uint64_t& denominator) {
    // h1/k1 is the latest convergent and h2/k2 the one before; 1/0 and 0/1 are the usual seeds.
    // For 0.14159 with a limit of 99 the steps give 0/1 and 1/7.
    double h1 = 1, h2 = 0;
    std::uint64_t k1 = 0, k2 = 1;
    double rest = x;
    for (int step = 0; step < 64; ++step) {
        const double a = std::floor(rest);
        // Worked out as a double because a can be far larger than an integer type holds when the
        // remainder was tiny.
        const double nextDenominator = a * static_cast<double>(k1) + static_cast<double>(k2);
        if (a > 0 && k1 > 0 && nextDenominator > static_cast<double>(maxDenominator)) {
            // The largest multiple that keeps the denominator within the limit. After 1/7 in the
            // example the next convergent is 15/106, so t = (99 - 1) / 7 = 14 gives 14/99, which
            // is closer than 1/7 and replaces it.
            const std::uint64_t t = (maxDenominator - k2) / k1;
            const double hs = static_cast<double>(t) * h1 + h2;
            const std::uint64_t ks = t * k1 + k2;
            if (t > 0 && std::fabs(hs / static_cast<double>(ks) - x) < std::fabs(h1 / static_cast<double>(k1) - x)) {
                h1 = hs;
                k1 = ks;
            }
            break;
        }
        const double h = a * h1 + h2;
        // a * k1 is within the largest denominator here; the first step's a may be any size.
        const std::uint64_t k = k1 > 0 ? static_cast<std::uint64_t>(a) * k1 + k2 : k2;
        h2 = h1;
        h1 = h;
        k2 = k1;
        k1 = k;
        const double remainder = rest - a;
        // A remainder near zero means x has been reached, and going on would divide by it. At the
        // limit no further convergent can fit.
        if (remainder < 1e-10 || k1 >= maxDenominator) break;
        rest = 1 / remainder;
    }
    numerator = h1;
    denominator = k1;
}

// A single digit 0, where a part shows zero as a digit rather than as nothing.
DecimalDigits shownZero() {
    // Point 1 with one digit makes wholePart report a digit, where a plain zero reports none.
    DecimalDigits zero;
    zero.digits[0] = '0';
    zero.count = 1;
    zero.point = 1;
    return zero;
}

void appendMinus(bool negative, std::string& out) {
    if (negative) out += '-';
}

// Splits the value into a whole and a fraction, settles both before anything is written, then lays
// them into the tokens. Without integer placeholders the whole value goes into the fraction, so
// 1.5 in ?/? shows as 3/2.
void showFraction(const FormatSection& section, double magnitude, bool negative, std::string& out) {
    double value = section.decimalShift == 0 ? magnitude : magnitude * std::pow(10.0, section.decimalShift);
    if (!std::isfinite(value)) value = std::numeric_limits<double>::max();  // a hundred percent signs
    const bool hasWhole = section.integerDigits > 0;
    double whole = hasWhole ? std::floor(value) : 0;
    const double rest = value - whole;
    double numerator = 0;
    std::uint64_t denominator = 1;
    if (section.fixedDenominator > 0) {
        denominator = section.fixedDenominator;
        // A fixed denominator is kept and not reduced: 0.5 over 8 shows as 4/8.
        numerator = std::round(rest * static_cast<double>(denominator));
    } else {
        std::uint64_t maxDenominator = 1;
        // Two denominator placeholders allow up to 99. The cap of nine digits keeps the limit
        // below a thousand million, and the minimum of 1 below gives closestFraction a limit it
        // can divide by.
        for (int i = 0; i < std::min<int>(section.denominatorDigits, 9); ++i) maxDenominator *= 10;
        closestFraction(rest, std::max<std::uint64_t>(maxDenominator - 1, 1), numerator, denominator);
    }
    // 0.99 in # ?/? comes closest to 1/1, which has to be carried into the whole to show 1 and not
    // 0 1/1.
    if (hasWhole && numerator >= static_cast<double>(denominator)) {
        whole += 1;
        numerator = 0;
    }
    // The slash and the placeholders of a blank fraction still write blanks, so whole numbers line
    // up with those that have a fraction.
    const bool blankFraction = hasWhole && numerator == 0;
    // Zero shows its 0 even under # or ?: "0    " in # ?/?, "0/1" in ?/?.
    const DecimalDigits wholeDecimal = blankFraction && whole == 0 ? shownZero() : decimalDigits(whole);
    const DecimalDigits numeratorDecimal = !hasWhole && numerator == 0 ? shownZero() : decimalDigits(numerator);
    const PartDigits wholeDigits = wholePart(wholeDecimal);
    const PartDigits numeratorDigits = wholePart(numeratorDecimal);
    const PartDigits denominatorDigits = smallNumber(denominator);

    // Tested after rounding, so -0.01 in # ?/? shows as 0 without a sign.
    appendMinus(negative && !(whole == 0 && numerator == 0), out);
    for (const FormatToken& token : section.tokens) {
        switch (token.kind) {
        case TokenKind::literal: out += section.literal(token); break;
        case TokenKind::general: appendGeneral(magnitude, out); break;
        case TokenKind::slash: out += blankFraction ? ' ' : '/'; break;
        case TokenKind::fixedDenominator:
            if (!blankFraction) out += section.literal(token);  // blank, it takes no room
            break;
        case TokenKind::digit:
            if (token.part == DigitPart::integer) {
                appendRightAligned(token, wholeDigits, section.integerDigits, section.grouping, out);
            } else if (blankFraction) {
                out += ' ';
            } else if (token.part == DigitPart::numerator) {
                appendRightAligned(token, numeratorDigits, section.numeratorDigits, false, out);
            } else {
                appendLeftAligned(token, denominatorDigits, section.denominatorDigits, out);
            }
            break;
        default: break;
        }
    }
}

}  // namespace

// Expects the magnitude without its sign, which is written from negative. The digits are shifted
// and rounded first, and the tokens only pick from the result.
void showNumberSection(const FormatSection& section, double magnitude, bool negative, std::string& out) {
    if (section.kind == SectionKind::fraction) {
        showFraction(section, magnitude, negative, out);
        return;
    }
    DecimalDigits decimal = decimalDigits(magnitude);
    // Moving the point multiplies by a power of ten without a binary rounding error: 0.07 under
    // one percent sign becomes exactly 7.
    if (decimal.count > 0) decimal.point += section.decimalShift;
    int exponent = 0;
    if (section.kind == SectionKind::scientific && decimal.count > 0) {
        exponent = exponentFor(section, decimal.point - 1);
        roundDigits(decimal, decimal.point - exponent + section.fractionDigits);
        // Rounding can add a digit: 9.96 in 0.0E+0 becomes 10, so the lead moves from 0 to 1 and
        // the exponent with it, to show 1.0E+1. The digits are then rounded again for the new
        // exponent.
        const int carried = exponentFor(section, decimal.point - 1);
        if (carried != exponent) {
            exponent = carried;
            roundDigits(decimal, decimal.point - exponent + section.fractionDigits);
        }
        // From here on the decimal is the mantissa, and the token loop treats it like a plain
        // number.
        decimal.point -= exponent;
    } else {
        // The second argument is the number of digits to keep: 12.345 under 0.00 keeps 2 + 2. It
        // may be negative, as for 0.0004, where it is -3 + 2.
        roundDigits(decimal, decimal.point + section.fractionDigits);
    }
    // A section of text alone gets no minus, nor does a value that rounds to zero: -0.001 under
    // 0.00 shows 0.00. General writes the unrounded magnitude, so its sign does not depend on the
    // rounded digits.
    const bool shown = section.hasDigits() || section.hasGeneral;
    appendMinus(negative && shown && (decimal.count > 0 || section.hasGeneral), out);

    const PartDigits integerDigits = wholePart(decimal);
    const PartDigits exponentDigits = smallNumber(static_cast<std::uint64_t>(std::abs(exponent)));
    for (const FormatToken& token : section.tokens) {
        switch (token.kind) {
        case TokenKind::literal: out += section.literal(token); break;
        case TokenKind::general: appendGeneral(magnitude, out); break;
        case TokenKind::decimalPoint:
            // A code such as .00 has no placeholder to take the whole part, so it is written just
            // before the point: 12.5 shows as 12.50.
            if (section.integerDigits == 0)
                for (int i = 0; i < integerDigits.count; ++i) out += integerDigits.at(i);
            out += '.';
            break;
        case TokenKind::exponent:
            out += token.otherSymbol;
            // E+ shows either sign, E- only a minus. The exponent digits were taken from the
            // absolute value, so the sign comes from here alone.
            if (exponent < 0 || token.symbol == '+') out += exponent < 0 ? '-' : '+';
            break;
        case TokenKind::digit:
            if (token.part == DigitPart::integer)
                appendRightAligned(token, integerDigits, section.integerDigits, section.grouping, out);
            else if (token.part == DigitPart::fraction)
                appendFractionDigit(token, decimal, out);
            else
                appendRightAligned(token, exponentDigits, section.exponentDigits, false, out);
            break;
        default: break;
        }
    }
}
