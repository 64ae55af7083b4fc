#pragma once
// One section of a number format code as read, and the renderers of each kind
// of section. Internal to the sheets/NumberFormat*.cpp files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/DateSystem.h"

enum class TokenKind : std::uint8_t {
    literal,           // bytes of FormatSection::literals
    digit,             // a placeholder 0, # or ?
    decimalPoint,
    comma,             // a thousands separator or a scaling by thousands, told apart once read
    exponent,          // E+ or E-
    slash,             // of a fraction
    fixedDenominator,  // the digits after the slash of ?/8 (in literals)
    text,              // @
    general,
    year,
    month,
    day,
    hour,
    minute,
    second,
    subSecond,  // .0 to .000 after the seconds
    amPm,       // AM/PM, or A/P with its two letters as written
    elapsedHours,
    elapsedMinutes,
    elapsedSeconds,
};

enum class DigitPart : std::uint8_t { integer, fraction, exponent, numerator, denominator };

struct FormatToken {
    TokenKind kind = TokenKind::literal;
    DigitPart part = DigitPart::integer;
    char symbol = 0;          // a digit's placeholder; an exponent's sign; A/P's first letter
    char otherSymbol = 0;     // an exponent's E or e; A/P's second letter
    std::uint16_t count = 0;  // letters of a date or time code; a digit's place within its part
    std::uint16_t offset = 0;
    std::uint16_t length = 0;  // the literal's bytes
};

enum class SectionKind : std::uint8_t { number, fraction, scientific, dateTime, text };
enum class Comparison : std::uint8_t { less, lessOrEqual, greater, greaterOrEqual, equal, notEqual };

struct FormatSection {
    std::vector<FormatToken> tokens;
    std::string literals;
    SectionKind kind = SectionKind::number;
    bool hasCondition = false;
    Comparison comparison = Comparison::equal;
    double conditionValue = 0;
    bool grouping = false;
    int decimalShift = 0;  // percent signs and scaling commas, as a power of ten
    std::uint16_t integerDigits = 0;
    std::uint16_t fractionDigits = 0;
    std::uint16_t exponentDigits = 0;
    std::uint16_t numeratorDigits = 0;
    std::uint16_t denominatorDigits = 0;
    char firstIntegerSymbol = 0;
    std::uint32_t fixedDenominator = 0;
    bool hasGeneral = false;
    bool twelveHour = false;
    int subSecondDigits = 0;

    std::string_view literal(const FormatToken& token) const {
        return std::string_view(literals).substr(token.offset, token.length);
    }
    bool hasDigits() const { return integerDigits + fractionDigits + numeratorDigits + denominatorDigits > 0; }
};

// Reads one section's text into tokens and tags; false when it cannot be read.
bool readTokens(std::string_view text, FormatSection& section);

// Reads a code into its sections; false when it cannot be read.
bool readFormatCode(std::string_view code, std::vector<FormatSection>& sections);

bool conditionHolds(const FormatSection& section, double value);

// Appends the magnitude in a number, fraction or scientific section, after a
// minus sign when `negative` and the digits shown are not all zero.
void showNumberSection(const FormatSection& section, double magnitude, bool negative, std::string& out);

// Appends the serial in a date and time section; false when it is no day
// from the first of the date system to 31 December 9999.
bool showDateSection(const FormatSection& section, double serial, DateSystem dates, std::string& out);

void appendGeneral(double value, std::string& out);
