/*
 * Runs a keyboard dialogue on two descriptors: the constructor puts an input terminal in raw mode
 * and has the signal handlers watch it, nextKey paints the screen and waits for a key, and finish
 * leaves the last screen behind and restores the mode. Bytes read gather in pending_ until
 * decodeKey can take a key from them. view_ mirrors what the terminal shows, so a resize or a
 * return from Ctrl-Z marks it for a whole repaint. When the output is no terminal, nothing is
 * painted until finish writes plain text.
 */
#include "platform/Terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstring>

#include "platform/Signals.h"

namespace {

// How long an unfinished sequence waits for its next byte before it is taken as it stands.
constexpr int escapeWaitMilliseconds = 50;

// No echo, no line editing by the driver, bytes as they come; ISIG stays so
// that Ctrl-C still ends the program.
termios rawModeOf(const termios& mode) {
    termios raw = mode;
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
    raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
    // A read returns as soon as one byte is there; the timed waits are left to poll.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

bool localeIsUtf8() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    // Copied, because a later setlocale call may overwrite the string. The user's locale is in
    // force only for the codeset query, then the former one returns.
    const std::string saved = current != nullptr ? current : "C";
    bool utf8 = false;
    if (std::setlocale(LC_CTYPE, "") != nullptr) utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    std::setlocale(LC_CTYPE, saved.c_str());
    return utf8;
}

}  // namespace

Terminal::Terminal(int inputFd, int outputFd)
    : inputFd_(inputFd), outputFd_(outputFd), outputIsTerminal_(::isatty(outputFd) == 1) {
    view_.utf8 = localeIsUtf8();
    termios rawMode{};
    if (::isatty(inputFd) == 1 && ::tcgetattr(inputFd, &savedMode_) == 0) {
        rawMode = rawModeOf(savedMode_);
        rawMode_ = ::tcsetattr(inputFd, TCSANOW, &rawMode) == 0;
    }
    if (outputIsTerminal_) takeSize();
    // With neither side a terminal there is nothing to give back, so no handlers are asked for.
    if (!rawMode_ && !outputIsTerminal_) return;

    int wakePipe[2];
    // The pipe wakes poll even when a signal lands just before the wait begins. It is non-blocking
    // so that a full pipe cannot hold up the handler and draining it ends.
    if (outputIsTerminal_ && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeReadFd_ = wakePipe[0];
        wakeWriteFd_ = wakePipe[1];
    }
    platform::TerminalToRestore restored;
    restored.inputFd = inputFd_;
    restored.savedMode = savedMode_;
    restored.rawMode = rawMode;
    restored.inRawMode = rawMode_;
    restored.outputFd = outputFd_;
    restored.outputIsTerminal = outputIsTerminal_;
    platform::watchTerminal(restored, wakeWriteFd_);
    watched_ = true;
}

Terminal::~Terminal() {
    // Reached without finish, as when an exception unwinds; cursorShown tells that something was
    // painted at all.
    if (!finished_ && outputIsTerminal_ && view_.cursorShown) writeAll(leavingSequence(lastRow_));
    restore();
}

void Terminal::restore() {
    if (rawMode_) {
        ::tcsetattr(inputFd_, TCSADRAIN, &savedMode_);
        rawMode_ = false;
    }
    if (watched_) {
        // Before the pipe is closed, so that no handler writes to a closed or reused descriptor.
        platform::unwatchTerminal();
        watched_ = false;
    }
    for (int* fd : {&wakeReadFd_, &wakeWriteFd_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

void Terminal::takeSize() {
    winsize size{};
    // A terminal that reports 0 rows or columns does not know its size; the former one stays.
    if (::ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        view_.height = size.ws_row;
        view_.width = size.ws_col;
    }
}

void Terminal::writeAll(std::string_view bytes) const { platform::writeFully(outputFd_, bytes.data(), bytes.size()); }

void Terminal::render(const Screen& screen, std::string tail) {
    if (!outputIsTerminal_) return;
    std::string bytes = renderChanges(screen, view_);
    lastRow_ = lastShownRow(screen, view_);
    platform::setLastShownRow(lastRow_);
    // The tail follows the changes in one string, so it acts on the finished screen.
    bytes += tail;
    if (!bytes.empty()) writeAll(bytes);
}

Terminal::Wait Terminal::readInput(int timeoutMilliseconds) {
    pollfd ready[2] = {{inputFd_, POLLIN, 0}, {wakeReadFd_, POLLIN, 0}};
    // Without a pipe only the input is polled, and ready[1].revents keeps its initial 0.
    const int polled = ::poll(ready, wakeReadFd_ >= 0 ? 2 : 1, timeoutMilliseconds);
    if (polled == 0) return Wait::timeout;
    if (polled < 0) {
        if (errno == EINTR) return Wait::interrupted;
        endOfInput_ = true;
        return Wait::ended;
    }
    // Looked at before the input, so a repaint comes first; waiting input stays for the next call.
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

Key Terminal::nextKey(const Screen& screen) {
    render(screen);
    for (;;) {
        // Checked on each turn, before any key is taken: a signal only interrupts the wait, and
        // the repaint happens here.
        if (platform::takeRepaintRequest()) {
            takeSize();
            view_.repaintWhole = true;
            render(screen);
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
                // Only a full quiet wait settles it. ESC followed in time by [D goes round again
                // and becomes the Left arrow; an interruption starts the wait anew.
                if (readInput(escapeWaitMilliseconds) != Wait::timeout) continue;
                decoded = decodeKey(pending_, false);
            }
            // Remembered across calls, since the LF of a CR LF pair may arrive in a later read.
            afterCarriageReturn_ = pending_[0] == '\r';
            pending_.erase(0, decoded.length);
            return decoded.key;
        }
        // Once the input has ended and the pending bytes are used up, every call answers Enter, so
        // the caller never waits for keys that cannot come.
        if (endOfInput_) {
            afterCarriageReturn_ = false;
            return Key{Key::Kind::enter, 0};
        }
        readInput(-1);
    }
}

void Terminal::finish(const Screen& screen) {
    if (finished_) return;
    if (outputIsTerminal_) {
        // The leaving sequence travels with the last changes, putting the prompt below the
        // screen's lowest used row.
        render(screen, leavingSequence(lastShownRow(screen, view_)));
    } else {
        writeAll(plainScreen(screen, view_.utf8));
    }
    finished_ = true;
    restore();
}
