#pragma once
// The answers of one conversion and every value derived from them, in drawing units.
#include <cstdint>
#include <string>
#include <string_view>

#include "control/ScaleTable.h"

struct ConversionSettings {
    std::string baseName;
    std::string listingFileName;
    std::string drawingFileName;
    std::string scaleChoice;
    std::int16_t scaleNumber = 0;
    float scaleFactor = 0;
    float columnWidthFactor = 100;
    std::string boxedAnswer;
    bool boxed = false;
    float upperLeftX = 18;
    float upperLeftY = 306;
    std::string textHeightText;
    float textHeight = 0;
    float rowPitch = 0;
    std::string textStyleName;
};

ConversionSettings makeStartupSettings();
void takeBaseName(ConversionSettings& settings, std::string_view typed);
void applyScale(ConversionSettings& settings, const ScaleTable& table, std::string_view scaleChoice,
                std::string_view boxedAnswer);
// Replaces the field when the answer's numeric value is not 0.
void applyPositionAnswer(float& position, std::string_view typed, Location location);
// v / scaleFactor rounded to hundredths, halves upward.
float scaleToDrawing(float position, float scaleFactor, Location location);
