#pragma once
// The console on a POSIX terminal: keys decoded from raw input, the screen
// model rendered as ECMA-48 sequences on the terminal's top-left 80x25 cells,
// and the terminal mode restored on every way out.
#include <termios.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/Console.h"

// ---- Keys ----

struct DecodedKey {
    Key key;
    std::size_t length = 0;  // bytes taken; 0: the bytes begin a key still incomplete
};

// Decodes the key at the start of bytes (not empty). While moreMayFollow, an
// incomplete sequence gives length 0; otherwise it is taken as it stands
// (a lone ESC is then the Esc key).
DecodedKey decodeKey(std::string_view bytes, bool moreMayFollow);

// ---- Rendering ----

// A code page 437 byte as the terminal shows it: its UTF-8 glyph, or in
// another locale printable ASCII as itself and '?' for the rest.
std::string glyph(unsigned char byte, bool utf8);

// What the terminal shows, as far as the renderer knows.
struct TerminalView {
    // The console takes the screen as it finds it: the view starts as blank
    // 7 on 0, so only cells that differ from that are painted.
    std::array<std::array<ScreenCell, Console::columns>, Console::rows> cells{};
    bool repaintWhole = false;
    int height = Console::rows;
    int width = Console::columns;
    bool utf8 = false;
    bool cursorShown = false;
    std::uint64_t beepsSounded = 0;
    int cursorRow = 0;  // the terminal's cursor; 0 when not known
    int cursorColumn = 0;
    std::optional<ScreenCell> attributes;  // colours in force; byte unused
};

// The bytes that bring the terminal from the view to the console's screen and
// cursor, sounding new beeps; the view is updated to match.
std::string renderChanges(const Console& console, TerminalView& view);

// The lowest terminal row holding a character of the model, the cursor included.
int lastShownRow(const Console& console, const TerminalView& view);

// Attributes reset, cursor visible, and the cursor on a fresh row below lastRow.
std::string leavingSequence(int lastRow);

// The screen as plain text: rows without trailing blanks, trailing empty rows dropped.
std::string plainScreen(const Console& console, bool utf8);

// ---- The terminal ----

// While it lives, Ctrl-C, SIGTERM and SIGHUP give the terminal back and end
// the program by that signal; Ctrl-Z gives it back until fg, which repaints;
// a resize repaints the whole screen.
class Terminal {
public:
    // Raw mode when input is a terminal; escape sequences only when output is one.
    Terminal(int inputFd, int outputFd);
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Renders what changed in one write, then waits for one key. The end of
    // input reads as Enter, every time.
    Key nextKey(const Console& console);

    // Renders the last changes and leaves the terminal to the shell (or writes
    // the final screen as plain text when output is not a terminal).
    void finish(const Console& console);

private:
    enum class Wait { bytes, timeout, interrupted, ended };

    Wait readInput(int timeoutMilliseconds);
    void render(const Console& console, std::string tail = {});
    void writeAll(std::string_view bytes) const;
    void takeSize();
    void restore();

    int inputFd_;
    int outputFd_;
    bool outputIsTerminal_;
    bool rawMode_ = false;
    bool handlersInstalled_ = false;
    bool finished_ = false;
    int wakeReadFd_ = -1;  // woken when a signal asks for a repaint
    int wakeWriteFd_ = -1;
    termios savedMode_{};
    TerminalView view_;
    int lastRow_ = 1;  // where the screen's content ends, for leaving
    std::string pending_;
    bool endOfInput_ = false;
    bool afterCarriageReturn_ = false;
};
