#pragma once
// Keys from the bytes a terminal sends: printable ASCII, Backspace, the Left
// arrow, Esc and Enter; a character outside ASCII is a key the line editor
// cannot take (it sounds the bell); every other key is ignored.
#include <cstddef>
#include <string_view>

#include "platform/Key.h"

struct DecodedKey {
    Key key;
    std::size_t length = 0;  // bytes taken; 0: the bytes begin a key still incomplete
};

// Decodes the key at the start of bytes (not empty). While moreMayFollow, an
// incomplete sequence gives length 0; otherwise it is taken as it stands
// (a lone ESC is then the Esc key).
DecodedKey decodeKey(std::string_view bytes, bool moreMayFollow);
