/*
 * Changes and compares the case of letters by plain byte ranges, so no locale has a say.
 */
#include "services/AsciiCase.h"

#include <algorithm>

char asciiCapital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

char asciiSmall(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string asciiCapitals(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), asciiCapital);
    return result;
}

bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // The sizes are compared first, since std::equal reads b to the length of a.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiCapital(x) == asciiCapital(y); });
}
