#pragma once
// The two encodings a text file from a spreadsheet comes in: UTF-8, and
// Windows-1252 for a file that is not valid UTF-8.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "services/Windows1252.h"

struct Utf8Character {
    char32_t codePoint;
    std::size_t length;  // bytes
};

// The character that begins at the index; nothing for a sequence that is not
// UTF-8 (overlong forms, surrogates and values above U+10FFFF included) or
// that the text cuts short.
std::optional<Utf8Character> utf8CharacterAt(std::string_view text, std::size_t index);

// Checks a stream of bytes handed over in pieces of any size.
class Utf8Check {
public:
    void feed(std::string_view bytes);
    // Whether every byte so far belongs to a whole UTF-8 character.
    bool valid() const { return valid_ && pendingCount_ == 0; }

private:
    bool valid_ = true;
    // The bytes of a character the last piece began and did not end.
    std::array<unsigned char, 4> pending_{};
    std::size_t pendingCount_ = 0;
};
