/*
 * Builds the rows and figures that the end-to-end tests expect from the program. A row starts as
 * blanks as wide as the pane and gets texts laid over it at their columns, so comparing it checks
 * the empty places too. The figures go through the settings, the single rounding and the number
 * text of the program's own headers, so they come rounded and spaced by that code.
 */
#include "e2e/FormScreen.h"

#include "conversion/ConversionSettings.h"
#include "e2e/TmuxSession.h"
#include "services/NumberText.h"

std::string expectedRow(const std::vector<std::pair<int, std::string>>& pieces) {
    std::string row(PaneScreen::columns, ' ');
    // Columns count from 1, string positions from 0. A text that runs past the last column makes
    // the row longer than the pane, and it can then equal no row of it.
    for (const auto& [column, text] : pieces) row.replace(column - 1, text.size(), text);
    return row;
}

std::string runningX(float upperLeftX, std::initializer_list<int> characters) {
    ConversionSettings settings = makeStartupSettings();
    applyScale(settings, ScaleTable(), "1", "y");
    float x = upperLeftX;
    for (const int count : characters) {
        const float width =
            storeSingle(static_cast<Extended>(settings.columnWidthFactor) * count, Location::listingWidth);
        x = storeSingle(static_cast<Extended>(x) + static_cast<Extended>(width), Location::textColumnX);
    }
    return formatNumber(static_cast<Extended>(x));
}

std::vector<std::string> screenAtQuestion(const std::string& listingShown, const std::string& drawingShown,
                                          const std::string& lowerRightX, const std::string& lowerRightY) {
    // Rows not set below must read blank, rows 6 and 8 with the form's hints among them.
    std::vector<std::string> rows(PaneScreen::rows, expectedRow());
    rows[1 - 1] = expectedRow({{23, "LOTUS TO C.A.D. (.DXF) FILE CONVERSION"}});
    rows[5 - 1] = expectedRow({{5, "FILE INPUT NAME (A:*******.PRN):"}, {45, listingShown}});
    rows[7 - 1] = expectedRow({{5, "DRAWING FILE NAME (A:*******.DXF):"}, {45, drawingShown}});
    rows[9 - 1] = expectedRow({{5, "DRAWING SCALE (select number below):"}});
    rows[11 - 1] = expectedRow({{5, "SHOULD TEXT BE BOXED (Yes or No):"}});
    rows[13 - 1] = expectedRow({{5, "UPPER LEFT GRID POSITION X"}, {33, "( .75 ):"}});
    rows[15 - 1] = expectedRow({{5, "UPPER LEFT GRID POSITION Y"}, {33, "( 12.75 ):"}});
    rows[17 - 1] = expectedRow({{5, "LOWER RIGHT GRID POSITION X  " + lowerRightX}});
    rows[19 - 1] = expectedRow({{5, "LOWER RIGHT GRID POSITION Y  " + lowerRightY}});
    rows[22 - 1] = expectedRow({{1, "DO YOU WANT ANOTHER <Y or N> ?? "}});
    return rows;
}

std::string errorLine(int number, Location location) {
    std::string line = "Error " + std::to_string(number) + "  at pgm-ctr:" + formatNumber(static_cast<int>(location));
    line.pop_back();
    return line;
}
