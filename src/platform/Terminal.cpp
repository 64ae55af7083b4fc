#include "platform/Terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstring>

namespace {

constexpr unsigned char escapeByte = 0x1B;
constexpr int escapeWaitMilliseconds = 50;
// An escape sequence this long without its end is taken as it stands.
constexpr std::size_t maxSequenceLength = 32;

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

// ---- Keys ----

DecodedKey taken(Key::Kind kind, std::size_t length, unsigned char byte = 0) {
    return DecodedKey{Key{kind, byte}, length};
}

DecodedKey ignoredBytes(std::size_t length) { return taken(Key::Kind::ignored, length); }

constexpr DecodedKey incomplete{};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// A UTF-8 character, or a stray byte of one, is taken whole and ignored.
DecodedKey decodeUtf8(std::string_view bytes, bool moreMayFollow) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const std::size_t wanted = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4                             ? 4
                                                                                          : 1;
    std::size_t length = 1;
    while (length < wanted && length < bytes.size() && isContinuation(static_cast<unsigned char>(bytes[length]))) {
        ++length;
    }
    if (length < wanted && length == bytes.size() && moreMayFollow) return incomplete;
    return ignoredBytes(length);
}

// CSI: parameter and intermediate bytes up to a final byte.
DecodedKey decodeControlSequence(std::string_view bytes, bool moreMayFollow) {
    std::size_t length = 2;
    while (length < bytes.size() && length < maxSequenceLength) {
        const auto byte = static_cast<unsigned char>(bytes[length]);
        if (byte >= 0x40 && byte <= 0x7E) {
            if (length == 2 && byte == 'D') return taken(Key::Kind::left, 3);
            return ignoredBytes(length + 1);
        }
        if (byte < 0x20 || byte > 0x3F) return ignoredBytes(length);  // broken off: not part of it
        ++length;
    }
    if (length < maxSequenceLength && moreMayFollow) return incomplete;
    return ignoredBytes(length);
}

// One ESC followed by what it introduces; the second byte is not ESC.
DecodedKey decodeEscape(std::string_view bytes, bool moreMayFollow) {
    if (bytes.size() == 1) return moreMayFollow ? incomplete : taken(Key::Kind::escape, 1);
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (second == '[') return decodeControlSequence(bytes, moreMayFollow);
    if (second == 'O') {
        if (bytes.size() == 2) return moreMayFollow ? incomplete : ignoredBytes(2);
        return bytes[2] == 'D' ? taken(Key::Kind::left, 3) : ignoredBytes(3);
    }
    // A control byte after ESC is a key of its own: ESC was the Esc key.
    if (second < 0x20) return taken(Key::Kind::escape, 1);
    // Alt with a key.
    if (second < 0x80) return ignoredBytes(2);
    const DecodedKey character = decodeUtf8(bytes.substr(1), moreMayFollow);
    return character.length == 0 ? incomplete : ignoredBytes(1 + character.length);
}

// ---- Rendering ----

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

// ---- Signals ----

// What a signal handler needs to give the terminal back; set while a Terminal lives.
struct SignalState {
    int inputFd = -1;
    termios savedMode{};
    termios rawMode{};
    volatile sig_atomic_t inRawMode = 0;
    int outputFd = -1;
    volatile sig_atomic_t outputIsTerminal = 0;
    volatile sig_atomic_t lastRow = 1;
};

SignalState signalState;
volatile sig_atomic_t repaintPending = 0;
// A handler that asks for a repaint also writes a byte here, so that a wait
// for a key that began just after the flag was looked at still wakes up.
volatile sig_atomic_t wakeFd = -1;

// Async-signal-safe: no allocation, only write.
std::size_t formatLeaving(char (&buffer)[48], int lastRow) {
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

void writeFully(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written > 0) {
            bytes += written;
            length -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EAGAIN) {
            pollfd ready{fd, POLLOUT, 0};
            ::poll(&ready, 1, 100);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else {
            return;  // the terminal is gone: nothing left to show
        }
    }
}

void askForRepaint() {
    repaintPending = 1;
    if (wakeFd >= 0) {
        const char wake = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakeFd, &wake, 1);
    }
}

// The terminal as the shell had it, the cursor on a fresh row below the screen.
void giveTerminalBack() {
    if (signalState.inRawMode != 0) ::tcsetattr(signalState.inputFd, TCSANOW, &signalState.savedMode);
    if (signalState.outputIsTerminal != 0) {
        char buffer[48];
        const std::size_t length = formatLeaving(buffer, signalState.lastRow);
        writeFully(signalState.outputFd, buffer, length);
    }
}

void setStandardAction(int signalNumber) {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(signalNumber, &standard, nullptr);
}

extern "C" void onEndingSignal(int signalNumber) {
    const int savedErrno = errno;
    giveTerminalBack();
    // Die by the signal itself, so the parent sees how the program ended;
    // it is delivered once this handler returns.
    setStandardAction(signalNumber);
    ::raise(signalNumber);
    errno = savedErrno;
}

extern "C" void onStop(int signalNumber);

void installStopHandler() {
    struct sigaction stop {};
    stop.sa_handler = onStop;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTSTP, &stop, nullptr);
}

// Ctrl-Z: the shell gets its terminal back while the program is stopped; on
// fg the raw mode returns and the screen is repainted.
extern "C" void onStop(int signalNumber) {
    const int savedErrno = errno;
    giveTerminalBack();
    setStandardAction(signalNumber);
    sigset_t stopOnly;
    sigemptyset(&stopOnly);
    sigaddset(&stopOnly, signalNumber);
    ::sigprocmask(SIG_UNBLOCK, &stopOnly, nullptr);
    ::raise(signalNumber);  // stops here, unless the process group is orphaned
    installStopHandler();
    if (signalState.inRawMode != 0) ::tcsetattr(signalState.inputFd, TCSANOW, &signalState.rawMode);
    askForRepaint();
    errno = savedErrno;
}

extern "C" void onResize(int) {
    const int savedErrno = errno;
    askForRepaint();
    errno = savedErrno;
}

struct HandledSignal {
    int number;
    void (*handler)(int);
};

constexpr HandledSignal handledSignals[] = {
    {SIGINT, onEndingSignal},  {SIGTERM, onEndingSignal}, {SIGHUP, onEndingSignal},
    {SIGQUIT, onEndingSignal}, {SIGPIPE, onEndingSignal}, {SIGTSTP, onStop},
    {SIGWINCH, onResize},
};
struct sigaction previousActions[std::size(handledSignals)];

// No echo, no line editing by the driver, bytes as they come; ISIG stays so
// that Ctrl-C still ends the program.
termios rawModeOf(const termios& mode) {
    termios raw = mode;
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
    raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

bool localeIsUtf8() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = current != nullptr ? current : "C";
    bool utf8 = false;
    if (std::setlocale(LC_CTYPE, "") != nullptr) utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    std::setlocale(LC_CTYPE, saved.c_str());
    return utf8;
}

}  // namespace

DecodedKey decodeKey(std::string_view bytes, bool moreMayFollow) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first == '\r' || first == '\n') return taken(Key::Kind::enter, 1);
    if (first == 0x7F || first == 0x08) return taken(Key::Kind::backspace, 1);
    if (first >= 0x20 && first <= 0x7E) return taken(Key::Kind::printable, 1, first);
    if (first >= 0x80) return decodeUtf8(bytes, moreMayFollow);
    if (first != escapeByte) return ignoredBytes(1);

    // ESC ESC ... is Alt with an ESC-led key: the whole run goes with it.
    std::size_t prefix = 0;
    while (prefix + 1 < bytes.size() && static_cast<unsigned char>(bytes[prefix + 1]) == escapeByte) ++prefix;
    if (prefix >= maxSequenceLength) return ignoredBytes(prefix);
    const DecodedKey key = decodeEscape(bytes.substr(prefix), moreMayFollow);
    if (prefix == 0 || key.length == 0) return key;
    return ignoredBytes(prefix + key.length);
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
    char buffer[48];
    const std::size_t length = formatLeaving(buffer, lastRow);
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

// ---- The terminal ----

Terminal::Terminal(int inputFd, int outputFd)
    : inputFd_(inputFd), outputFd_(outputFd), outputIsTerminal_(::isatty(outputFd) == 1) {
    view_.utf8 = localeIsUtf8();
    termios rawMode{};
    if (::isatty(inputFd) == 1 && ::tcgetattr(inputFd, &savedMode_) == 0) {
        rawMode = rawModeOf(savedMode_);
        rawMode_ = ::tcsetattr(inputFd, TCSANOW, &rawMode) == 0;
    }
    if (outputIsTerminal_) takeSize();
    if (!rawMode_ && !outputIsTerminal_) return;

    signalState.inputFd = inputFd_;
    signalState.savedMode = savedMode_;
    signalState.rawMode = rawMode;
    signalState.inRawMode = rawMode_ ? 1 : 0;
    signalState.outputFd = outputFd_;
    signalState.outputIsTerminal = outputIsTerminal_ ? 1 : 0;
    signalState.lastRow = 1;
    repaintPending = 0;
    int wakePipe[2];
    if (outputIsTerminal_ && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeReadFd_ = wakePipe[0];
        wakeWriteFd_ = wakePipe[1];
        wakeFd = wakeWriteFd_;
    }
    // No SA_RESTART: a signal interrupts the wait for a key, which then repaints.
    for (std::size_t i = 0; i < std::size(handledSignals); ++i) {
        struct sigaction action {};
        action.sa_handler = handledSignals[i].handler;
        sigemptyset(&action.sa_mask);
        ::sigaction(handledSignals[i].number, &action, &previousActions[i]);
    }
    handlersInstalled_ = true;
}

Terminal::~Terminal() {
    if (!finished_ && outputIsTerminal_ && view_.cursorShown) writeAll(leavingSequence(lastRow_));
    restore();
}

void Terminal::restore() {
    if (rawMode_) {
        ::tcsetattr(inputFd_, TCSADRAIN, &savedMode_);
        rawMode_ = false;
    }
    if (handlersInstalled_) {
        for (std::size_t i = 0; i < std::size(handledSignals); ++i) {
            ::sigaction(handledSignals[i].number, &previousActions[i], nullptr);
        }
        handlersInstalled_ = false;
        signalState.inRawMode = 0;
        signalState.outputIsTerminal = 0;
        wakeFd = -1;
    }
    for (int* fd : {&wakeReadFd_, &wakeWriteFd_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

void Terminal::takeSize() {
    winsize size{};
    if (::ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        view_.height = size.ws_row;
        view_.width = size.ws_col;
    }
}

void Terminal::writeAll(std::string_view bytes) const { writeFully(outputFd_, bytes.data(), bytes.size()); }

void Terminal::render(const Console& console, std::string tail) {
    if (!outputIsTerminal_) return;
    std::string bytes = renderChanges(console, view_);
    lastRow_ = lastShownRow(console, view_);
    signalState.lastRow = lastRow_;
    bytes += tail;
    if (!bytes.empty()) writeAll(bytes);
}

Terminal::Wait Terminal::readInput(int timeoutMilliseconds) {
    pollfd ready[2] = {{inputFd_, POLLIN, 0}, {wakeReadFd_, POLLIN, 0}};
    const int polled = ::poll(ready, wakeReadFd_ >= 0 ? 2 : 1, timeoutMilliseconds);
    if (polled == 0) return Wait::timeout;
    if (polled < 0) {
        if (errno == EINTR) return Wait::interrupted;
        endOfInput_ = true;
        return Wait::ended;
    }
    if (ready[1].revents != 0) {
        char drained[16];
        while (::read(wakeReadFd_, drained, sizeof drained) > 0) {
        }
        return Wait::interrupted;
    }
    char buffer[256];
    const ssize_t count = ::read(inputFd_, buffer, sizeof buffer);
    if (count > 0) {
        pending_.append(buffer, static_cast<std::size_t>(count));
        return Wait::bytes;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return Wait::interrupted;
    endOfInput_ = true;  // end of input, or a terminal that hung up
    return Wait::ended;
}

Key Terminal::nextKey(const Console& console) {
    render(console);
    for (;;) {
        if (repaintPending != 0) {
            repaintPending = 0;
            takeSize();
            view_.repaintWhole = true;
            render(console);
        }
        if (!pending_.empty()) {
            // CR LF, as a file written elsewhere ends its lines, is one Enter.
            if (afterCarriageReturn_ && pending_[0] == '\n') {
                afterCarriageReturn_ = false;
                pending_.erase(0, 1);
                continue;
            }
            DecodedKey decoded = decodeKey(pending_, !endOfInput_);
            if (decoded.length == 0) {
                if (readInput(escapeWaitMilliseconds) != Wait::timeout) continue;
                decoded = decodeKey(pending_, false);
            }
            afterCarriageReturn_ = pending_[0] == '\r';
            pending_.erase(0, decoded.length);
            return decoded.key;
        }
        if (endOfInput_) {
            afterCarriageReturn_ = false;
            return Key{Key::Kind::enter, 0};
        }
        readInput(-1);
    }
}

void Terminal::finish(const Console& console) {
    if (finished_) return;
    if (outputIsTerminal_) {
        render(console, leavingSequence(lastShownRow(console, view_)));
    } else {
        writeAll(plainScreen(console, view_.utf8));
    }
    finished_ = true;
    restore();
}
