#pragma once
// A memo of texts kept by the Extended value they were formed from: a table
// repeats its columns' X and its rows' Y over and over. Two entries share a
// slot, so that values that meet in a slot do not drive each other out.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "services/Extended.h"

// Entry holds `ExtendedBits key` and `bool held = false` besides what it keeps; the
// caller fills an entry not found, then sets its key and held (so that a
// failure on the way leaves no entry that claims a text it lacks).
template <typename Entry, int slotBits>
class ValueMemo {
public:
    // The entry of the value and whether it holds it already; else the
    // entry to fill for it, the one of its slot used longer ago, emptied.
    std::pair<Entry&, bool> find(const ExtendedBits& key) {
        // A table asks for the same value many times running: a row's Y, a column's X.
        if (last_ != nullptr && last_->held && last_->key == key) return {*last_, true};
        const std::uint64_t mixed = key.significand ^ (std::uint64_t{key.signAndExponent} << 48);
        // Mixed so that values differing in a few low bits, as a table's rows do, land apart.
        const std::size_t slot = static_cast<std::size_t>((mixed * 0x9E3779B97F4A7C15u) >> (64 - slotBits));
        std::array<Entry, 2>& pair = slots_[slot];
        for (std::uint8_t way = 0; way < 2; ++way) {
            if (pair[way].held && pair[way].key == key) {
                lastUsed_[slot] = way;
                last_ = &pair[way];
                return {pair[way], true};
            }
        }
        const std::uint8_t older = lastUsed_[slot] == 0 ? 1 : 0;
        lastUsed_[slot] = older;
        pair[older].held = false;
        last_ = &pair[older];
        return {pair[older], false};
    }

private:
    // Each entry starts not held by its own initializers (a `{}` here crashes clang 14).
    std::array<std::array<Entry, 2>, std::size_t{1} << slotBits> slots_;
    std::array<std::uint8_t, std::size_t{1} << slotBits> lastUsed_{};
    Entry* last_ = nullptr;  // the entry found or given out last
};
