#pragma once
// The console on a POSIX terminal: keys decoded from raw input, the screen
// model rendered on the terminal's top-left 80x25 cells, and the terminal
// mode restored on every way out.
#include <termios.h>

#include <string>
#include <string_view>

#include "platform/KeyDecoding.h"
#include "platform/ScreenRendering.h"
#include "platform/Screen.h"

// While it lives, a signal that ends the program gives the terminal back
// first; Ctrl-Z gives it back until fg, which repaints; a resize repaints the
// whole screen.
class Terminal {
public:
    // Raw mode when input is a terminal; escape sequences only when output is one.
    Terminal(int inputFd, int outputFd);
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Renders what changed in one write, then waits for one key. The end of
    // input reads as Enter, every time.
    Key nextKey(const Screen& screen);

    // Renders the last changes and leaves the terminal to the shell (or writes
    // the final screen as plain text when output is not a terminal).
    void finish(const Screen& screen);

private:
    enum class Wait { bytes, timeout, interrupted, ended };

    Wait readInput(int timeoutMilliseconds);
    void render(const Screen& screen, std::string tail = {});
    void writeAll(std::string_view bytes) const;
    void takeSize();
    void restore();

    int inputFd_;
    int outputFd_;
    bool outputIsTerminal_;
    bool rawMode_ = false;
    bool watched_ = false;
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
