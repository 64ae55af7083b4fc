#pragma once
// The answers of one conversion and every value derived from them, in drawing units.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/ScaleTable.h"
#include "drawing/DrawingSettings.h"
#include "drawing/SheetDrawing.h"
#include "table/SheetTable.h"
#include "services/RunTimeError.h"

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

    // The command line's choices; the form draws the classic layout only.
    bool sheetLayout = false;
    double sheetTextHeight = 0.125;
    std::optional<double> sheetRowHeight;  // twice the text height when not given
    BoxChoice boxes = BoxChoice::all;      // the sheet layout's; the classic one follows `boxed`
    std::optional<CellWindow> range;
};

ConversionSettings makeStartupSettings();
// What the drawing takes of them, in the classic layout and in the sheet layout.
DrawingSettings drawingSettings(const ConversionSettings& settings);
SheetDrawingSettings sheetDrawingSettings(const ConversionSettings& settings);
void takeBaseName(ConversionSettings& settings, std::string_view typed);
// Derives every scale-dependent field; runs once per conversion, between the
// base name and the position answers.
void applyScale(ConversionSettings& settings, const ScaleTable& table, std::string_view scaleChoice,
                std::string_view boxedAnswer);
// Replaces the field when the answer's numeric value is not 0; a value beyond
// the single range is error 6 at the given location.
void applyPositionAnswer(float& position, std::string_view typed, Location location);
// position / scaleFactor rounded to hundredths, halves upward, stored at the given location.
float scaleToDrawing(float position, float scaleFactor, Location location);
