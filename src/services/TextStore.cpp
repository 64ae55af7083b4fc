/*
 * Keeps one running total of the room that texts and file buffers take, each change passing
 * through charge as an old cost exchanged for a new one.
 */
#include "services/TextStore.h"

// Only growth can be refused; shrinking or releasing succeeds even in a full store.
void TextStore::charge(std::size_t oldCost, std::size_t newCost, Location location) {
    const std::size_t after = used_ - oldCost + newCost;
    if (newCost > oldCost && after > capacity) raiseError(errorNumber::textStoreFull, location);
    used_ = after;
}

void TextStore::chargeText(std::size_t oldLength, std::size_t newLength, Location location) {
    charge(textCost(oldLength), textCost(newLength), location);
}

void TextStore::chargeFile(std::size_t bufferSize, Location location) { charge(0, fileCost(bufferSize), location); }

void TextStore::releaseFile(std::size_t bufferSize) { charge(fileCost(bufferSize), 0, Location::storeFileBuffer); }

TextStore& textStore() {
    static TextStore store;
    return store;
}

void StoredText::assign(std::string_view text, Location location) {
    // Charged before the assignment, while bytes_ still has the old length.
    textStore().chargeText(bytes_.size(), text.size(), location);
    bytes_.assign(text);
}
