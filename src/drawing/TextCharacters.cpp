/*
 * Splits a text into characters in one pass from left to right, turning each complete escape into
 * its code and each other byte into its value. A surrogate pair is joined by looking back at the
 * last character stored, so the low half needs no look ahead.
 */
#include "drawing/TextCharacters.h"

namespace {

constexpr std::string_view escapeStart = "\\U+";
constexpr std::size_t escapeDigits = 4;

bool isHighSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDBFF; }
bool isLowSurrogate(char32_t code) { return code >= 0xDC00 && code <= 0xDFFF; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::vector<TextCharacter> textCharacters(std::string_view text) {
    std::vector<TextCharacter> characters;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.substr(at, escapeStart.size()) == escapeStart &&
            text.size() - at >= escapeStart.size() + escapeDigits) {
            char32_t code = 0;
            std::size_t digit = 0;
            for (; digit < escapeDigits; ++digit) {
                const int value = hexValue(text[at + escapeStart.size() + digit]);
                if (value < 0) break;
                code = code * 16 + static_cast<char32_t>(value);
            }
            if (digit == escapeDigits) {
                // A character beyond U+FFFF is the two escapes of its UTF-16 surrogates.
                if (isLowSurrogate(code) && !characters.empty() && characters.back().escaped &&
                    isHighSurrogate(characters.back().code)) {
                    // D83D then DE00 gives 10000 + (3D << 10) + 200 = 1F600, all hexadecimal,
                    // written over the stored high half.
                    characters.back().code = 0x10000 + ((characters.back().code - 0xD800) << 10) + (code - 0xDC00);
                } else {
                    characters.push_back(TextCharacter{code, true});
                }
                at += escapeStart.size() + escapeDigits;
                continue;
            }
        }
        // An escape cut short or with a bad digit also lands here, so its backslash becomes one
        // plain character. The unsigned cast keeps bytes from 80 hexadecimal up from turning
        // negative.
        characters.push_back(TextCharacter{static_cast<unsigned char>(text[at]), false});
        ++at;
    }
    return characters;
}
