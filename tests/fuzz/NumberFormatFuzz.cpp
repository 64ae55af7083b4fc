// Any format code with any value: the first byte picks the date system, the
// next eight are the value, the rest is the code. The text is bounded, a
// problem always comes with the General text, a code read once shows what the
// free function shows, and a code in UTF-8 gives text in UTF-8 (no character
// of it cut).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sheets/NumberFormat.h"

namespace {

bool isUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                                                 : (lead & 0xF8) == 0xF0 ? 4 : 0;
        if (length == 0 || i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

void checkValue(const NumberFormat& format, std::string_view code, double value, DateSystem dates) {
    const ShownValue shown = format.show(value, dates);
    FUZZ_CHECK(shown.text.size() <= maxShownNumberBytes, "%zu bytes for %a", shown.text.size(), value);
    FUZZ_CHECK(!isUtf8(code) || isUtf8(shown.text), "[%s] for %a is not UTF-8", shown.text.c_str(), value);
    if (shown.problem != ShownValue::Problem::none)
        FUZZ_CHECK(shown.text == generalText(value), "problem %d without General: [%s] for %a",
                   static_cast<int>(shown.problem), shown.text.c_str(), value);
    FUZZ_CHECK((shown.problem == ShownValue::Problem::unreadableCode) == !format.readable(),
               "problem %d, readable %d", static_cast<int>(shown.problem), format.readable());
    const ShownValue again = showNumber(value, code, dates);
    FUZZ_CHECK(again.text == shown.text && again.problem == shown.problem, "[%s] then [%s] for %a",
               shown.text.c_str(), again.text.c_str(), value);
}

void checkGeneral(double value) {
    const std::string text = generalText(value);
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    FUZZ_CHECK(!text.empty() && text.size() - sign <= 11, "General [%s] for %a", text.c_str(), value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    const DateSystem dates = (data[0] & 1) ? DateSystem::from1904 : DateSystem::from1900;
    double value;
    std::memcpy(&value, data + 1, sizeof value);
    const std::string_view code(reinterpret_cast<const char*>(data + 9), size - 9);

    const NumberFormat format(code);
    checkValue(format, code, value, dates);
    if (std::isfinite(value)) {
        checkGeneral(value);
        // The same code for values near the edges it treats apart: the sign,
        // zero, halves, a date serial's fraction of a day.
        checkValue(format, code, -value, dates);
        checkValue(format, code, std::round(value), dates);
        checkValue(format, code, std::fmod(std::fabs(value), 3e6), dates);
        checkValue(format, code, 0.0, dates);
    }
    const std::string text = format.showText(code);
    FUZZ_CHECK(text.size() <= maxFormatCodeBytes + code.size() * maxFormatCodeBytes, "text of %zu bytes",
               text.size());
    FUZZ_CHECK(!isUtf8(code) || isUtf8(text), "text [%s] is not UTF-8", text.c_str());
    return 0;
}
