#pragma once
#include <string>

// One decoded listing line.
struct ListedCell {
    int row = 0;
    int column = 0;
    float columnWidth = 0;  // drawing units
    std::string text;
};
