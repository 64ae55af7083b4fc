/*
 * Encodes cell strings for a drawing, and writes and reads numbers as text. Both string converters
 * hand code points one at a time to a DrawingText, whose add encodes each and passes it to append,
 * the one place that adds bytes and checks the limit. The workbook converter first decodes _xHHHH_
 * units and joins surrogate pairs. Numbers go through to_chars and from_chars, so no locale can
 * change the decimal point.
 */
#include "sheets/CellText.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "sheets/TextEncodings.h"

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

// Writes only the low 16 bits, so a code point above U+FFFF must be split into two units first.
// 0xE9 gives \U+00E9.
std::string escapeOf(unsigned unit) {
    std::string escape = "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4) escape += hexDigits[(unit >> shift) & 0xF];
    return escape;
}

// Does not check for overflow: its caller passes exactly four digits, at most 0xFFFF.
std::optional<unsigned> hexValue(std::string_view digits) {
    unsigned value = 0;
    for (const char c : digits) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

// Takes a whole piece or none, so an escape is never split. The first piece that does not fit
// closes the text for good: 36 escapes take 252 bytes, a 37th sets full_, and even a single letter
// after it is dropped.
void DrawingText::append(std::string_view bytes) {
    if (full_) return;
    if (text_.size() + bytes.size() > maxBytes) {
        full_ = true;
        return;
    }
    text_ += bytes;
    ++characters_;
}

void DrawingText::add(char32_t codePoint) {
    const bool carriageReturnBefore = afterCarriageReturn_;
    // Updated before the early return below, so in CR LF LF the second LF is a break of its own
    // and gives a second blank.
    afterCarriageReturn_ = codePoint == '\r';
    if (codePoint == '\n' && carriageReturnBefore) return;  // CR LF is one line break
    if (codePoint == '\t' || codePoint == '\n' || codePoint == '\r') {
        append(" ");
    } else if (codePoint >= 0x20 && codePoint <= 0x7E) {
        const char c = static_cast<char>(codePoint);
        append(std::string_view(&c, 1));
    } else if (codePoint > 0xFFFF) {
        // U+1F600 has the offset 0xF600 and gives D83D and DE00. Both escapes go into one append,
        // so the pair fits whole or not at all and counts as one character.
        const char32_t offset = codePoint - 0x10000;
        append(escapeOf(0xD800 + (offset >> 10)) + escapeOf(0xDC00 + (offset & 0x3FF)));
    } else {
        append(escapeOf(codePoint));
    }
}

void DrawingText::addUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size() && !full_;) {
        const std::optional<Utf8Character> character = utf8CharacterAt(text, at);
        // Ends the text without setting full_, so malformed input is not reported as cut.
        if (!character) return;
        add(character->codePoint);
        at += character->length;
    }
}

void appendRawText(std::string& raw, std::string_view piece) {
    // The size test keeps the subtraction from wrapping around.
    if (raw.size() < rawTextLimit) raw.append(piece.substr(0, rawTextLimit - raw.size()));
}

std::string drawingTextOfUtf8(std::string_view text, bool* cut) {
    DrawingText drawing;
    drawing.addUtf8(text);
    if (cut) *cut = drawing.full();
    return drawing.text();
}

std::string drawingTextOfWorkbookString(std::string_view text, bool* cut) {
    DrawingText drawing;
    unsigned highSurrogate = 0;  // 0: none waiting for its low half
    const auto flushSurrogate = [&] {
        if (highSurrogate != 0) drawing.add(highSurrogate);
        highSurrogate = 0;
    };
    for (std::size_t at = 0; at < text.size() && !drawing.full();) {
        const std::optional<unsigned> unit =
            text.compare(at, 2, "_x") == 0 && at + 7 <= text.size() && text[at + 6] == '_'
                ? hexValue(text.substr(at + 2, 4))
                : std::nullopt;
        // Skipping all seven bytes makes _x005F_x000D_ the literal text _x000D_. A sequence with a
        // wrong digit, such as _x12G4_, gives no unit and is read as plain characters.
        if (unit) {
            at += 7;
            // _xD83D__xDE00_ gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            if (*unit >= 0xDC00 && *unit <= 0xDFFF && highSurrogate != 0) {
                drawing.add(0x10000 + ((highSurrogate - 0xD800) << 10) + (*unit - 0xDC00));
                highSurrogate = 0;
                continue;
            }
            // A high half not followed by a low one goes out alone, before the new character,
            // which keeps the order.
            flushSurrogate();
            if (*unit >= 0xD800 && *unit <= 0xDBFF) {
                highSurrogate = *unit;
            } else {
                drawing.add(*unit);
            }
            continue;
        }
        flushSurrogate();
        const std::optional<Utf8Character> character = utf8CharacterAt(text, at);
        if (!character) break;
        drawing.add(character->codePoint);
        at += character->length;
    }
    flushSurrogate();
    if (cut) *cut = drawing.full();
    return drawing.text();
}

std::string numberCellText(double value) {
    // to_chars gives printf's %.15g whatever the locale; %G differs only in the capital E.
    char digits[40];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
    std::string text(digits, result.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::optional<double> cellNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus sign but no plus sign.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    double value = 0;
    // The number must use up the whole text, so "12 kg" and "1,5" give nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out of range is not finite either; "inf" and "nan" are no numbers here.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}
