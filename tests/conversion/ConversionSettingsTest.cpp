/*
 * Checks how the settings of a conversion are built up step by step. They start unscaled;
 * takeBaseName fills in the file names, applyScale reads the chosen entry of ScaleTable and
 * derives the factors, default position, text height and box flag, and applyPositionAnswer may
 * then replace a coordinate. Failures arrive as RunTimeError, and expectError compares both their
 * number and their location. Derived values that a single cannot hold exactly go through
 * isNearestSingle.
 */
#include "conversion/ConversionSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "services/NumberText.h"

namespace {

// True when no other single lies closer to the exact value.
bool isNearestSingle(float stored, long double exact) {
    const long double distance = std::fabs(static_cast<long double>(stored) - exact);
    // INFINITY is a float, so the step goes to the next single. A double argument would select the
    // double overload, whose tiny step would round back to the stored value.
    const float below = std::nextafter(stored, -INFINITY);
    const float above = std::nextafter(stored, INFINITY);
    return distance <= std::fabs(static_cast<long double>(below) - exact) &&
           distance <= std::fabs(static_cast<long double>(above) - exact);
}

ConversionSettings builtInScaleSettings() {
    ConversionSettings settings = makeStartupSettings();
    applyScale(settings, ScaleTable(), "1", "y");
    return settings;
}

// FAIL() returns from this helper only, so the calling test goes on after it. An exception of
// another type is not caught here and fails the test through GoogleTest.
void expectError(int number, Location location, auto&& action) {
    try {
        action();
        FAIL() << "no error raised";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number, number);
        EXPECT_EQ(error.location, location);
    }
}

TEST(ScaleTable, HoldsTheHalfScaleAsScaleOne) {
    const ScaleTable table;
    EXPECT_EQ(table.entry(ScaleAttribute::MenuName, 1), "HALF SCALE");
    EXPECT_EQ(table.entry(ScaleAttribute::Height, 1), ".125");
    EXPECT_EQ(table.entry(ScaleAttribute::Value2, 1), ".25");
    EXPECT_EQ(table.entry(ScaleAttribute::Value3, 1), ".375");
    EXPECT_EQ(table.entry(ScaleAttribute::ScaleDivisor, 1), "24");
    // Entry 0 exists but is blank, so looking it up raises no error; the first numbers outside the
    // table are -1 and 2.
    for (const auto attribute : {ScaleAttribute::MenuName, ScaleAttribute::Height, ScaleAttribute::Value2,
                                 ScaleAttribute::Value3, ScaleAttribute::ScaleDivisor})
        EXPECT_EQ(table.entry(attribute, 0), "");
}

TEST(ScaleTable, ScaleNumberBeyondTheTableIsError5) {
    const ScaleTable table;
    expectError(5, Location::scaleEntry, [&] { table.entry(ScaleAttribute::Height, 2); });
    expectError(5, Location::scaleEntry, [&] { table.entry(ScaleAttribute::Height, -1); });
}

TEST(ConversionSettings, StartupValuesAreUnscaled) {
    const ConversionSettings settings = makeStartupSettings();
    EXPECT_EQ(settings.baseName, "");
    EXPECT_EQ(settings.listingFileName, "");
    EXPECT_EQ(settings.drawingFileName, "");
    EXPECT_EQ(settings.scaleNumber, 0);
    EXPECT_EQ(settings.scaleFactor, 0.0f);
    // The 100 here and the 18 and 306 below are the values before scaling: by 24 they become 100 /
    // (81 x 24), 18 / 24 = 0.75 and 306 / 24 = 12.75.
    EXPECT_EQ(settings.columnWidthFactor, 100.0f);
    EXPECT_FALSE(settings.boxed);
    EXPECT_EQ(settings.upperLeftX, 18.0f);
    EXPECT_EQ(settings.upperLeftY, 306.0f);
    EXPECT_EQ(settings.rowPitch, 0.0f);
}

TEST(ConversionSettings, BaseNameGetsBothExtensionsAsTyped) {
    struct Case {
        const char* typed;
        const char* listing;
        const char* drawing;
    };
    // The extensions are added even when the name already has one, and blanks are kept, so
    // PLAN.PRN leads to PLAN.PRN.PRN.
    for (const Case& c : {Case{"PLAN", "PLAN.PRN", "PLAN.DXF"}, Case{"PLAN.PRN", "PLAN.PRN.PRN", "PLAN.PRN.DXF"},
                          Case{"", ".PRN", ".DXF"}, Case{" a b ", " a b .PRN", " a b .DXF"}}) {
        ConversionSettings settings = makeStartupSettings();
        takeBaseName(settings, c.typed);
        EXPECT_EQ(settings.baseName, c.typed);
        EXPECT_EQ(settings.listingFileName, c.listing);
        EXPECT_EQ(settings.drawingFileName, c.drawing);
    }
}

TEST(ConversionSettings, BuiltInScaleDerivesEveryValue) {
    const ConversionSettings settings = builtInScaleSettings();
    EXPECT_EQ(settings.scaleChoice, "1");
    EXPECT_EQ(settings.scaleNumber, 1);
    EXPECT_EQ(settings.scaleFactor, 24.0f);
    EXPECT_TRUE(isNearestSingle(settings.columnWidthFactor, 100.0L / (81.0L * 24.0L)));
    EXPECT_EQ(settings.boxedAnswer, "y");
    EXPECT_TRUE(settings.boxed);
    EXPECT_EQ(settings.upperLeftX, 0.75f);
    EXPECT_EQ(settings.upperLeftY, 12.75f);
    EXPECT_EQ(settings.textHeightText, ".125");
    EXPECT_EQ(settings.textHeight, 0.125f);
    // The pitch is 1.7143 x 0.125 x 1.5 = 0.32143125, so it follows the text height.
    EXPECT_TRUE(isNearestSingle(settings.rowPitch, 0.32143125L));
    EXPECT_EQ(settings.textStyleName, "1");
    // The defaults as the form shows them.
    EXPECT_EQ(formatNumber(static_cast<Extended>(settings.upperLeftX)), " .75 ");
    EXPECT_EQ(formatNumber(static_cast<Extended>(settings.upperLeftY)), " 12.75 ");
}

TEST(ConversionSettings, BoxedFollowsTheAnswersFirstCharacter) {
    struct Case {
        const char* answer;
        bool boxed;
    };
    // Neither trimming nor a whole-word match takes place: yx counts as yes, while a blank before
    // the y makes it no.
    for (const Case& c : {Case{"y", true}, Case{"Y", true}, Case{"Yes", true}, Case{"yx", true}, Case{"n", false},
                          Case{"", false}, Case{" y", false}, Case{"1", false}}) {
        ConversionSettings settings = makeStartupSettings();
        applyScale(settings, ScaleTable(), "1", c.answer);
        EXPECT_EQ(settings.boxed, c.boxed) << '"' << c.answer << '"';
    }
}

// 3 / 24 = 0.125 is exact in binary, so this is a true tie. Rounding works like floor(h + 0.5) on
// hundredths: 12.5 gives 13 and -12.5 gives -12.
TEST(ConversionSettings, ScaleToDrawingRoundsHalvesUpToHundredths) {
    const float three = scaleToDrawing(3, 24, Location::scaledUpperLeftX);  // 12.5 hundredths
    EXPECT_EQ(three, 0.13f);
    EXPECT_EQ(scaleToDrawing(18, 24, Location::scaledUpperLeftX), 0.75f);
    EXPECT_EQ(scaleToDrawing(306, 24, Location::scaledUpperLeftX), 12.75f);
    EXPECT_EQ(scaleToDrawing(-3, 24, Location::scaledUpperLeftX), -0.12f);  // halves go up, not away from 0
}

TEST(ConversionSettings, ScaleToDrawingByZeroIsError11) {
    // The error names the division itself, not the location passed as the third argument.
    expectError(11, Location::scaleToDrawing, [] { scaleToDrawing(18, 0, Location::scaledUpperLeftX); });
}

TEST(ConversionSettings, ScaleZeroHasNoDivisor) {
    ConversionSettings settings = makeStartupSettings();
    // The look-up of entry 0 passes, so the failure comes from the first division. That is the
    // column width's, ahead of the one for the position.
    expectError(11, Location::columnWidthDivision, [&] { applyScale(settings, ScaleTable(), "0", "y"); });
}

TEST(ConversionSettings, PositionAnswerReplacesOnlyANonZeroValue) {
    struct Case {
        const char* typed;
        float expected;
    };
    // The number is read from the start of the text, past leading blanks and up to the first
    // character that does not fit. Zero cannot be told from no answer, so both keep the old value.
    for (const Case& c : {Case{"", 0.75f}, Case{"0", 0.75f}, Case{"abc", 0.75f}, Case{"  0.0", 0.75f},
                          Case{"-2", -2.0f}, Case{"3.5", 3.5f}, Case{"2.5ft", 2.5f}, Case{" 7", 7.0f},
                          Case{".1", 0.1f}}) {
        float position = 0.75f;
        applyPositionAnswer(position, c.typed, Location::answerUpperLeftX);
        EXPECT_EQ(position, c.expected) << '"' << c.typed << '"';
    }
}

TEST(ConversionSettings, PositionBeyondTheSingleRangeIsError6) {
    float position = 0.75f;
    // The largest single is about 3.4E38, so 1E39 overflows while 3E38 still fits. The error must
    // come before the assignment, leaving the old position in place.
    expectError(6, Location::answerUpperLeftY, [&] { applyPositionAnswer(position, "1E39", Location::answerUpperLeftY); });
    EXPECT_EQ(position, 0.75f);
    applyPositionAnswer(position, "3E38", Location::answerUpperLeftY);
    EXPECT_EQ(position, 3e38f);
}

}  // namespace
