#pragma once
// The numeric model and the one text form of numbers.
//
// Stored values are float; every intermediate is long double with a 64-bit
// significand. Widen explicitly (static_cast<Extended>(f)) before any
// arithmetic, and round back only when a value is stored, through storeSingle.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/Extended.h"
#include "services/RunTimeError.h"

// Rounds to single for storing; a value beyond the single range is error 6.
// Underflow is silent: a denormal or zero.
float storeSingle(Extended value, Location location);

// a / b in extended precision; b == 0 is error 11.
Extended quotient(Extended a, Extended b, Location location);

// Sign piece (blank or "-"), up to 16 significant digits, one trailing blank.
// A value that is not finite is error 6.
std::string formatNumber(Extended value);

// Room for the longest text of formatNumber: sign, sixteen digits, the point,
// an exponent of four digits (only extended values reach 1E+1000) and the blank.
using NumberTextBuffer = std::array<char, 25>;

// The same text in the buffer, for writers of many numbers; the view is into it.
std::string_view formatNumber(Extended value, NumberTextBuffer& buffer);

// The numeric value of the leading number of a text; 0 when there is none.
Extended readNumber(std::string_view text);

// The value of a text that is wholly one number (leading blanks allowed, as
// readNumber skips them); nothing when anything else stands in it, or when
// readNumber would give 0 for a number it cannot take (19 digits, 1E400).
std::optional<Extended> readWholeNumber(std::string_view text);

// A text that is wholly a decimal number ([sign] digits [. digits] [E [sign]
// digits], or D for E) of any length: its value correctly rounded, infinite
// when beyond the extended range. For a number readWholeNumber cannot take.
std::optional<Extended> readLongDecimalNumber(std::string_view text);

// Greatest whole number not above the value.
Extended floorNumber(Extended value);

// Nearest whole number, ties to even; outside -32768..32767 is error 6.
std::int16_t roundToInt16(Extended value, Location location);
