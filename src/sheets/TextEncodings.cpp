/*
 * Decodes single UTF-8 characters and, on top of that, checks a stream that arrives in pieces. A
 * character cut off at the end of one piece is held in pending_ and completed byte by byte from
 * the next before the rest is scanned. Once a sequence proves wrong, valid_ stays false and later
 * pieces are ignored.
 */
#include "sheets/TextEncodings.h"

#include <array>

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length a lead byte announces; 0 for a byte that cannot begin a character.
std::size_t announcedLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 could only begin overlong forms, and leads above F4 only values beyond U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

// The index must lie within the text, as the lead byte is read before any length check.
std::optional<Utf8Character> utf8CharacterAt(std::string_view text, std::size_t index) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[index + i]); };
    const std::size_t length = announcedLength(byte(0));
    if (length == 0 || index + length > text.size()) return std::nullopt;
    if (length == 1) return Utf8Character{byte(0), 1};
    // The shift leaves the lead's payload bits: 5, 4 or 3 for lengths 2, 3 and 4. E2 82 AC gives
    // 2, then 0x82, then 0x20AC.
    char32_t value = byte(0) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(byte(i))) return std::nullopt;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (overlong || surrogate || value > 0x10FFFF) return std::nullopt;
    return Utf8Character{value, length};
}

void Utf8Check::feed(std::string_view bytes) {
    std::size_t at = 0;
    // First the character the last piece left open.
    while (valid_ && pendingCount_ > 0 && at < bytes.size()) {
        pending_[pendingCount_++] = static_cast<unsigned char>(bytes[at++]);
        const std::string_view held(reinterpret_cast<const char*>(pending_.data()), pendingCount_);
        // No character here may just mean more bytes are due, so it counts as wrong only at the
        // announced length, which also keeps pendingCount_ within the array's 4.
        if (utf8CharacterAt(held, 0)) {
            pendingCount_ = 0;
        } else if (pendingCount_ == announcedLength(pending_[0])) {
            valid_ = false;
        }
    }
    while (valid_ && at < bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        if (const auto character = utf8CharacterAt(bytes, at)) {
            at += character->length;
            continue;
        }
        // Either a sequence the piece cuts short, or one that is wrong.
        const std::size_t length = announcedLength(static_cast<unsigned char>(bytes[at]));
        const std::size_t left = bytes.size() - at;
        // With enough bytes left, the failed decoding cannot be due to the cut.
        if (length == 0 || left >= length) {
            valid_ = false;
            break;
        }
        for (std::size_t i = 0; i < left; ++i) pending_[i] = static_cast<unsigned char>(bytes[at + i]);
        pendingCount_ = left;
        // A wrong byte already among those held fails at once.
        for (std::size_t i = 1; i < left; ++i)
            if (!isContinuation(pending_[i])) valid_ = false;
        at = bytes.size();
    }
}

