#pragma once
// The characters of a drawing's text as CAD programs read them: every byte is
// one character, except that the escape \U+XXXX (four hexadecimal digits)
// stands for one Unicode character, and the two escapes of a surrogate pair
// for the one character beyond U+FFFF they make.
#include <string_view>
#include <vector>

struct TextCharacter {
    char32_t code;  // the byte's value, or the escape's code point
    bool escaped;   // true: code is a Unicode code point from an escape
};

std::vector<TextCharacter> textCharacters(std::string_view text);
