#pragma once
#include <string>

// One decoded listing line.
struct ListedCell {
    int row = 0;
    int column = 0;
    float columnWidth = 0;  // drawing units
    std::string text;
    char labelPrefix = 0;  // ' ^ or " before the text; 0 for a number or formula
    int widthChars = 0;    // [Wn] as whole characters; 0 without one
};
