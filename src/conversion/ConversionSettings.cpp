/*
 * Fills the settings in steps and copies them into the form that each layout's drawing code takes.
 * The scale step overwrites the column width factor and both positions in place, so a second call
 * on the same settings would divide them again. Position answers have to come after it because
 * they are stored unscaled. Derived values are computed in extended precision and narrowed to
 * single when stored.
 */
#include "conversion/ConversionSettings.h"

#include "drawing/SheetGeometry.h"
#include "services/NumberText.h"

namespace {

Extended widened(double constant) { return static_cast<Extended>(constant); }

}  // namespace

ConversionSettings makeStartupSettings() { return ConversionSettings{}; }

DrawingSettings drawingSettings(const ConversionSettings& settings) {
    DrawingSettings drawing;
    drawing.upperLeftX = settings.upperLeftX;
    drawing.upperLeftY = settings.upperLeftY;
    drawing.scaleFactor = settings.scaleFactor;
    drawing.textHeightText = settings.textHeightText;
    drawing.textHeight = settings.textHeight;
    drawing.rowPitch = settings.rowPitch;
    drawing.textStyleName = settings.textStyleName;
    drawing.boxed = settings.boxed;
    return drawing;
}

SheetDrawingSettings sheetDrawingSettings(const ConversionSettings& settings) {
    SheetDrawingSettings sheet;
    sheet.upperLeftX = settings.upperLeftX;
    sheet.upperLeftY = settings.upperLeftY;
    sheet.textHeight = settings.sheetTextHeight;
    sheet.rowHeight = settings.sheetRowHeight.value_or(defaultRowHeight(settings.sheetTextHeight));
    std::string height = formatNumber(static_cast<Extended>(settings.sheetTextHeight));
    // Drops the last character whatever it is, then one leading blank if there is one, so " .125 "
    // would become ".125".
    height.pop_back();
    if (height.front() == ' ') height.erase(0, 1);
    sheet.textHeightText = height;
    sheet.textStyleName = settings.textStyleName;
    sheet.boxes = settings.boxes;
    if (settings.range) {
        sheet.fromFirstCell = true;
        sheet.sheetRowOfFirst = settings.range->firstRow;
        sheet.sheetColumnOfFirst = settings.range->firstColumn;
    }
    return sheet;
}

void takeBaseName(ConversionSettings& settings, std::string_view typed) {
    settings.baseName = typed;
    settings.listingFileName = settings.baseName + ".PRN";
    settings.drawingFileName = settings.baseName + ".DXF";
}

void applyScale(ConversionSettings& settings, const ScaleTable& table, std::string_view scaleChoice,
                std::string_view boxedAnswer) {
    settings.scaleChoice = scaleChoice;
    settings.scaleNumber = roundToInt16(readNumber(settings.scaleChoice), Location::scaleNumber);

    settings.scaleFactor = storeSingle(readNumber(table.entry(ScaleAttribute::ScaleDivisor, settings.scaleNumber)),
                                       Location::scaleFactor);

    // With a scale factor of 24 the divisor is 1944, and the starting 100 becomes about 0.0514.
    const Extended widthDivisor = 81 * static_cast<Extended>(settings.scaleFactor);
    settings.columnWidthFactor =
        storeSingle(quotient(static_cast<Extended>(settings.columnWidthFactor), widthDivisor,
                             Location::columnWidthDivision),
                    Location::columnWidthFactor);

    settings.boxedAnswer = boxedAnswer;
    // Only the first character counts: "Yes" and "y" turn the boxes on, " y" does not. The
    // emptiness test has to come before the index.
    settings.boxed = !settings.boxedAnswer.empty() && (settings.boxedAnswer[0] == 'Y' || settings.boxedAnswer[0] == 'y');

    // At a factor of 24 the starting corner 18, 306 becomes 0.75, 12.75.
    settings.upperLeftX = scaleToDrawing(settings.upperLeftX, settings.scaleFactor, Location::scaledUpperLeftX);
    settings.upperLeftY = scaleToDrawing(settings.upperLeftY, settings.scaleFactor, Location::scaledUpperLeftY);

    settings.textHeightText = table.entry(ScaleAttribute::Height, settings.scaleNumber);
    settings.textHeight = storeSingle(readNumber(settings.textHeightText), Location::textHeight);

    // A text height of .125 gives a pitch of about 0.3214.
    settings.rowPitch = storeSingle(widened(1.7143) * static_cast<Extended>(settings.textHeight) * widened(1.5),
                                    Location::rowPitch);

    settings.textStyleName = "1";
}

void applyPositionAnswer(float& position, std::string_view typed, Location location) {
    const Extended value = readNumber(typed);
    // Zero means keep, so a typed 0 leaves the scaled default, such as 0.75, and cannot put the
    // corner on an axis.
    if (value != 0) position = storeSingle(value, location);
}

float scaleToDrawing(float position, float scaleFactor, Location location) {
    // Position 10 at factor 24 gives 41.67 hundredths; with 0.5 added the floor is 42, stored as
    // 0.42. Halves go up for negatives too: -1.5 hundredths becomes -1.
    const Extended hundredths =
        quotient(static_cast<Extended>(position) * 100, static_cast<Extended>(scaleFactor), Location::scaleToDrawing);
    return storeSingle(floorNumber(hundredths + widened(0.5)) * widened(0.01), location);
}
