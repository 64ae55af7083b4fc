/*
 * Compares the first three little-endian words, opcode, length and version, with known values.
 * Input under six bytes is refused before any word is read.
 */
#include "sheets/DosWorksheetSignature.h"

bool looksLikeDosWorksheet(std::string_view firstBytes) {
    if (firstBytes.size() < 6) return false;
    const auto word = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(firstBytes[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(firstBytes[at + 1])) << 8;
    };
    if (word(0) != 0 || word(2) != 2) return false;
    const unsigned version = word(4);
    return version == 0x0404 || version == 0x0405 || version == 0x0406 || version == 0x5120;
}
