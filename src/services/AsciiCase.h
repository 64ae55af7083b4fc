#pragma once
// The two cases of the letters a to z, and only of those: other bytes (of any
// code page) are compared exactly.
#include <string>
#include <string_view>

char asciiCapital(char c);
char asciiSmall(char c);
std::string asciiCapitals(std::string_view text);
bool sameIgnoringAsciiCase(std::string_view a, std::string_view b);
