/*
 * Turns the screen model into terminal output by comparing it with TerminalView, the record of
 * what the terminal already shows. renderChanges walks the cells, moves the cursor and changes
 * colours only where needed, and updates the view as it goes, so its string must reach the
 * terminal whole and in order or the two drift apart. The leaving sequence puts the cursor below
 * the last used row for the shell, and plainScreen serves output without any sequences.
 */
#include "platform/ScreenRendering.h"

#include <algorithm>

#include "platform/CodePage437.h"

namespace {

// The PC's colour numbers in ECMA-48 order: blue is 1 on the PC, 4 in SGR.
constexpr int sgrColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void appendNumber(std::string& out, int value) { out += std::to_string(value); }

bool sameColours(const ScreenCell& a, const ScreenCell& b) {
    return a.foreground == b.foreground && a.background == b.background && a.blink == b.blink;
}

void appendAttributes(std::string& out, const ScreenCell& cell) {
    // The leading 0 resets everything, so a blink from the cell before does not carry over.
    out += "\x1b[0;";
    // Bright colours use the 90 range: 12 is 8 + 4, entry 4 is 1, so the code is 91.
    appendNumber(out, cell.foreground < 8 ? 30 + sgrColour[cell.foreground] : 90 + sgrColour[cell.foreground - 8]);
    out += ';';
    appendNumber(out, 40 + sgrColour[cell.background % 8]);
    if (cell.blink) out += ";5";
    out += 'm';
}

// Picks the shortest move: nothing, a backspace for one column left, a carriage return for column
// 1, otherwise an absolute position. An unknown position (0) matches no real row and so takes the
// absolute form.
void moveCursor(std::string& out, TerminalView& view, int row, int column) {
    if (view.cursorRow == row && view.cursorColumn == column) return;
    if (view.cursorRow == row && view.cursorColumn == column + 1) {
        out += '\b';
    } else if (view.cursorRow == row && view.cursorColumn != 0 && column == 1) {
        out += '\r';
    } else {
        out += "\x1b[";
        appendNumber(out, row);
        out += ';';
        appendNumber(out, column);
        out += 'H';
    }
    view.cursorRow = row;
    view.cursorColumn = column;
}

}  // namespace

// Digits are made by hand because std::to_string may allocate, which a signal handler must not do.
// The fixed parts take 19 bytes and the number at most 10, well within the buffer.
std::size_t formatLeavingSequence(char (&buffer)[leavingSequenceSize], int lastRow) {
    std::size_t length = 0;
    const auto add = [&](const char* text) {
        while (*text != '\0') buffer[length++] = *text++;
    };
    add("\x1b[0m\x1b[?25h\x1b[");
    char digits[12];
    int count = 0;
    unsigned value = lastRow > 0 ? static_cast<unsigned>(lastRow) : 1u;
    do {
        // Digits come lowest first: 25 is stored as 5, 2 and copied out backwards.
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < 10);
    while (count > 0) buffer[length++] = digits[--count];
    // From column 1 a line feed alone makes the fresh row, whether or not the
    // driver adds a carriage return.
    add(";1H\n\x1b[J");
    return length;
}

std::string glyph(unsigned char byte, bool utf8) {
    std::string out;
    if (byte >= 0x20 && byte <= 0x7E) {
        out.push_back(static_cast<char>(byte));
    } else if (byte == 0) {
        // A zero byte is a blank cell, in either locale.
        out.push_back(' ');
    } else if (utf8) {
        appendUtf8(out, codePage437Character(byte));
    } else {
        out.push_back('?');
    }
    return out;
}

std::string renderChanges(const Screen& screen, TerminalView& view) {
    std::string out;
    if (!view.cursorShown) {
        out += "\x1b[?25h";
        view.cursorShown = true;
    }
    // Kept in a local, since the flag is cleared before the loop that needs it.
    const bool whole = view.repaintWhole;
    if (whole) {
        // After a resize or a stop the colours and cursor are unknown, so both are sent anew.
        view.attributes.reset();
        view.cursorRow = 0;
        view.cursorColumn = 0;
        view.repaintWhole = false;
    }
    // On a smaller terminal only the top-left part that fits is painted.
    const int shownRows = std::min(Screen::rows, view.height);
    const int shownColumns = std::min(Screen::columns, view.width);
    for (int row = 1; row <= shownRows; ++row) {
        for (int column = 1; column <= shownColumns; ++column) {
            const ScreenCell& cell = screen.cell(row, column);
            ScreenCell& shown = view.cells[row - 1][column - 1];
            if (!whole && cell == shown) continue;
            moveCursor(out, view, row, column);
            if (!view.attributes || !sameColours(*view.attributes, cell)) {
                appendAttributes(out, cell);
                view.attributes = cell;
            }
            out += glyph(cell.byte, view.utf8);
            shown = cell;
            // After the last column the terminal's cursor waits to wrap: place it anew.
            view.cursorColumn = column == view.width ? 0 : column + 1;
            view.cursorRow = column == view.width ? 0 : row;
        }
    }
    // Both are running counts, so several beeps made between two renders are all sounded.
    for (; view.beepsSounded < screen.beepCount; ++view.beepsSounded) out += '\a';
    // The painting left the cursor after the last changed cell; it goes to the model's place, held
    // within the shown part.
    moveCursor(out, view, std::min(screen.cursorRow, shownRows), std::min(screen.cursorColumn, shownColumns));
    return out;
}

int lastShownRow(const Screen& screen, const TerminalView& view) {
    const int shownRows = std::min(Screen::rows, view.height);
    const int shownColumns = std::min(Screen::columns, view.width);
    // The search starts below the cursor, since rows above it cannot raise the result.
    int last = std::min(screen.cursorRow, shownRows);
    // Rows of coloured blanks below the texts are not kept: in a terminal of 25
    // rows that would scroll the form's title away for the prompt.
    for (int row = last + 1; row <= shownRows; ++row) {
        for (int column = 1; column <= shownColumns; ++column) {
            const unsigned char byte = screen.cell(row, column).byte;
            if (byte != ' ' && byte != 0) {
                last = row;
                break;
            }
        }
    }
    return last;
}

std::string leavingSequence(int lastRow) {
    char buffer[leavingSequenceSize];
    const std::size_t length = formatLeavingSequence(buffer, lastRow);
    return std::string(buffer, length);
}

// Empty rows are held back until a row with text follows, so those between texts survive and those
// at the end are dropped.
std::string plainScreen(const Screen& screen, bool utf8) {
    std::string out;
    std::string emptyRows;
    for (int row = 1; row <= Screen::rows; ++row) {
        std::string line;
        for (int column = 1; column <= Screen::columns; ++column) line += glyph(screen.cell(row, column).byte, utf8);
        // For a row of blanks the search gives npos, and npos + 1 wraps to 0, which erases the
        // whole line.
        line.erase(line.find_last_not_of(' ') + 1);
        if (line.empty()) {
            emptyRows += '\n';
        } else {
            out += emptyRows + line + '\n';
            emptyRows.clear();
        }
    }
    return out;
}

