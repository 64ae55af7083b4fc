// Key decoding on byte strings and rendering of the screen model to bytes,
// both without a terminal.
#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/Terminal.h"
#include "services/Console.h"

namespace {

using namespace std::string_literals;

// The bytes given and the key expected from their front. The length counts only the bytes the key
// takes, so whatever stands behind it, such as the "x" after a cursor key, must be left for the
// next call.
struct DecodeCase {
    const char* name;
    std::string bytes;
    bool moreMayFollow;
    Key::Kind kind;
    std::size_t length;
    unsigned char byte = 0;
};

std::ostream& operator<<(std::ostream& out, const DecodeCase& c) { return out << c.name; }

class DecodeKey : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeKey, TakesOneWholeKey) {
    const DecodeCase& c = GetParam();
    const DecodedKey decoded = decodeKey(c.bytes, c.moreMayFollow);
    EXPECT_EQ(decoded.length, c.length);
    // A length of 0 means that no key is whole yet, so there is no kind or byte to compare.
    if (c.length != 0) {
        EXPECT_EQ(decoded.key.kind, c.kind);
        EXPECT_EQ(decoded.key.byte, c.byte);
    }
}

constexpr auto printable = Key::Kind::printable;
constexpr auto ignored = Key::Kind::ignored;
constexpr auto foreign = Key::Kind::foreign;  // a character the line editor cannot take
// Shares its value with ignored; the kind in these rows is not compared, as their length is 0.
constexpr auto incomplete = Key::Kind::ignored;  // length 0: wait for more bytes

// The same start of a sequence appears with and without more bytes to follow: a lone escape waits
// in the first case and is the Escape key in the second. A byte that breaks a sequence is not
// taken with it, so ESC [ 1 and a control byte gives length 3, and 0xC3 before "z" gives 1. A
// sequence of 42 bytes without an end is cut at 32. The Nul row needs the s suffix, since a plain
// literal would end at the zero and give no bytes.
INSTANTIATE_TEST_SUITE_P(
    Bytes, DecodeKey,
    testing::Values(
        DecodeCase{"Letter", "ab", true, printable, 1, 'a'}, DecodeCase{"Blank", " ", true, printable, 1, ' '},
        DecodeCase{"Tilde", "~", true, printable, 1, '~'},
        DecodeCase{"CarriageReturn", "\r", true, Key::Kind::enter, 1},
        DecodeCase{"LineFeed", "\n", true, Key::Kind::enter, 1},
        DecodeCase{"Delete", "\x7f", true, Key::Kind::backspace, 1},
        DecodeCase{"ControlH", "\b", true, Key::Kind::backspace, 1},
        DecodeCase{"LoneEscapeWaits", "\x1b", true, incomplete, 0},
        DecodeCase{"LoneEscapeAfterPause", "\x1b", false, Key::Kind::escape, 1},
        DecodeCase{"EscapeThenEnter", "\x1b\r", true, Key::Kind::escape, 1},
        DecodeCase{"LeftCsi", "\x1b[Dx", true, Key::Kind::left, 3},
        DecodeCase{"LeftSs3", "\x1bODx", true, Key::Kind::left, 3},
        DecodeCase{"Up", "\x1b[A", true, ignored, 3}, DecodeCase{"Right", "\x1b[C", true, ignored, 3},
        DecodeCase{"DeleteKey", "\x1b[3~", true, ignored, 4}, DecodeCase{"F1", "\x1bOP", true, ignored, 3},
        DecodeCase{"F5", "\x1b[15~a", true, ignored, 5}, DecodeCase{"ControlLeft", "\x1b[1;5D", true, ignored, 6},
        DecodeCase{"CsiWaits", "\x1b[1;5", true, incomplete, 0},
        DecodeCase{"CsiCutShort", "\x1b[1;5", false, ignored, 5},
        DecodeCase{"CsiBrokenByControl", "\x1b[1\x01", true, ignored, 3},
        DecodeCase{"CsiTooLong", "\x1b[" + std::string(40, '1'), true, ignored, 32},
        DecodeCase{"Ss3Waits", "\x1bO", true, incomplete, 0}, DecodeCase{"Ss3CutShort", "\x1bO", false, ignored, 2},
        DecodeCase{"AltLetter", "\x1bxy", true, ignored, 2}, DecodeCase{"AltBackspace", "\x1b\x7f", true, ignored, 2},
        DecodeCase{"AltUtf8", "\x1b\xc3\xa9", true, ignored, 3},
        DecodeCase{"AltLeft", "\x1b\x1b[D", true, ignored, 4}, DecodeCase{"AltEscape", "\x1b\x1b", false, ignored, 2},
        DecodeCase{"Tab", "\t", true, ignored, 1}, DecodeCase{"ControlA", "\x01", true, ignored, 1},
        DecodeCase{"Nul", "\0"s, true, ignored, 1},
        DecodeCase{"Utf8TwoBytes", "\xc3\xa9z", true, foreign, 2},
        DecodeCase{"Utf8ThreeBytes", "\xe2\x82\xac", true, foreign, 3},
        DecodeCase{"Utf8FourBytes", "\xf0\x9f\x98\x80", true, foreign, 4},
        DecodeCase{"Utf8Waits", "\xe2\x82", true, incomplete, 0},
        DecodeCase{"Utf8CutShort", "\xe2\x82", false, foreign, 2},
        DecodeCase{"Utf8BrokenByLetter", "\xc3z", true, foreign, 1},
        DecodeCase{"StrayContinuation", "\x80", true, foreign, 1},
        DecodeCase{"ByteFF", "\xff", true, foreign, 1}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

// The seed is fixed, so a failing round comes again on the next run.
TEST(DecodeKeyBytes, AnyBytesDecodeIntoWholeKeysWithoutOverrun) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> byteDistribution(0, 255);
    // Bytes that begin, continue or end sequences. About half of all bytes are drawn from these,
    // as evenly drawn ones would seldom form an escape sequence or a UTF-8 start.
    const std::string favourites = "\x1b[O\r\n~;1\xc3\xe2\x80";
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        const int length = 1 + round % 40;
        for (int i = 0; i < length; ++i) {
            const int pick = byteDistribution(random);
            bytes.push_back(pick < 128 ? favourites[static_cast<std::size_t>(pick) % favourites.size()]
                                       : static_cast<char>(byteDistribution(random)));
        }
        std::string_view rest = bytes;
        while (!rest.empty()) {
            // With false nothing may be waited for, so each call must take at least one byte. A
            // length of 0 would keep this loop running for ever, and one past the rest would make
            // remove_prefix undefined.
            const DecodedKey decoded = decodeKey(rest, false);
            ASSERT_GE(decoded.length, 1u);
            ASSERT_LE(decoded.length, rest.size());
            rest.remove_prefix(decoded.length);
        }
    }
}

// ---- Rendering ----

Console keylessConsole() {
    // These tests only write to the screen; a read of the keyboard would throw and fail the test
    // at once.
    return Console([]() -> Key { throw std::logic_error("no keyboard in this test"); });
}

// The view remembers what the terminal shows and starts as blank, so the blank cells are not sent.
// The cursor is made visible and put at row 1 column 1, and a second render has nothing to add.
TEST(RenderChanges, FirstRenderOfABlankScreenOnlyPlacesTheCursor) {
    Console console = keylessConsole();
    TerminalView view;
    EXPECT_EQ(renderChanges(console.screen(), view), "\x1b[?25h\x1b[1;1H");
    EXPECT_EQ(renderChanges(console.screen(), view), "");
}

TEST(RenderChanges, TypingAndErasingSendOnlyTheChangedCell) {
    Console console = keylessConsole();
    TerminalView view;
    console.locate(5, 45);
    // Takes the cursor's placement out of the way, so that the next render holds only what typing
    // causes.
    renderChanges(console.screen(), view);
    console.writeCharacter('a');
    // Colour 7 on 0 is sent with the first character. The "b" after it goes bare, as colour and
    // cursor already stand right.
    EXPECT_EQ(renderChanges(console.screen(), view), "\x1b[0;37;40ma");
    console.writeCharacter('b');
    EXPECT_EQ(renderChanges(console.screen(), view), "b");
    console.writeCharacter(29);  // one place left, as the line editor erases
    console.writeCharacter(' ');
    console.writeCharacter(29);
    // One step back, a blank over the "b", and one step back again: three bytes and no placement.
    EXPECT_EQ(renderChanges(console.screen(), view), "\b \b");
}

// The attributes are those expected after the leading reset "0;" of the colour sequence.
struct ColourCase {
    int foreground;
    int background;
    const char* attributes;
};

std::ostream& operator<<(std::ostream& out, const ColourCase& c) {
    return out << c.foreground << " on " << c.background;
}

class RenderColours : public testing::TestWithParam<ColourCase> {};

TEST_P(RenderColours, MapThePcPaletteOntoSgr) {
    Console console = keylessConsole();
    TerminalView view;
    // Sends the first placement of the cursor beforehand, so that only the colour and the "X"
    // remain to be compared.
    renderChanges(console.screen(), view);
    console.setColours(GetParam().foreground, GetParam().background);
    console.writeCharacter('X');
    EXPECT_EQ(renderChanges(console.screen(), view), std::string("\x1b[0;") + GetParam().attributes + "mX");
}

// The PC counts blue as 1 and red as 4, SGR the other way round, so 1 becomes 34, 4 becomes 31,
// and 3 and 6 change places too. Foregrounds 8 to 15 become 90 to 97. Another 16 means blinking:
// 31 is 16 + 15 and gives 97 with 5, 18 is 16 + 2 and gives 32 with 5. A background of 13 shows as
// 5, without its brightness.
INSTANTIATE_TEST_SUITE_P(Palette, RenderColours,
                         testing::Values(ColourCase{0, 0, "30;40"}, ColourCase{1, 1, "34;44"},
                                         ColourCase{2, 2, "32;42"}, ColourCase{3, 3, "36;46"},
                                         ColourCase{4, 4, "31;41"}, ColourCase{5, 5, "35;45"},
                                         ColourCase{6, 6, "33;43"}, ColourCase{7, 7, "37;47"},
                                         ColourCase{8, 0, "90;40"}, ColourCase{9, 0, "94;40"},
                                         ColourCase{11, 13, "96;45"}, ColourCase{12, 13, "91;45"},
                                         ColourCase{14, 13, "93;45"}, ColourCase{15, 0, "97;40"},
                                         ColourCase{31, 0, "97;40;5"}, ColourCase{18, 13, "32;45;5"}));

// Two beeps before one render are not merged into one, and a beep already sent does not sound
// again.
TEST(RenderChanges, BeepsSoundOnceEach) {
    Console console = keylessConsole();
    TerminalView view;
    renderChanges(console.screen(), view);
    console.writeCharacter(7);
    console.writeCharacter(7);
    EXPECT_EQ(renderChanges(console.screen(), view), "\a\a");
    EXPECT_EQ(renderChanges(console.screen(), view), "");
}

// "y" and "z" fill columns 79 and 80, and "!" goes to row 4 column 1. Terminals differ in where
// the cursor stands after the last column, so the row change is sent as a placement and not left
// to wrapping.
TEST(RenderChanges, AfterTheLastColumnTheCursorIsPlacedAnew) {
    Console console = keylessConsole();
    TerminalView view;
    renderChanges(console.screen(), view);
    console.locate(3, 79);
    for (char c : std::string("yz!")) console.writeCharacter(static_cast<unsigned char>(c));
    EXPECT_EQ(renderChanges(console.screen(), view), "\x1b[3;79H\x1b[0;37;40myz\x1b[4;1H!");
}

// Text from column 41 or in row 20 lies outside the 10 x 40 view and sends nothing. The cursor is
// still shown, moved to the nearest place inside: row 20 column 4 becomes row 10 column 4, and
// later column 41 becomes 40.
TEST(RenderChanges, SmallerTerminalShowsThePartThatFits) {
    Console console = keylessConsole();
    TerminalView view;
    view.height = 10;
    view.width = 40;
    renderChanges(console.screen(), view);
    console.locate(5, 41);
    console.printText("hidden");
    console.locate(20, 1);
    console.printText("low");
    EXPECT_EQ(renderChanges(console.screen(), view), "\x1b[10;4H");
    console.locate(10, 39);
    console.printText("ab");
    EXPECT_EQ(renderChanges(console.screen(), view), "\x1b[10;39H\x1b[0;37;40mab\x1b[10;40H");
}

TEST(RenderChanges, WholeRepaintPaintsEveryShownCellOnce) {
    Console console = keylessConsole();
    console.setColours(11, 13);
    console.clearScreen();
    console.printText("TITLE");
    TerminalView view;
    renderChanges(console.screen(), view);
    EXPECT_EQ(renderChanges(console.screen(), view), "");
    view.height = 24;
    // Makes the next render send cells the view believes are shown already.
    view.repaintWhole = true;
    const std::string repaint = renderChanges(console.screen(), view);
    // rfind from position 0 asks whether the output begins with this. The 5 letters and 75 blanks
    // fill the row of 80, and one colour sequence serves them all.
    EXPECT_EQ(repaint.rfind("\x1b[1;1H\x1b[0;96;45mTITLE" + std::string(75, ' ') + "\x1b[2;1H", 0), 0u);
    // Row 24 is the last one painted, after which the cursor goes back behind "TITLE".
    EXPECT_NE(repaint.find("\x1b[24;1H" + std::string(80, ' ') + "\x1b[1;6H"), std::string::npos);
    EXPECT_EQ(repaint.find("\x1b[25;"), std::string::npos);
    // Rendering takes the repaint request back, or every later render would send the whole screen.
    EXPECT_EQ(renderChanges(console.screen(), view), "");
}

// With true the answer is the UTF-8 character for the code, pictures for control codes such as 1
// and 27 included. With false it is "?" for a code that is not printable ASCII. Code 0 shows as a
// blank.
TEST(Glyphs, ShowCodePage437) {
    EXPECT_EQ(glyph('A', true), "A");
    EXPECT_EQ(glyph('A', false), "A");
    EXPECT_EQ(glyph(0, true), " ");
    EXPECT_EQ(glyph(1, true), "\u263A");
    EXPECT_EQ(glyph(27, true), "\u2190");
    EXPECT_EQ(glyph(127, true), "\u2302");
    EXPECT_EQ(glyph(0x82, true), "\u00E9");
    EXPECT_EQ(glyph(0xB0, true), "\u2591");
    EXPECT_EQ(glyph(0xC9, true), "\u2554");
    EXPECT_EQ(glyph(0xE1, true), "\u00DF");
    EXPECT_EQ(glyph(0xFF, true), "\u00A0");
    EXPECT_EQ(glyph(0xB0, false), "?");
    EXPECT_EQ(glyph(7, false), "?");
}

// Blanks before a text stay and those behind it go. Row 2 is empty but stands between texts, so it
// keeps its line, while the rows below the third vanish. A coloured background does not make a
// blank count.
TEST(PlainScreen, DropsTrailingBlanksAndEmptyRowsAtTheEnd) {
    Console console = keylessConsole();
    console.setColours(11, 13);
    console.clearScreen();
    console.printText("  title  ");
    console.locate(3, 1);
    console.printText("third");
    console.writeCharacter(0xB0);
    EXPECT_EQ(plainScreen(console.screen(), true), "  title\n\nthird\u2591\n");
    EXPECT_EQ(plainScreen(keylessConsole().screen(), false), "");
}

TEST(Leaving, GoesBelowTheLowestShownContent) {
    // Resets the colours, shows the cursor, goes to the given row, takes a new line and clears
    // from there down. In the terminal's last row the line feed scrolls, so the content above is
    // not overwritten.
    EXPECT_EQ(leavingSequence(25), "\x1b[0m\x1b[?25h\x1b[25;1H\n\x1b[J");
    EXPECT_EQ(leavingSequence(3), "\x1b[0m\x1b[?25h\x1b[3;1H\n\x1b[J");

    Console console = keylessConsole();
    TerminalView view;
    console.locate(3, 10);
    // The screen holds no text here, so the cursor's row decides.
    EXPECT_EQ(lastShownRow(console.screen(), view), 3);
    console.locate(12, 1);
    console.printText("x");
    console.locate(3, 10);
    // Text in row 12 lies below the cursor in row 3, and the lower of the two counts.
    EXPECT_EQ(lastShownRow(console.screen(), view), 12);
    console.setColours(11, 13);
    console.clearScreen();
    EXPECT_EQ(lastShownRow(console.screen(), view), 1) << "coloured blanks hold no text to keep";
    console.locate(25, 80);
    console.writeCharacter('x');
    EXPECT_EQ(lastShownRow(console.screen(), view), 25);
    view.height = 20;
    // The answer is held to the view's height, though the text stands in row 25.
    EXPECT_EQ(lastShownRow(console.screen(), view), 20);
}

// The entry form's texts, placed as the conversion driver places them.
void drawEntryForm(Console& console) {
    const auto at = [&](int foreground, int row, int column, std::string_view text, bool lineEnd) {
        console.setColours(foreground, 13);
        // Row 0 means that the text goes on where the last one ended, so a prompt can change
        // colour in mid line: "FILE INPUT NAME (" is followed by "A:*******" in another colour.
        if (row != 0) console.locate(row, column);
        console.printText(text);
        if (lineEnd) console.newLine();
    };
    // The colours must be set before clearing, as the cleared blanks take the colours in force.
    console.setColours(11, 13);
    console.clearScreen();
    at(11, 1, 23, "LOTUS TO C.A.D. (.DXF) FILE CONVERSION", true);
    at(12, 5, 5, "FILE INPUT NAME (", false);
    at(14, 0, 0, "A:*******", false);
    at(12, 0, 0, ".PRN):", true);
    at(12, 7, 5, "DRAWING FILE NAME (", false);
    at(14, 0, 0, "A:*******", false);
    at(12, 0, 0, ".DXF):", true);
    at(12, 9, 5, "DRAWING SCALE", false);
    at(14, 0, 0, " (select number below):", true);
    at(12, 11, 5, "SHOULD TEXT BE BOXED", false);
    at(14, 0, 0, " (Yes or No):", true);
    at(12, 13, 5, "UPPER LEFT GRID POSITION X", true);
    at(12, 15, 5, "UPPER LEFT GRID POSITION Y", true);
    at(2, 6, 10, "Type the name of the LOTUS CELL file.", true);
    at(2, 8, 10, "The file extention will automatically be added.", true);
    // Leaves colour and cursor ready for the typed name, which RenderCost counts on when it
    // expects 93;45 for the first character.
    console.setColours(14, 13);
    console.locate(5, 45);
}

// What the form shows once the base name is in: actions 18 to 24.
void drawNamesAndDefaults(Console& console, std::string_view baseName) {
    console.setColours(14, 13);
    console.locate(5, 45);
    console.printText(std::string(baseName) + ".PRN");
    console.newLine();
    console.locate(7, 45);
    console.printText(std::string(baseName) + ".DXF");
    console.newLine();
    // Wipes the two help lines: 69 blanks from column 10 reach column 78, past the end of either
    // text.
    for (int row : {6, 8}) {
        console.locate(row, 10);
        console.printText(Console::blanks(69));
        console.newLine();
    }
    // Both defaults are exact in binary (3/4 and 51/4), so widening them to Extended adds no stray
    // digits.
    for (const auto& [row, value] : {std::pair{13, 0.75f}, std::pair{15, 12.75f}}) {
        console.locate(row, 33);
        console.printText("(");
        console.printNumber(static_cast<Extended>(value));
        console.printText("):");
        console.newLine();
    }
    console.locate(13, 45);
}

TEST(RenderCost, EntryFormIsOneScreenfulAndATypedCharacterAFewBytes) {
    Console console = keylessConsole();
    TerminalView view;
    drawEntryForm(console);
    const std::string form = renderChanges(console.screen(), view);
    // Typed one by one with a render after each, to tell the first character, which brings its
    // colour along, from the ones that follow.
    console.writeCharacter('P');
    const std::string first = renderChanges(console.screen(), view);
    console.writeCharacter('L');
    const std::string second = renderChanges(console.screen(), view);
    // Completes "PLAN" without a render. drawNamesAndDefaults then prints the name over the same
    // place, so the defaults' size includes the "AN" but not the letters already shown.
    console.printText("AN");
    console.newLine();
    drawNamesAndDefaults(console, "PLAN");
    const std::string defaults = renderChanges(console.screen(), view);
    std::cout << "entry form up to the base name: " << form.size() << " bytes; first typed character: "
              << first.size() << " bytes; each further one: " << second.size()
              << " bytes; names, blanked help lines and defaults: " << defaults.size() << " bytes\n";
    EXPECT_EQ(first, "\x1b[0;93;45mP");
    EXPECT_EQ(second, "L");
    // Every cell once, a colour change per coloured run, a placement per row.
    EXPECT_LT(form.size(), 2000u + 25 * 8 + 40 * 12);
    // Holds although 2 x 69 = 138 blanks are printed over the help lines, besides both names and
    // both defaults.
    EXPECT_LT(defaults.size(), 400u);
}

}  // namespace
