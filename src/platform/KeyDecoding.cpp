#include "platform/KeyDecoding.h"

namespace {

constexpr unsigned char escapeByte = 0x1B;
// An escape sequence this long without its end is taken as it stands.
constexpr std::size_t maxSequenceLength = 32;

DecodedKey taken(Key::Kind kind, std::size_t length, unsigned char byte = 0) {
    return DecodedKey{Key{kind, byte}, length};
}

DecodedKey ignoredBytes(std::size_t length) { return taken(Key::Kind::ignored, length); }

constexpr DecodedKey incomplete{};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 character at the start of bytes: its whole length,
// or 1 for a stray byte; 0 when more may follow to complete it.
std::size_t utf8Length(std::string_view bytes, bool moreMayFollow) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const std::size_t wanted = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4                             ? 4
                                                                                          : 1;
    std::size_t length = 1;
    while (length < wanted && length < bytes.size() && isContinuation(static_cast<unsigned char>(bytes[length]))) {
        ++length;
    }
    if (length < wanted && length == bytes.size() && moreMayFollow) return 0;
    return length;
}

// A character outside ASCII, or a stray byte of one, is taken whole: a
// character the line editor cannot take.
DecodedKey decodeUtf8(std::string_view bytes, bool moreMayFollow) {
    const std::size_t length = utf8Length(bytes, moreMayFollow);
    return length == 0 ? incomplete : taken(Key::Kind::foreign, length);
}

// CSI: parameter and intermediate bytes up to a final byte.
DecodedKey decodeControlSequence(std::string_view bytes, bool moreMayFollow) {
    std::size_t length = 2;
    while (length < bytes.size() && length < maxSequenceLength) {
        const auto byte = static_cast<unsigned char>(bytes[length]);
        if (byte >= 0x40 && byte <= 0x7E) {
            if (length == 2 && byte == 'D') return taken(Key::Kind::left, 3);
            return ignoredBytes(length + 1);
        }
        if (byte < 0x20 || byte > 0x3F) return ignoredBytes(length);  // broken off: not part of it
        ++length;
    }
    if (length < maxSequenceLength && moreMayFollow) return incomplete;
    return ignoredBytes(length);
}

// One ESC followed by what it introduces; the second byte is not ESC.
DecodedKey decodeEscape(std::string_view bytes, bool moreMayFollow) {
    if (bytes.size() == 1) return moreMayFollow ? incomplete : taken(Key::Kind::escape, 1);
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (second == '[') return decodeControlSequence(bytes, moreMayFollow);
    if (second == 'O') {
        if (bytes.size() == 2) return moreMayFollow ? incomplete : ignoredBytes(2);
        return bytes[2] == 'D' ? taken(Key::Kind::left, 3) : ignoredBytes(3);
    }
    // A control byte after ESC is a key of its own: ESC was the Esc key.
    if (second < 0x20) return taken(Key::Kind::escape, 1);
    // Alt with a key: no character is typed.
    if (second < 0x80) return ignoredBytes(2);
    const std::size_t length = utf8Length(bytes.substr(1), moreMayFollow);
    return length == 0 ? incomplete : ignoredBytes(1 + length);
}

}  // namespace

DecodedKey decodeKey(std::string_view bytes, bool moreMayFollow) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first == '\r' || first == '\n') return taken(Key::Kind::enter, 1);
    if (first == 0x7F || first == 0x08) return taken(Key::Kind::backspace, 1);
    if (first >= 0x20 && first <= 0x7E) return taken(Key::Kind::printable, 1, first);
    if (first >= 0x80) return decodeUtf8(bytes, moreMayFollow);
    if (first != escapeByte) return ignoredBytes(1);

    // ESC ESC ... is Alt with an ESC-led key: the whole run goes with it.
    std::size_t prefix = 0;
    while (prefix + 1 < bytes.size() && static_cast<unsigned char>(bytes[prefix + 1]) == escapeByte) ++prefix;
    if (prefix >= maxSequenceLength) return ignoredBytes(prefix);
    const DecodedKey key = decodeEscape(bytes.substr(prefix), moreMayFollow);
    if (prefix == 0 || key.length == 0) return key;
    return ignoredBytes(prefix + key.length);
}
