#pragma once
#include <string_view>

// One decoded listing line.
struct ListedCell {
    int row = 0;
    int column = 0;
    float columnWidth = 0;  // drawing units
    std::string_view text;  // seen in the line the cell was decoded from
    char labelPrefix = 0;  // ' ^ or " before the text; 0 for a number or formula
    int widthChars = 0;    // [Wn] as whole characters; 0 without one
};
