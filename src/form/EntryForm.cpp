#include "form/EntryForm.h"

#include <string_view>

#include "services/NumberText.h"

namespace {

// Colour numbers; the background 13 shows as magenta.
constexpr int background = 13;
constexpr int titleColour = 11;
constexpr int labelColour = 12;
constexpr int valueColour = 14;
constexpr int helpColour = 2;

constexpr int helpLineWidth = 69;
constexpr int labelColumn = 5;
constexpr int nameColumn = 45;
// What a row holds from the names' column to its end.
constexpr std::size_t nameRoom = Console::columns - nameColumn + 1;

// A label line: the label in light red, then a part in yellow and a closing part in light red.
struct FormLine {
    int row;
    std::string_view label;
    std::string_view value;
    std::string_view closing;
};

constexpr FormLine formLines[] = {
    {5, "FILE INPUT NAME (", "A:*******", ".PRN):"},
    {7, "DRAWING FILE NAME (", "A:*******", ".DXF):"},
    {9, "DRAWING SCALE", " (select number below):", ""},
    {11, "SHOULD TEXT BE BOXED", " (Yes or No):", ""},
    {13, "UPPER LEFT GRID POSITION X", "", ""},
    {15, "UPPER LEFT GRID POSITION Y", "", ""},
};

// No list is shown and no answer read for these: the one built-in scale, boxes always on.
constexpr std::string_view builtInScaleChoice = "1";
constexpr std::string_view builtInBoxedAnswer = "y";

void drawLabel(Console& console, const FormLine& line) {
    console.setColours(labelColour, background);
    console.locate(line.row, labelColumn);
    console.printText(line.label);
    if (!line.value.empty()) {
        console.setColours(valueColour, background);
        console.printText(line.value);
    }
    if (!line.closing.empty()) {
        console.setColours(labelColour, background);
        console.printText(line.closing);
    }
    console.newLine();
}

// A name too long for the rest of its row is shown with its beginning left
// out: the end of a path is what tells files apart. The file used is the whole name.
std::string shownName(const std::string& name) {
    if (name.size() <= nameRoom) return name;
    return "..." + name.substr(name.size() - (nameRoom - 3));
}

}  // namespace

void EntryForm::at(int row, int column, int foreground) {
    console_.setColours(foreground, background);
    console_.locate(row, column);
}

void EntryForm::fill(ConversionSettings& settings, const ScaleTable& table) {
    console_.setColours(titleColour, background);
    console_.clearScreen();
    at(1, 23, titleColour);
    console_.printText("LOTUS TO C.A.D. (.DXF) FILE CONVERSION");
    console_.newLine();

    for (const FormLine& line : formLines) drawLabel(console_, line);

    at(6, 10, helpColour);
    console_.printText("Type the name of the LOTUS CELL file.");
    console_.newLine();
    at(8, 10, helpColour);
    console_.printText("The file extention will automatically be added.");
    console_.newLine();

    // From here on the colours stay 14 on 13 for the rest of the conversion.
    at(5, nameColumn, valueColour);
    const std::string typed = console_.lineInput("", false, true);
    takeBaseName(settings, typed);
    if (typed.size() > nameRoom) eraseLongEcho(typed.size());
    at(5, nameColumn, valueColour);
    console_.printText(shownName(settings.listingFileName));
    console_.newLine();
    at(7, nameColumn, valueColour);
    console_.printText(shownName(settings.drawingFileName));
    console_.newLine();
    at(6, 10, valueColour);
    console_.printText(Console::blanks(helpLineWidth));
    console_.newLine();
    at(8, 10, valueColour);
    console_.printText(Console::blanks(helpLineWidth));
    console_.newLine();

    applyScale(settings, table, builtInScaleChoice, builtInBoxedAnswer);

    at(13, 33, valueColour);
    console_.printText("(");
    console_.printNumber(static_cast<Extended>(settings.upperLeftX));
    console_.printText("):");
    console_.newLine();
    at(15, 33, valueColour);
    console_.printText("(");
    console_.printNumber(static_cast<Extended>(settings.upperLeftY));
    console_.printText("):");
    console_.newLine();

    at(13, 45, valueColour);
    applyPositionAnswer(settings.upperLeftX, console_.lineInput("", false, true), Location::answerUpperLeftX);
    at(15, 45, valueColour);
    applyPositionAnswer(settings.upperLeftY, console_.lineInput("", false, true), Location::answerUpperLeftY);
}

// The echo of a long name ran on over the rows below: blanked as it was
// written, and the label it crossed drawn again.
void EntryForm::eraseLongEcho(std::size_t length) {
    at(5, nameColumn, valueColour);
    for (std::size_t i = 0; i < length; ++i) console_.writeCharacter(' ');
    const std::size_t onRowsBelowFive = length - nameRoom;
    constexpr std::size_t pastRowSix = Console::columns;
    if (onRowsBelowFive > pastRowSix) drawLabel(console_, formLines[1]);
    console_.setColours(valueColour, background);
}

void EntryForm::showReport(const ConversionResult& result) {
    console_.locate(17, 5);
    console_.printText("LOWER RIGHT GRID POSITION X  ");
    console_.printNumber(static_cast<Extended>(result.lowerRight.lowerRightX));
    console_.newLine();

    console_.locate(19, 5);
    console_.printText("LOWER RIGHT GRID POSITION Y  ");
    console_.printNumber(result.reportedLowerRightY);
    console_.newLine();

    console_.newLine();
    if (result.cellsOutsideGrid > 0) {
        console_.locate(21, 5);
        console_.printText("CELLS BEYOND ROW 100 OR COLUMN BH  ");
        console_.printNumber(static_cast<Extended>(result.cellsOutsideGrid));
    }
    console_.newLine();
}

bool EntryForm::askForAnother() {
    const std::string answer = console_.promptedInput("DO YOU WANT ANOTHER <Y or N> ?");
    return answer == "y" || answer == "Y";
}
