/*
 * Collects runs of pieces in one buffer, made on the first put, and empties it into the file when
 * the next run would not fit.
 */
#include "drawing/GatheredPieces.h"

void GatheredPieces::put(std::span<const std::string_view> pieces) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) size += piece.size();
    if (!bytes_) bytes_ = std::make_unique_for_overwrite<char[]>(pieceSize);
    if (length_ + size > pieceSize) {
        handOn();
        // The buffer was just emptied, so writing directly keeps the order.
        if (size > pieceSize) {
            for (const std::string_view piece : pieces) file_->writeText(piece);
            return;
        }
    }
    for (const std::string_view piece : pieces) {
        std::memcpy(bytes_.get() + length_, piece.data(), piece.size());
        length_ += piece.size();
    }
}

void GatheredPieces::handOn() {
    if (length_ == 0) return;
    file_->writeText(std::string_view(bytes_.get(), length_));
    length_ = 0;
}
