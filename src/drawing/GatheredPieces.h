#pragma once
// A drawing written in large pieces (the command line's): its lines gathered
// here and handed to the file about 64 KiB at a time; a run larger than that
// goes to the file as it stands.
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

#include "services/TextFile.h"

class GatheredPieces {
public:
    static constexpr std::size_t pieceSize = std::size_t{64} << 10;

    explicit GatheredPieces(TextFile& file) : file_(&file) {}

    // The pieces of one entity, gathered in unrolled steps.
    template <typename... Pieces>
    void put(const Pieces&... pieces) {
        const std::size_t size = (std::string_view(pieces).size() + ...);
        if (!bytes_ || length_ + size > pieceSize) {
            const std::string_view all[] = {pieces...};
            return put(std::span<const std::string_view>(all));
        }
        char* out = bytes_.get() + length_;
        ((copyPiece(out, pieces), out += std::string_view(pieces).size()), ...);
        length_ += size;
    }
    void put(std::span<const std::string_view> pieces);
    // Everything gathered, to the file.
    void handOn();

private:
    template <std::size_t size>
    static void moveBytes(char* out, const char* in) {
        char held[size];
        std::memcpy(held, in, size);
        std::memcpy(out, held, size);
    }

    // A piece of an entity is most often a few dozen bytes: moved in a few
    // overlapping steps of a fixed size, which cost less than a call to memcpy.
    [[gnu::always_inline]] static void copyPiece(char* out, std::string_view piece) {
        const char* const in = piece.data();
        const std::size_t size = piece.size();
        if (size > 64) {
            std::memcpy(out, in, size);
        } else if (size > 32) {
            moveBytes<32>(out, in);
            moveBytes<32>(out + size - 32, in + size - 32);
        } else if (size > 16) {
            moveBytes<16>(out, in);
            moveBytes<16>(out + size - 16, in + size - 16);
        } else if (size >= 8) {
            moveBytes<8>(out, in);
            moveBytes<8>(out + size - 8, in + size - 8);
        } else {
            for (std::size_t at = 0; at < size; ++at) out[at] = in[at];
        }
    }

    TextFile* file_;
    std::unique_ptr<char[]> bytes_;
    std::size_t length_ = 0;
};
