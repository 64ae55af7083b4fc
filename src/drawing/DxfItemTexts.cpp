/*
 * Forms the recurring texts of drawing items and hands out views of the kept copies. Group codes
 * sit in a table indexed by the code, numbers in a memo keyed by their bits, and the fixed lines
 * between values are put together from the group codes. These stores are function statics shared
 * by all callers, so a number's view must be used or copied before the next number is asked for.
 */
#include "drawing/DxfItemTexts.h"

#include <array>
#include <cstring>

#include "drawing/ValueMemo.h"

namespace {

// Plain bytes, zero until formed, so that the table takes no memory from the
// system before a code is used.
struct GroupCodeText {
    std::uint8_t length;
    std::array<char, 7> text;  // " 1071 " at the most
};

struct NumberTextEntry {
    ExtendedBits key;
    bool held = false;
    NumberTextBuffer text{};
    std::size_t length = 0;
};

}  // namespace

std::string_view groupCodeText(std::int16_t code) {
    static std::array<GroupCodeText, cachedGroupCodes> texts;
    // The code indexes the table unchecked: it must lie from 0 to 1071, as -1 would become a huge
    // index.
    GroupCodeText& held = texts[static_cast<std::size_t>(code)];
    if (held.length == 0) {
        NumberTextBuffer buffer;
        const std::string_view text = formatNumber(static_cast<Extended>(code), buffer);
        std::memcpy(held.text.data(), text.data(), text.size());
        held.length = static_cast<std::uint8_t>(text.size());
    }
    return {held.text.data(), held.length};
}

std::string_view numberText(Extended value) {
    static ValueMemo<NumberTextEntry, 7> memo;
    const ExtendedBits bits = bitsOf(value);
    auto [entry, found] = memo.find(bits);
    if (!found) {
        const std::string_view text = formatNumber(value, entry.text);
        entry.length = text.size();
        // The digits may start further into the buffer, but the returned view starts at its front;
        // the two ranges can overlap, hence memmove.
        if (text.data() != entry.text.data()) std::memmove(entry.text.data(), text.data(), text.size());
        entry.key = bits;
        entry.held = true;
    }
    return {entry.text.data(), entry.length};
}

std::string_view copiedNumberText(Extended value, NumberTextBuffer& into) {
    const std::string_view held = numberText(value);
    std::memcpy(into.data(), held.data(), held.size());
    return {into.data(), held.size()};
}

const CodesAfter& codesAfter() {
    const auto after = [](std::int16_t code) { return "\r\n" + std::string(groupCodeText(code)) + "\r\n"; };
    // The order follows the members of CodesAfter.
    static const CodesAfter codes{after(20), after(40), after(1), after(41), after(7), after(72), after(11), after(21)};
    return codes;
}

std::string entityStart(std::string_view kind, std::string_view layerName) {
    return std::string(groupCodeText(0)) + "\r\n" + std::string(kind) + "\r\n" + std::string(groupCodeText(8)) +
           "\r\n" + std::string(layerName) + "\r\n" + std::string(groupCodeText(10)) + "\r\n";
}
