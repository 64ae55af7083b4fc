#include "drawing/FontMetric.h"

#include <algorithm>
#include <array>

#include "drawing/FontMetricTable.h"

namespace {

constexpr std::string_view escapeStart = "\\U+";
constexpr std::size_t escapeLength = escapeStart.size() + 4;

// Windows-1252 bytes 0x80 to 0x9F; the five bytes it leaves undefined are read
// as the C1 control of the same value, as Windows itself reads them.
constexpr std::array<char32_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The code point of the escape at the text's start, or -1 when none is there.
long escapeAt(std::string_view text) {
    if (text.size() < escapeLength || !text.starts_with(escapeStart)) return -1;
    long code = 0;
    for (std::size_t at = escapeStart.size(); at < escapeLength; ++at) {
        const int digit = hexValue(text[at]);
        if (digit < 0) return -1;
        code = code * 16 + digit;
    }
    return code;
}

bool isHighSurrogate(long code) { return code >= 0xD800 && code <= 0xDBFF; }
bool isLowSurrogate(long code) { return code >= 0xDC00 && code <= 0xDFFF; }

// The character at the text's start; the text is advanced past it.
char32_t takeCharacter(std::string_view& text) {
    const long code = text.front() == '\\' ? escapeAt(text) : -1;
    if (code < 0) {
        const auto byte = static_cast<unsigned char>(text.front());
        text.remove_prefix(1);
        if (byte >= 0x80 && byte < 0xA0) return windows1252High[byte - 0x80];
        return byte;
    }
    text.remove_prefix(escapeLength);
    if (isHighSurrogate(code)) {
        const long low = escapeAt(text);
        if (isLowSurrogate(low)) {
            text.remove_prefix(escapeLength);
            return static_cast<char32_t>(0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
        }
    }
    return static_cast<char32_t>(code);
}

double glyphAdvance(char32_t character) {
    const auto glyphs = standardFontMetric.glyphs;
    const auto found = std::lower_bound(glyphs.begin(), glyphs.end(), character,
        [](const GlyphAdvance& glyph, char32_t code) { return glyph.codePoint < code; });
    if (found == glyphs.end() || found->codePoint != character) return standardFontMetric.widestAdvance;
    return found->advance;
}

// Nearly every character of a table is ASCII: their advances are looked up once.
double fontAdvance(char32_t character) {
    static const std::array<double, 128> ascii = [] {
        std::array<double, 128> advances{};
        for (char32_t code = 0; code < advances.size(); ++code) advances[code] = glyphAdvance(code);
        return advances;
    }();
    return character < ascii.size() ? ascii[character] : glyphAdvance(character);
}

}  // namespace

double characterAdvance(char32_t character, double textHeight) {
    const double advance = character == U' ' ? standardFontMetric.wordSpacing : fontAdvance(character);
    return advance / fontCapitalHeight * textHeight;
}

double textWidth(std::string_view drawingText, double textHeight) {
    double pen = 0;
    double inkRight = 0;
    while (!drawingText.empty()) {
        const char32_t character = takeCharacter(drawingText);
        if (character == U' ') {
            pen += standardFontMetric.wordSpacing;
            continue;
        }
        const double advance = fontAdvance(character);
        // A glyph that draws nothing right of its start has no ink to end on.
        if (advance > 0) inkRight = pen + advance - standardFontMetric.letterSpacing;
        pen += advance;
    }
    return inkRight / fontCapitalHeight * textHeight;
}
