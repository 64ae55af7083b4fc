/*
 * Reads until readRaw gives 0, growing the buffer a piece ahead and trimming it at the end. The
 * limit is checked after each piece, so an endless input stops soon after maxBytes; exactly
 * maxBytes is accepted.
 */
#include "sheets/WholeInput.h"

#include <span>
#include <string>

namespace {

constexpr std::size_t readPiece = std::size_t{64} << 10;

}  // namespace

std::vector<char> readWholeInput(TextFile& input, std::size_t maxBytes, Location location) {
    std::vector<char> bytes;
    std::size_t size = 0;
    for (;;) {
        bytes.resize(size + readPiece);
        const std::size_t count = input.readRaw(std::span<char>(bytes.data() + size, readPiece));
        if (count == 0) break;
        size += count;
        if (size > maxBytes)
            raiseError(errorNumber::badFileContent, location, "larger than " + std::to_string(maxBytes >> 20) + " MiB");
    }
    bytes.resize(size);
    return bytes;
}
