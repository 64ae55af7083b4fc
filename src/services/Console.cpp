/*
 * Keeps a screen of cells and a cursor in memory and edits one input line on it. Printed text and
 * echoed keys alike go through writeCharacter, which either carries out a control code or hands
 * the byte to storeVisible; lineEnd does the scrolling for both. Colours set by setColours apply
 * to cells written or blanked afterwards, not to those already there. Input comes from the
 * nextKey_ callback, one key per call, until Enter ends the line.
 */
#include "services/Console.h"

#include <utility>

#include "services/RunTimeError.h"

namespace {

constexpr unsigned char beepCode = 7;
constexpr unsigned char tabCode = 9;
constexpr unsigned char lineFeedCode = 10;
constexpr unsigned char homeCode = 11;
constexpr unsigned char clearCode = 12;
constexpr unsigned char carriageReturnCode = 13;
constexpr unsigned char rightCode = 28;
constexpr unsigned char leftCode = 29;
constexpr unsigned char upCode = 30;
constexpr unsigned char downCode = 31;
constexpr int printZoneWidth = 14;
constexpr int tabWidth = 8;
constexpr int maxBlanks = 32767;

}  // namespace

Console::Console(std::function<Key()> nextKey) : nextKey_(std::move(nextKey)) {}

ScreenCell Console::blankCell() const { return ScreenCell{' ', foreground_, background_, blink_}; }

void Console::clearScreen() {
    for (auto& line : screen_.cells) line.fill(blankCell());
    screen_.cursorRow = 1;
    screen_.cursorColumn = 1;
}

void Console::locate(int row, int column) {
    if (row < 1 || row > rows || column < 1 || column > columns) {
        raiseError(errorNumber::argumentOutOfRange, Location::locate);
    }
    screen_.cursorRow = row;
    screen_.cursorColumn = column;
}

void Console::setColours(int foreground, int background) {
    // Foreground 16 to 31 is colour 0 to 15 with blinking: 20 gives a blinking 4. It is stored
    // before the background is checked, so a bad background raises with the new foreground already
    // in force.
    if (foreground < 0 || foreground > 31) raiseError(errorNumber::argumentOutOfRange, Location::setColours);
    foreground_ = static_cast<std::uint8_t>(foreground % 16);
    blink_ = foreground >= 16;
    if (background < 0 || background > 15) {
        raiseError(errorNumber::argumentOutOfRange, Location::setColoursBackground);
    }
    background_ = static_cast<std::uint8_t>(background % 8);
}

// Rows 1 to 24 are the text window; a line end on row 24 or 25 scrolls it.
void Console::lineEnd() {
    screen_.cursorColumn = 1;
    if (screen_.cursorRow < windowRows) {
        ++screen_.cursorRow;
        return;
    }
    // Copied from the top down, so each row is read before it is overwritten. Index 24, screen row
    // 25, is not touched.
    for (int row = 1; row < windowRows; ++row) screen_.cells[row - 1] = screen_.cells[row];
    screen_.cells[windowRows - 1].fill(blankCell());
    screen_.cursorRow = windowRows;
}

void Console::storeVisible(unsigned char byte) {
    ScreenCell stored = blankCell();
    stored.byte = byte;
    at(screen_.cursorRow, screen_.cursorColumn) = stored;
    // The step past column 80 is taken at once, so filling column 80 of row 24 already scrolls.
    if (screen_.cursorColumn == columns) {
        lineEnd();
    } else {
        ++screen_.cursorColumn;
    }
}

void Console::writeCharacter(unsigned char byte) {
    switch (byte) {
    case beepCode:
        ++screen_.beepCount;
        return;
    case tabCode:
        // At least one blank is written: from column 9 the cursor goes to 17. From column 73 the
        // eighth blank fills column 80, and the line end leaves column 1, which ends the loop too.
        do {
            storeVisible(' ');
        } while ((screen_.cursorColumn - 1) % tabWidth != 0);
        return;
    case lineFeedCode:
    case carriageReturnCode:
        lineEnd();
        return;
    case homeCode:
        screen_.cursorRow = 1;
        screen_.cursorColumn = 1;
        return;
    case clearCode:
        clearScreen();
        return;
    // Right and left run through the screen in reading order, never scrolling;
    // up and down stop at the first and last rows.
    case rightCode:
        if (screen_.cursorColumn < columns) {
            ++screen_.cursorColumn;
        } else if (screen_.cursorRow < rows) {
            ++screen_.cursorRow;
            screen_.cursorColumn = 1;
        }
        return;
    case leftCode:
        if (screen_.cursorColumn > 1) {
            --screen_.cursorColumn;
        } else if (screen_.cursorRow > 1) {
            --screen_.cursorRow;
            screen_.cursorColumn = columns;
        }
        return;
    case upCode:
        if (screen_.cursorRow > 1) --screen_.cursorRow;
        return;
    case downCode:
        if (screen_.cursorRow < rows) ++screen_.cursorRow;
        return;
    default:
        storeVisible(byte);
    }
}

void Console::printText(std::string_view text) {
    // A text that does not fit in the rest of the row starts on a new one: at column 78, four
    // characters give 77 + 4 = 81. Each byte counts as one place, control codes too, and a text of
    // more than 80 visible characters wraps on its way.
    if (static_cast<std::size_t>(screen_.cursorColumn - 1) + text.size() > static_cast<std::size_t>(columns)) lineEnd();
    for (char c : text) writeCharacter(static_cast<unsigned char>(c));
}

void Console::printNumber(Extended value) { printText(formatNumber(value)); }

void Console::nextPrintZone() {
    const int c = screen_.cursorColumn - 1;
    const int n = printZoneWidth - c % printZoneWidth;
    // A zone is used only when its 14 places end before column 80. From column 43 the sum is 42 +
    // 14 + 14 = 70 and the cursor goes to column 57; from column 57 it is 84, so the row ends.
    if (c + n + printZoneWidth >= columns) {
        lineEnd();
        return;
    }
    for (int i = 0; i < n; ++i) writeCharacter(' ');
}

void Console::newLine() { lineEnd(); }

std::string Console::blanks(int count) {
    if (count < 0 || count > maxBlanks) raiseError(errorNumber::argumentOutOfRange, Location::blanks);
    return std::string(static_cast<std::size_t>(count), ' ');
}

// The cursor steps back one place (from column 1 to column 80 of the row
// above), that cell is blanked, and the cursor stays on it.
void Console::eraseLastCharacter() {
    if (screen_.cursorColumn > 1) {
        --screen_.cursorColumn;
    } else if (screen_.cursorRow > 1) {
        --screen_.cursorRow;
        screen_.cursorColumn = columns;
    }
    at(screen_.cursorRow, screen_.cursorColumn) = blankCell();
}

std::string Console::readLine() {
    std::string line;
    for (;;) {
        const Key key = nextKey_();
        switch (key.kind) {
        case Key::Kind::printable:
            // The echo takes one cell per byte, which lets one erase undo one character; a control
            // code would break that. Characters after the 255th are dropped.
            if (key.byte >= 32 && key.byte <= 126 && line.size() < maxInputLength) {
                line.push_back(static_cast<char>(key.byte));
                writeCharacter(key.byte);
            }
            break;
        case Key::Kind::backspace:
        case Key::Kind::left:
            if (!line.empty()) {
                line.pop_back();
                eraseLastCharacter();
            }
            break;
        case Key::Kind::escape:
            while (!line.empty()) {
                line.pop_back();
                eraseLastCharacter();
            }
            break;
        case Key::Kind::enter:
            return line;
        case Key::Kind::foreign:
            // Not dropped without a sign: the name typed is not the name used.
            writeCharacter(beepCode);
            break;
        case Key::Kind::ignored:
            break;
        }
    }
}

std::string Console::lineInput(std::string_view prompt, bool questionMark, bool endWithLineEnd) {
    for (char c : prompt) writeCharacter(static_cast<unsigned char>(c));
    if (questionMark) {
        writeCharacter('?');
        writeCharacter(' ');
    }
    std::string line = readLine();
    if (endWithLineEnd) lineEnd();
    return line;
}

std::string Console::promptedInput(std::string_view prompt) {
    const std::string line = lineInput(prompt, true, true);
    const std::size_t start = line.find_first_not_of(" \t\n");
    if (start == std::string::npos) return {};
    if (line[start] == '"') {
        const std::size_t close = line.find('"', start + 1);
        // With quotes at 0 and 3, as in "ab", the two characters between them are taken; without a
        // closing quote, the rest of the line. Commas inside are kept.
        return line.substr(start + 1, close == std::string::npos ? std::string::npos : close - start - 1);
    }
    // Without a comma the count is huge and substr stops at the end of the line. Blanks before the
    // comma stay.
    return line.substr(start, line.find(',', start) - start);
}
