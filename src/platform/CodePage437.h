#pragma once
// Code page 437, the character set of the listings and of the form's screen:
// every byte, control bytes included, has a character of its own.
#include <string>

// The Unicode character a byte shows.
char32_t codePage437Character(unsigned char byte);

// Appends the UTF-8 bytes of a Unicode character (up to U+10FFFF).
void appendUtf8(std::string& out, char32_t character);
