#include "platform/Signals.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <iterator>

#include "platform/ScreenRendering.h"

namespace platform {

namespace {

// Everything a handler reads is set before it can run and is plain data.

constexpr int removalSlots = 4;
constexpr std::size_t maxPathBytes = 4096;
char removalPaths[removalSlots][maxPathBytes];
volatile sig_atomic_t removalInUse[removalSlots];

struct WatchedTerminal {
    TerminalToRestore terminal;
    volatile sig_atomic_t watched = 0;
    volatile sig_atomic_t lastRow = 1;
    volatile sig_atomic_t wakeFd = -1;
};
WatchedTerminal watchedTerminal;
volatile sig_atomic_t repaintPending = 0;

// The ending signals: those whose default action ends the process.
int endingSignals[64];
int endingSignalCount = 0;
bool installed = false;

// Faults the processor raises: on return the instruction runs again and
// faults once more, now under the action that was there before.
bool isFault(int signalNumber) {
    return signalNumber == SIGSEGV || signalNumber == SIGBUS || signalNumber == SIGFPE || signalNumber == SIGILL ||
           signalNumber == SIGTRAP || signalNumber == SIGSYS;
}

void removeTemporaryFiles() {
    for (int slot = 0; slot < removalSlots; ++slot)
        if (removalInUse[slot] != 0) ::unlink(removalPaths[slot]);
}

void giveTerminalBack() {
    if (watchedTerminal.watched == 0) return;
    const TerminalToRestore& terminal = watchedTerminal.terminal;
    if (terminal.inRawMode) ::tcsetattr(terminal.inputFd, TCSANOW, &terminal.savedMode);
    if (terminal.outputIsTerminal) {
        char buffer[leavingSequenceSize];
        const std::size_t length = formatLeavingSequence(buffer, watchedTerminal.lastRow);
        writeFully(terminal.outputFd, buffer, length);
    }
}

void askForRepaint() {
    repaintPending = 1;
    if (watchedTerminal.wakeFd >= 0) {
        const char wake = 1;
        [[maybe_unused]] const ssize_t written = ::write(watchedTerminal.wakeFd, &wake, 1);
    }
}

void setStandardAction(int signalNumber) {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(signalNumber, &standard, nullptr);
}

extern "C" void onEndingSignal(int signalNumber, siginfo_t* info, void*) {
    const int savedErrno = errno;
    removeTemporaryFiles();
    giveTerminalBack();
    watchedTerminal.watched = 0;
    setStandardAction(signalNumber);
    // A fault the processor raised comes again on return; any other signal is
    // raised anew, delivered once this handler returns.
    if (!(isFault(signalNumber) && info != nullptr && info->si_code > 0)) ::raise(signalNumber);
    errno = savedErrno;
}

extern "C" void onStop(int signalNumber);

void installHandler(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: the signal interrupts the wait for a key, which then repaints.
    ::sigaction(signalNumber, &action, nullptr);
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
    installHandler(signalNumber, onStop);
    const TerminalToRestore& terminal = watchedTerminal.terminal;
    if (watchedTerminal.watched != 0 && terminal.inRawMode)
        ::tcsetattr(terminal.inputFd, TCSANOW, &terminal.rawMode);
    askForRepaint();
    errno = savedErrno;
}

extern "C" void onResize(int) {
    const int savedErrno = errno;
    askForRepaint();
    errno = savedErrno;
}

void listEndingSignals() {
    const int fixed[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,  SIGFPE,
                         SIGUSR1, SIGSEGV, SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM,
                         SIGPROF, SIGIO,   SIGPWR,    SIGSYS,  SIGSTKFLT};
    for (const int signalNumber : fixed) endingSignals[endingSignalCount++] = signalNumber;
    for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX && endingSignalCount < 64; ++signalNumber)
        endingSignals[endingSignalCount++] = signalNumber;
}

}  // namespace

void installEndingSignalHandlers() {
    if (installed) return;
    installed = true;
    listEndingSignals();
    struct sigaction action {};
    action.sa_sigaction = onEndingSignal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    // The other ending signals wait while one is handled: the cleanup runs once.
    for (int j = 0; j < endingSignalCount; ++j) sigaddset(&action.sa_mask, endingSignals[j]);
    // Held back while the handlers go in, so that none meets a handler it
    // should not have: one call sets each and tells what was there before.
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &action.sa_mask, &before);
    for (int i = 0; i < endingSignalCount; ++i) {
        const int signalNumber = endingSignals[i];
        struct sigaction previous {};
        if (::sigaction(signalNumber, &action, &previous) != 0) continue;
        // Only where the default action was in force: a signal ignored since
        // the start (nohup) stays ignored, and one that a handler of its own
        // owns (a sanitizer's, a fuzzer's timer) keeps its meaning.
        if ((previous.sa_flags & SA_SIGINFO) != 0 || previous.sa_handler != SIG_DFL)
            ::sigaction(signalNumber, &previous, nullptr);
    }
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

int keepForRemoval(const char* path) {
    const std::size_t length = std::strlen(path);
    if (length >= maxPathBytes) return -1;
    for (int slot = 0; slot < removalSlots; ++slot) {
        if (removalInUse[slot] != 0) continue;
        std::memcpy(removalPaths[slot], path, length + 1);
        removalInUse[slot] = 1;
        return slot;
    }
    return -1;
}

void dropFromRemoval(int slot) {
    if (slot >= 0 && slot < removalSlots) removalInUse[slot] = 0;
}

void watchTerminal(const TerminalToRestore& terminal, int wakeFd) {
    installEndingSignalHandlers();
    watchedTerminal.watched = 0;
    watchedTerminal.terminal = terminal;
    watchedTerminal.lastRow = 1;
    watchedTerminal.wakeFd = wakeFd;
    repaintPending = 0;
    watchedTerminal.watched = 1;
    installHandler(SIGTSTP, onStop);
    installHandler(SIGWINCH, onResize);
}

void unwatchTerminal() {
    watchedTerminal.watched = 0;
    watchedTerminal.wakeFd = -1;
    setStandardAction(SIGTSTP);
    setStandardAction(SIGWINCH);
}

void setLastShownRow(int row) { watchedTerminal.lastRow = row; }

bool takeRepaintRequest() {
    if (repaintPending == 0) return false;
    repaintPending = 0;
    return true;
}

void writeFully(int fd, const char* bytes, unsigned long length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written > 0) {
            bytes += written;
            length -= static_cast<unsigned long>(written);
        } else if (written < 0 && errno == EAGAIN) {
            pollfd ready{fd, POLLOUT, 0};
            ::poll(&ready, 1, 100);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else {
            return;  // the other end is gone: nothing left to show
        }
    }
}

}  // namespace platform
