/*
 * Checks the console's screen model in memory, without a terminal: a test places the cursor,
 * prints, sets colours or plays keys, then reads cells and cursor back. Rows and columns count
 * from 1. The tables of cases feed parameterised tests, in which one row gives the start, the
 * action and the expected end. Tests that need no keys use a console whose keyboard throws, while
 * the line editor tests queue their keys before asking for a line. Each test builds its own
 * console, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <stdexcept>
#include <string>

#include "services/Console.h"

namespace {

// Stays within one row and keeps trailing blanks, so an expected text such as "first " also proves
// that the cell behind the word is empty.
std::string rowText(const Console& console, int row, int fromColumn, int length) {
    std::string text;
    for (int column = fromColumn; column < fromColumn + length; ++column) {
        text.push_back(static_cast<char>(console.cell(row, column).byte));
    }
    return text;
}

// The letters run through the alphabet and start again, so a text that is shifted or has lost a
// character does not compare equal, as a run of one letter could.
std::string letters(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
    return text;
}

// Characters written in reading order from a place, across row ends.
std::string textFrom(const Console& console, int row, int column, std::size_t length) {
    std::string text;
    // Goes on in column 1 of the next row after column 80. A length of 0 reads no cell. The last
    // row is not checked, so the caller must keep the text on the screen.
    while (text.size() < length) {
        text.push_back(static_cast<char>(console.cell(row, column).byte));
        if (++column > Console::columns) {
            column = 1;
            ++row;
        }
    }
    return text;
}

// A console whose keyboard plays a fixed list of keys, then Enter for ever.
struct ScriptedConsole {
    // Filled by type and press before the input is asked for, and emptied from the front as the
    // editor reads.
    std::deque<Key> keys;
    // The key source holds this, so the object has to stay where it was built; a copy of it would
    // still play the first one's keys.
    Console console{[this] {
        // An empty queue gives Enter, so a test may leave out the final Enter and an input always
        // comes to an end.
        if (keys.empty()) return Key{Key::Kind::enter, 0};
        const Key key = keys.front();
        keys.pop_front();
        return key;
    }};

    void type(std::string_view text) {
        for (char c : text) keys.push_back(Key{Key::Kind::printable, static_cast<unsigned char>(c)});
    }
    void press(Key::Kind kind) { keys.push_back(Key{kind, 0}); }
};

// A test that asks for a key by mistake fails with an exception instead of waiting. The source
// captures nothing, so the console can be returned by value.
Console keylessConsole() {
    return Console([]() -> Key { throw std::logic_error("no keyboard in this test"); });
}

// Marks rows 1, 2 and 25 so that a scroll of the window shows.
void markRows(Console& console) {
    // After one scroll row 1 reads "second", while row 25 lies outside the scrolling window and
    // keeps "bottom". The cursor is left on row 25, so callers place it again.
    console.locate(1, 1);
    console.printText("first");
    console.locate(2, 1);
    console.printText("second");
    console.locate(25, 1);
    console.printText("bottom");
}

// The text position is the one after any scrolling: a text printed on row 24 that then scrolls is
// looked for on row 23.
struct PrintCase {
    const char* name;
    int row;
    int column;
    std::size_t length;
    bool newLineAfter;
    int textRow;  // where the text's first character stands at the end
    int textColumn;
    int endRow;
    int endColumn;
    bool scrolled;
};

std::ostream& operator<<(std::ostream& out, const PrintCase& c) { return out << c.name; }

class PrintTextPlacement : public testing::TestWithParam<PrintCase> {};

TEST_P(PrintTextPlacement, FollowsFitRuleLineEndAndScrolling) {
    const PrintCase& c = GetParam();
    Console console = keylessConsole();
    markRows(console);
    console.locate(c.row, c.column);
    const std::string text = letters(c.length);
    console.printText(text);
    if (c.newLineAfter) console.newLine();

    EXPECT_EQ(textFrom(console, c.textRow, c.textColumn, c.length), text);
    EXPECT_EQ(console.cursorRow(), c.endRow);
    EXPECT_EQ(console.cursorColumn(), c.endColumn);
    // Six cells are compared, so "first" needs the blank after it to match as well.
    EXPECT_EQ(rowText(console, 1, 1, 6), c.scrolled ? "second" : "first ");
    // Cases that start on row 25 overwrite the mark there, so it can be checked only for the
    // others.
    if (c.row != 25) {
        EXPECT_EQ(rowText(console, 25, 1, 6), "bottom");
    }
}

// A text that does not fit in the rest of its row starts on the next one. From column 75, 6
// characters end exactly at 80 and stay, while 7 move down. 81 characters fit no row: they leave
// row 3, fill row 4, and the last one puts the cursor at row 5, column 2. Column 80 alone does not
// scroll; the cursor moves on only after the 80th character has been written. Leaving row 24 or 25
// scrolls and puts the cursor on row 24.
INSTANTIATE_TEST_SUITE_P(
    Rows, PrintTextPlacement,
    testing::Values(
        PrintCase{"Text79OnRow23ThenNewLine", 23, 1, 79, true, 23, 1, 24, 1, false},
        PrintCase{"Text79OnRow23Alone", 23, 1, 79, false, 23, 1, 23, 80, false},
        PrintCase{"Text79OnRow24ThenNewLine", 24, 1, 79, true, 23, 1, 24, 1, true},
        PrintCase{"Text79OnRow25ThenNewLine", 25, 1, 79, true, 25, 1, 24, 1, true},
        PrintCase{"Text80OnRow23", 23, 1, 80, false, 23, 1, 24, 1, false},
        PrintCase{"Text80OnRow24", 24, 1, 80, false, 23, 1, 24, 1, true},
        PrintCase{"Text80OnRow25", 25, 1, 80, false, 25, 1, 24, 1, true},
        PrintCase{"Text81StartsOnFreshRow", 3, 1, 81, false, 4, 1, 5, 2, false},
        PrintCase{"Text10AtColumn75MovesDown", 5, 75, 10, false, 6, 1, 6, 11, false},
        PrintCase{"Text6AtColumn75FillsRow", 5, 75, 6, false, 5, 75, 6, 1, false},
        PrintCase{"Text7AtColumn75MovesDown", 5, 75, 7, false, 6, 1, 6, 8, false},
        PrintCase{"Text10AtColumn75OnRow24Scrolls", 24, 75, 10, false, 24, 1, 24, 11, true},
        PrintCase{"EmptyTextAtColumn80StaysPut", 5, 80, 0, false, 5, 80, 5, 80, false}),
    [](const testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.name); });

TEST(ConsoleScrolling, NewRow24TakesCurrentColoursAndRow25Stays) {
    Console console = keylessConsole();
    markRows(console);
    // Set after the marks were printed, so the new blank row can be told from the old ones by its
    // colours.
    console.setColours(11, 13);
    console.locate(24, 1);
    console.printText("old row 24");
    console.newLine();
    EXPECT_EQ(rowText(console, 23, 1, 10), "old row 24");
    for (int column = 1; column <= Console::columns; ++column) {
        EXPECT_EQ(console.cell(24, column), (ScreenCell{' ', 11, 5, false})) << column;
    }
    EXPECT_EQ(rowText(console, 25, 1, 6), "bottom");
    // Row 25 was printed before the colours changed and still has foreground 7, so neither the
    // scroll nor the new colours reached it.
    EXPECT_EQ(console.cell(25, 1).foreground, 7);
}

struct NumberCase {
    int column;
    int textRow;
    int textColumn;
    int endRow;
    int endColumn;
};

std::ostream& operator<<(std::ostream& out, const NumberCase& c) { return out << "column " << c.column; }

class PrintNumberPlacement : public testing::TestWithParam<NumberCase> {};

TEST_P(PrintNumberPlacement, CountsSignAndTrailingBlankForTheFit) {
    const NumberCase& c = GetParam();
    Console console = keylessConsole();
    console.locate(3, c.column);
    // 0.75 has an exact binary form, so the digits do not depend on rounding. It prints as five
    // characters: a blank in place of the sign, ".75" without a leading zero, and a blank behind.
    console.printNumber(static_cast<Extended>(0.75f));
    EXPECT_EQ(textFrom(console, c.textRow, c.textColumn, 5), " .75 ");
    EXPECT_EQ(console.cursorRow(), c.endRow);
    EXPECT_EQ(console.cursorColumn(), c.endColumn);
}

// From column 76 the five characters end at 80 and stay, and the cursor goes on to row 4. From 77
// they would end at 81, so the number moves down whole, although only its trailing blank would not
// fit.
INSTANTIATE_TEST_SUITE_P(Columns, PrintNumberPlacement,
                         testing::Values(NumberCase{80, 4, 1, 4, 6}, NumberCase{77, 4, 1, 4, 6},
                                         NumberCase{76, 3, 76, 4, 1}, NumberCase{1, 3, 1, 3, 6}));

struct ZoneCase {
    int column;
    int endRow;
    int endColumn;
};

std::ostream& operator<<(std::ostream& out, const ZoneCase& c) { return out << "column " << c.column; }

class NextPrintZone : public testing::TestWithParam<ZoneCase> {};

TEST_P(NextPrintZone, WritesBlanksToNextZoneOrEndsTheLine) {
    const ZoneCase& c = GetParam();
    Console console = keylessConsole();
    console.locate(3, 1);
    // Fills the row with x, so that blanks written by the zone step differ from cells it did not
    // touch.
    console.printText(std::string(80, 'x'));
    console.setColours(2, 1);
    console.locate(3, c.column);
    console.nextPrintZone();
    EXPECT_EQ(console.cursorRow(), c.endRow);
    EXPECT_EQ(console.cursorColumn(), c.endColumn);
    const int blankUpTo = c.endRow == 3 ? c.endColumn : c.column;  // a line end writes nothing
    for (int column = 1; column <= Console::columns; ++column) {
        const bool blanked = column >= c.column && column < blankUpTo;
        EXPECT_EQ(console.cell(3, column).byte, blanked ? ' ' : 'x') << column;
        // The blanks are really written, in the new foreground 2; moving the cursor alone would
        // not be enough.
        if (blanked) {
            EXPECT_EQ(console.cell(3, column).foreground, 2) << column;
        }
    }
}

// Zones are 14 columns wide and start at 1, 15, 29, 43 and 57. From a zone's first column the step
// goes to the next zone, so 15 leads to 29. From 56 one blank is enough, and from 57 onwards no
// zone is left, so the line ends.
INSTANTIATE_TEST_SUITE_P(Columns, NextPrintZone,
                         testing::Values(ZoneCase{1, 3, 15}, ZoneCase{15, 3, 29}, ZoneCase{18, 3, 29},
                                         ZoneCase{43, 3, 57}, ZoneCase{56, 3, 57}, ZoneCase{57, 4, 1},
                                         ZoneCase{60, 4, 1}, ZoneCase{80, 4, 1}));

// The location counts only where an error is expected, as it is compared only when one is caught.
struct ColoursCase {
    int foreground;
    int background;
    int errorNumber;  // 0: accepted
    Location location;
    int expectedForeground;
    int expectedBackground;
    bool expectedBlink;
};

std::ostream& operator<<(std::ostream& out, const ColoursCase& c) {
    return out << c.foreground << " on " << c.background;
}

class SetColours : public testing::TestWithParam<ColoursCase> {};

TEST_P(SetColours, AppliesForegroundBeforeTestingBackground) {
    const ColoursCase& c = GetParam();
    Console console = keylessConsole();
    // A known start, so that a refused call shows which of its two values had already been taken.
    console.setColours(12, 3);
    int raised = 0;
    try {
        console.setColours(c.foreground, c.background);
    } catch (const RunTimeError& error) {
        raised = error.number;
        EXPECT_EQ(error.location, c.location);
    }
    EXPECT_EQ(raised, c.errorNumber);
    EXPECT_EQ(console.foreground(), c.expectedForeground);
    EXPECT_EQ(console.background(), c.expectedBackground);
    EXPECT_EQ(console.blink(), c.expectedBlink);
}

// 16 to 31 are the colours 0 to 15 with blinking, so 31 gives 15 and 16 gives 0. Backgrounds from
// 8 on lose 8: 13 becomes 5. A bad foreground leaves everything as it was, but a bad background
// comes too late to undo the foreground: 20 with -1 ends as blinking 4 on the old 3.
INSTANTIATE_TEST_SUITE_P(
    Arguments, SetColours,
    testing::Values(ColoursCase{31, 0, 0, Location::setColours, 15, 0, true},
                    ColoursCase{16, 8, 0, Location::setColours, 0, 0, true},
                    ColoursCase{11, 13, 0, Location::setColours, 11, 5, false},
                    ColoursCase{15, 15, 0, Location::setColours, 15, 7, false},
                    ColoursCase{32, 0, 5, Location::setColours, 12, 3, false},
                    ColoursCase{-1, 0, 5, Location::setColours, 12, 3, false},
                    ColoursCase{0, 16, 5, Location::setColoursBackground, 0, 3, false},
                    ColoursCase{20, -1, 5, Location::setColoursBackground, 4, 3, true}));

TEST(ConsoleColours, ClearScreenTakesTheCurrentColours) {
    Console console = keylessConsole();
    console.printText("text");
    console.setColours(11, 13);
    console.clearScreen();
    for (int row = 1; row <= Console::rows; ++row) {
        for (int column = 1; column <= Console::columns; ++column) {
            // ASSERT stops at the first wrong cell instead of reporting up to 2000. Row 25 is
            // included, as clearing reaches it although scrolling does not.
            ASSERT_EQ(console.cell(row, column), (ScreenCell{' ', 11, 5, false})) << row << "," << column;
        }
    }
    EXPECT_EQ(console.cursorRow(), 1);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST(ConsoleColours, CharactersTakeColoursAndBlinkInForce) {
    Console console = keylessConsole();
    console.setColours(30, 9);
    console.printText("A");
    // Foreground 30 is 14 with blinking, and background 9 becomes 1.
    EXPECT_EQ(console.cell(1, 1), (ScreenCell{'A', 14, 1, true}));
}

TEST(ConsoleLocate, RefusesPlacesOutsideTheScreen) {
    const int places[][2] = {{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-5, 40}};
    for (const auto& place : places) {
        Console console = keylessConsole();
        // The starting place is valid and differs from the refused ones, so a call that moved the
        // cursor before throwing would show.
        console.locate(7, 9);
        try {
            console.locate(place[0], place[1]);
            ADD_FAILURE() << place[0] << "," << place[1] << " accepted";
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.number, errorNumber::argumentOutOfRange);
            EXPECT_EQ(error.location, Location::locate);
        }
        EXPECT_EQ(console.cursorRow(), 7);
        EXPECT_EQ(console.cursorColumn(), 9);
    }
    Console console = keylessConsole();
    // The far corner is still a valid place, and going there must neither wrap nor scroll.
    console.locate(25, 80);
    EXPECT_EQ(console.cursorRow(), 25);
    EXPECT_EQ(console.cursorColumn(), 80);
}

struct ControlCase {
    const char* name;
    int row;
    int column;
    unsigned char byte;
    int endRow;
    int endColumn;
    int blanksFrom;  // columns blankFrom..blankTo of the start row are blanked; 0: none
    int blanksTo;
};

std::ostream& operator<<(std::ostream& out, const ControlCase& c) { return out << c.name; }

class ControlCodes : public testing::TestWithParam<ControlCase> {};

TEST_P(ControlCodes, MoveTheCursorOrBlank) {
    const ControlCase& c = GetParam();
    Console console = keylessConsole();
    for (int row = 1; row <= Console::rows; ++row) {
        console.locate(row, 1);
        // The last two rows get only 79 characters, because an 80th would end the row and scroll
        // the window. For the same reason the check below stops at column 79.
        console.printText(std::string(row == 24 || row == 25 ? 79 : 80, 'x'));
    }
    console.locate(c.row, c.column);
    console.writeCharacter(c.byte);
    EXPECT_EQ(console.cursorRow(), c.endRow);
    EXPECT_EQ(console.cursorColumn(), c.endColumn);
    for (int column = 1; column <= 79; ++column) {
        const bool blanked = c.blanksFrom != 0 && column >= c.blanksFrom && column <= c.blanksTo;
        EXPECT_EQ(console.cell(c.row, column).byte, blanked ? ' ' : 'x') << column;
    }
    // Only code 7 may count as a beep, so each other case must leave the counter at 0.
    EXPECT_EQ(console.beepCount(), c.byte == 7 ? 1u : 0u);
}

// Tab stops are 1, 9, 17 and so on. From column 10 the tab blanks 10 to 16 and lands on 17, while
// from 9 it writes a full eight. From 75 the next stop would be 81, so it blanks to the row end
// and goes to the next row. Right and Left cross row ends and stop only at the two corners of the
// screen; Up and Down stop at the first and last row. None of the cursor moves changes a cell.
INSTANTIATE_TEST_SUITE_P(
    Codes, ControlCodes,
    testing::Values(ControlCase{"BeepStays", 5, 10, 7, 5, 10, 0, 0},
                    ControlCase{"TabToNextEighth", 5, 10, 9, 5, 17, 10, 16},
                    ControlCase{"TabAtStopWritesEight", 5, 9, 9, 5, 17, 9, 16},
                    ControlCase{"TabBeforeStopWritesOne", 5, 8, 9, 5, 9, 8, 8},
                    ControlCase{"TabNearRowEndEndsTheLine", 5, 75, 9, 6, 1, 75, 80},
                    ControlCase{"LineFeed", 5, 10, 10, 6, 1, 0, 0},
                    ControlCase{"CarriageReturn", 5, 10, 13, 6, 1, 0, 0},
                    ControlCase{"Home", 5, 10, 11, 1, 1, 0, 0},
                    ControlCase{"Right", 5, 10, 28, 5, 11, 0, 0},
                    ControlCase{"RightAtColumn80", 5, 80, 28, 6, 1, 0, 0},
                    ControlCase{"RightAtLastPlace", 25, 80, 28, 25, 80, 0, 0},
                    ControlCase{"Left", 5, 10, 29, 5, 9, 0, 0},
                    ControlCase{"LeftAtColumn1", 5, 1, 29, 4, 80, 0, 0},
                    ControlCase{"LeftAtFirstPlace", 1, 1, 29, 1, 1, 0, 0},
                    ControlCase{"Up", 5, 10, 30, 4, 10, 0, 0},
                    ControlCase{"UpAtRow1", 1, 10, 30, 1, 10, 0, 0},
                    ControlCase{"Down", 5, 10, 31, 6, 10, 0, 0},
                    ControlCase{"DownToRow25", 24, 10, 31, 25, 10, 0, 0},
                    ControlCase{"DownAtRow25", 25, 10, 31, 25, 10, 0, 0}),
    [](const testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

TEST(ConsoleControlCodes, FormFeedClearsAndOtherControlsAreVisible) {
    Console console = keylessConsole();
    console.printText("abc");
    console.writeCharacter(12);
    EXPECT_EQ(console.cell(1, 1).byte, ' ');
    EXPECT_EQ(console.cursorColumn(), 1);
    // These codes have no control effect here and are written as characters. That includes 8 and
    // 127: erasing belongs to the line editor's keys, not to writeCharacter.
    const unsigned char visible[] = {0, 1, 6, 8, 14, 27, 127, 128, 255};
    for (unsigned char byte : visible) console.writeCharacter(byte);
    for (std::size_t i = 0; i < sizeof visible; ++i) EXPECT_EQ(console.cell(1, static_cast<int>(i) + 1).byte, visible[i]);
    // Nine characters from column 1 leave the cursor in column 10, so each code took exactly one
    // cell.
    EXPECT_EQ(console.cursorColumn(), static_cast<int>(sizeof visible) + 1);
}

TEST(ConsoleBlanks, GivesSpacesAndRefusesNegativeCounts) {
    EXPECT_EQ(Console::blanks(0), "");
    EXPECT_EQ(Console::blanks(69), std::string(69, ' '));
    EXPECT_EQ(Console::blanks(32767).size(), 32767u);
    // The values just outside both ends of the accepted range of 0 to 32767.
    for (int count : {-1, 32768}) {
        try {
            Console::blanks(count);
            ADD_FAILURE() << count << " accepted";
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.number, errorNumber::argumentOutOfRange);
            EXPECT_EQ(error.location, Location::blanks);
        }
    }
}

TEST(ConsoleLineEditor, EchoWrapsAtColumn80AndErasingStepsBackOverTheRowEnd) {
    ScriptedConsole scripted;
    Console& console = scripted.console;
    console.setColours(14, 13);
    console.locate(5, 78);
    // From column 78 the letters a, b and c reach column 80, and d goes to row 6, column 1. The
    // three erasing keys then take d, c and b, the second stepping back over the row end.
    scripted.type("abcd");
    scripted.press(Key::Kind::backspace);
    scripted.press(Key::Kind::backspace);
    scripted.press(Key::Kind::left);
    scripted.keys.push_back(Key{Key::Kind::enter, 0});
    const std::string prompt;
    // Line end off, so the cursor shows where the erasing left it.
    EXPECT_EQ(console.lineInput(prompt, false, false), "a");
    EXPECT_EQ(console.cursorRow(), 5);
    EXPECT_EQ(console.cursorColumn(), 79);
    EXPECT_EQ(rowText(console, 5, 78, 3), "a  ");
    // The d's cell on the next row must be blank too, in the current colours.
    EXPECT_EQ(console.cell(6, 1), (ScreenCell{' ', 14, 5, false}));
}

TEST(ConsoleLineEditor, PromptAndQuestionMarkComeBeforeTheEcho) {
    ScriptedConsole scripted;
    scripted.type("Y");
    EXPECT_EQ(scripted.console.promptedInput("DO YOU WANT ANOTHER <Y or N> ?"), "Y");
    // 30 characters of prompt, the added "? ", the answer and one untouched blank make 34. The
    // question mark is added even though the prompt already ends in one.
    EXPECT_EQ(rowText(scripted.console, 1, 1, 34), "DO YOU WANT ANOTHER <Y or N> ?? Y ");
    EXPECT_EQ(scripted.console.cursorRow(), 2);
    EXPECT_EQ(scripted.console.cursorColumn(), 1);
}

// Unlike printText, the prompt does not move to a fresh row when it does not fit.
TEST(ConsoleLineEditor, PromptIsWrittenWithoutTheFitTest) {
    ScriptedConsole scripted;
    scripted.type("x");
    scripted.console.locate(3, 75);
    // "ANSWER" takes columns 75 to 80, and " NOW", the question mark with its blank and the echo
    // go on in row 4. printText would have moved all ten characters to row 4.
    EXPECT_EQ(scripted.console.lineInput("ANSWER NOW", true, false), "x");
    EXPECT_EQ(rowText(scripted.console, 3, 75, 6), "ANSWER");
    EXPECT_EQ(rowText(scripted.console, 4, 1, 7), " NOW? x");
}

TEST(ConsoleLineEditor, IgnoresPrintableKeysOutsideAscii) {
    ScriptedConsole scripted;
    // The kind says printable, but the byte decides: 200 lies above ASCII and 9 is a control code,
    // so neither gets into the line.
    scripted.keys.push_back(Key{Key::Kind::printable, 200});
    scripted.keys.push_back(Key{Key::Kind::printable, 9});
    scripted.type("ok");
    EXPECT_EQ(scripted.console.lineInput("", false, true), "ok");
}

// "plän" must not quietly become "pln": each character the editor cannot
// take sounds the bell, and the line keeps what it could take.
TEST(ConsoleLineEditor, ACharacterItCannotTakeSoundsTheBell) {
    ScriptedConsole scripted;
    scripted.type("pl");
    scripted.press(Key::Kind::foreign);
    scripted.type("n");
    scripted.press(Key::Kind::ignored);  // a function key: no bell
    scripted.press(Key::Kind::foreign);
    EXPECT_EQ(scripted.console.lineInput("", false, true), "pln");
    // One bell for each of the two foreign keys and none for the ignored one.
    EXPECT_EQ(scripted.console.beepCount(), 2u);
    // The refused character leaves no gap: n stands directly behind "pl", and the screen agrees
    // with the returned line.
    EXPECT_EQ(rowText(scripted.console, 1, 1, 4), "pln ");
}

}  // namespace
