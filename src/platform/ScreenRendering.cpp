#include "platform/ScreenRendering.h"

#include <algorithm>

namespace {

// Code page 437 as Unicode code points.
constexpr char16_t cp437[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The PC's colour numbers in ECMA-48 order: blue is 1 on the PC, 4 in SGR.
constexpr int sgrColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void appendNumber(std::string& out, int value) { out += std::to_string(value); }

void appendUtf8(std::string& out, char16_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

bool sameColours(const ScreenCell& a, const ScreenCell& b) {
    return a.foreground == b.foreground && a.background == b.background && a.blink == b.blink;
}

void appendAttributes(std::string& out, const ScreenCell& cell) {
    out += "\x1b[0;";
    appendNumber(out, cell.foreground < 8 ? 30 + sgrColour[cell.foreground] : 90 + sgrColour[cell.foreground - 8]);
    out += ';';
    appendNumber(out, 40 + sgrColour[cell.background % 8]);
    if (cell.blink) out += ";5";
    out += 'm';
}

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
        out.push_back(' ');
    } else if (utf8) {
        appendUtf8(out, cp437[byte]);
    } else {
        out.push_back('?');
    }
    return out;
}

std::string renderChanges(const Console& console, TerminalView& view) {
    std::string out;
    if (!view.cursorShown) {
        out += "\x1b[?25h";
        view.cursorShown = true;
    }
    const bool whole = view.repaintWhole;
    if (whole) {
        view.attributes.reset();
        view.cursorRow = 0;
        view.cursorColumn = 0;
        view.repaintWhole = false;
    }
    const int shownRows = std::min(Console::rows, view.height);
    const int shownColumns = std::min(Console::columns, view.width);
    for (int row = 1; row <= shownRows; ++row) {
        for (int column = 1; column <= shownColumns; ++column) {
            const ScreenCell& cell = console.cell(row, column);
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
    for (; view.beepsSounded < console.beepCount(); ++view.beepsSounded) out += '\a';
    moveCursor(out, view, std::min(console.cursorRow(), shownRows), std::min(console.cursorColumn(), shownColumns));
    return out;
}

int lastShownRow(const Console& console, const TerminalView& view) {
    const int shownRows = std::min(Console::rows, view.height);
    const int shownColumns = std::min(Console::columns, view.width);
    int last = std::min(console.cursorRow(), shownRows);
    // Rows of coloured blanks below the texts are not kept: in a terminal of 25
    // rows that would scroll the form's title away for the prompt.
    for (int row = last + 1; row <= shownRows; ++row) {
        for (int column = 1; column <= shownColumns; ++column) {
            const unsigned char byte = console.cell(row, column).byte;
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

std::string plainScreen(const Console& console, bool utf8) {
    std::string out;
    std::string emptyRows;
    for (int row = 1; row <= Console::rows; ++row) {
        std::string line;
        for (int column = 1; column <= Console::columns; ++column) line += glyph(console.cell(row, column).byte, utf8);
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

