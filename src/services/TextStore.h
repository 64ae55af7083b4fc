#pragma once
// The one store that every text held by the program and every open file's
// buffer share: 64 KB less its header. A text costs its length plus 8 bytes
// (an empty text nothing); an open file 32 bytes plus its buffer plus 8.
// A charge that finds no room is error 14.
#include <cstddef>
#include <string>
#include <string_view>

#include "services/RunTimeError.h"

class TextStore {
public:
    static constexpr std::size_t storeSize = 65536;
    static constexpr std::size_t headerSize = 48;
    static constexpr std::size_t capacity = storeSize - headerSize;

    static constexpr std::size_t textCost(std::size_t length) { return length == 0 ? 0 : length + 8; }
    static constexpr std::size_t fileCost(std::size_t bufferSize) { return 32 + bufferSize + 8; }

    // Replaces the room of a text of oldLength by that of one of newLength.
    void chargeText(std::size_t oldLength, std::size_t newLength, Location location);
    void chargeFile(std::size_t bufferSize, Location location);
    void releaseFile(std::size_t bufferSize);

    std::size_t used() const { return used_; }

private:
    void charge(std::size_t oldCost, std::size_t newCost, Location location);

    std::size_t used_ = 0;
};

// The program's one store.
TextStore& textStore();

// A text whose room is charged to the store while it is held.
class StoredText {
public:
    StoredText() = default;
    StoredText(const StoredText&) = delete;
    StoredText& operator=(const StoredText&) = delete;
    ~StoredText() { textStore().chargeText(bytes_.size(), 0, Location::storeText); }

    void assign(std::string_view text, Location location = Location::storeText);
    const std::string& text() const { return bytes_; }

private:
    std::string bytes_;
};
