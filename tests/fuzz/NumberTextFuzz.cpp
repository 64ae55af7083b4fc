// readNumber on any bytes, then formatNumber of what it gives and of other
// finite values built from the bytes: the text form is well made and reads back.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "services/NumberText.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view text) {
    for (char c : text)
        if (!isDigit(c)) return false;
    return true;
}

// The number of significant digits in a run of digits (leading zeros not counted).
std::size_t significant(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? 0 : digits.size() - first;
}

// The body is one of the three forms, with at most 16 significant digits.
void checkBody(std::string_view body, const std::string& text) {
    FUZZ_CHECK(!body.empty(), "text [%s]", text.c_str());
    const std::size_t e = body.find('E');
    if (e != std::string_view::npos) {
        const std::string_view mantissa = body.substr(0, e);
        const std::string_view suffix = body.substr(e + 1);
        FUZZ_CHECK(suffix.size() == 4 && (suffix[0] == '+' || suffix[0] == '-') && allDigits(suffix.substr(1)),
                   "exponent suffix of [%s]", text.c_str());
        FUZZ_CHECK(mantissa.size() >= 1 && mantissa[0] >= '1' && mantissa[0] <= '9',
                   "mantissa leads with a digit 1 to 9 in [%s]", text.c_str());
        if (mantissa.size() > 1) {
            FUZZ_CHECK(mantissa[1] == '.' && mantissa.size() > 2 && allDigits(mantissa.substr(2)) &&
                           mantissa.back() != '0',
                       "mantissa form of [%s]", text.c_str());
        }
        FUZZ_CHECK(mantissa.size() <= 17, "at most 16 digits in [%s]", text.c_str());
        const int exponent = std::stoi(std::string(suffix));
        // 0.1 to 10^16 are written in fixed form; only a carry from just below 0.1 gives 1E-001.
        FUZZ_CHECK(exponent <= -2 || exponent >= 16 || body == "1E-001", "exponent form chosen for [%s]",
                   text.c_str());
        return;
    }
    const std::size_t point = body.find('.');
    if (point == std::string_view::npos) {
        FUZZ_CHECK(allDigits(body), "whole number [%s]", text.c_str());
        FUZZ_CHECK(body == "0" || body[0] != '0', "no leading zero in [%s]", text.c_str());
        FUZZ_CHECK(body.size() <= 16 || body == "1" + std::string(16, '0'), "at most 16 digits in [%s]",
                   text.c_str());
        return;
    }
    const std::string_view integer = body.substr(0, point);
    const std::string_view fraction = body.substr(point + 1);
    FUZZ_CHECK(allDigits(integer) && allDigits(fraction) && !fraction.empty() && fraction.back() != '0',
               "fixed form of [%s]", text.c_str());
    if (integer.empty()) {
        FUZZ_CHECK(fraction[0] != '0', "below 0.1 in fixed form: [%s]", text.c_str());
    } else {
        FUZZ_CHECK(integer[0] != '0', "leading zero in [%s]", text.c_str());
    }
    FUZZ_CHECK(significant(std::string(integer) + std::string(fraction)) <= 16, "at most 16 digits in [%s]",
               text.c_str());
}

void checkText(Extended value) {
    const std::string text = formatNumber(value);
    FUZZ_CHECK(text.size() >= 3 && text.size() <= 24, "length %zu of [%s]", text.size(), text.c_str());
    FUZZ_CHECK(text[0] == (value < 0 ? '-' : ' '), "sign of [%s] for %La", text.c_str(), value);
    FUZZ_CHECK(text.back() == ' ', "trailing blank of [%s]", text.c_str());
    checkBody(std::string_view(text).substr(1, text.size() - 2), text);

    const Extended magnitude = std::fabs(value);
    if (magnitude != 0 && (magnitude < 1e-290L || magnitude > 1e300L)) return;  // beyond what readNumber reads
    const Extended back = readNumber(text);
    if (magnitude < 1e16L && magnitude == std::floor(magnitude)) {
        FUZZ_CHECK(back == value, "whole number [%s] reads back as %La, not %La", text.c_str(), back, value);
    } else {
        // 16 correctly rounded digits are within half a unit of the 16th digit
        // (5e-16 relative); reading the text back rounds once more (2^-64 relative).
        const Extended error = std::fabs(back - value) / magnitude;
        FUZZ_CHECK(error <= 5e-16L + 1e-19L, "[%s] reads back as %La, not %La", text.c_str(), back, value);
    }
}

void checkSingle(float stored) {
    if (!std::isfinite(stored)) return;
    const Extended value = static_cast<Extended>(stored);
    checkText(value);
    const std::string text = formatNumber(value);
    // Sixteen digits are more than a single needs: storing the text's value gives the single again.
    const float back = static_cast<float>(readNumber(text));
    FUZZ_CHECK(back == stored, "single %a written [%s] reads back as %a", stored, text.c_str(), back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const Extended read = readNumber(bytes);
    FUZZ_CHECK(std::isfinite(read), "readNumber gave %La", read);
    checkText(read);
    try {
        checkSingle(storeSingle(read, Location::storeSingle));
    } catch (const RunTimeError& error) {
        FUZZ_CHECK(error.number == errorNumber::overflow && std::fabs(read) > 3.4e38L,
                   "storeSingle of %La raised %d", read, error.number);
    }

    if (size >= 4) {
        float single;
        std::memcpy(&single, data, sizeof single);
        checkSingle(single);
    }
    if (size >= 10) {
        std::uint64_t significand;
        std::int16_t exponent;
        std::memcpy(&significand, data, sizeof significand);
        std::memcpy(&exponent, data + 8, sizeof exponent);
        const Extended value = std::ldexp(static_cast<Extended>(significand), exponent % 1100);
        if (std::isfinite(value)) checkText((data[0] & 1) ? -value : value);
    }
    return 0;
}
