#pragma once
// What placing a table's texts and boxes takes from one conversion, in drawing units.
#include <string>

struct DrawingSettings {
    float upperLeftX = 0;
    float upperLeftY = 0;
    float scaleFactor = 1;
    std::string textHeightText;  // as the scale table writes it into every TEXT
    float textHeight = 0;
    float rowPitch = 0;
    std::string textStyleName;
    bool boxed = false;
};
