#pragma once
// The signals that end the program. Whatever ends it (Ctrl-C, SIGTERM, a
// closed terminal, a crash), the temporary files it was writing are removed
// and the terminal is given back; then the program ends by that same signal.
// A signal that was ignored when the program started stays ignored, and one
// that already has a handler (a sanitizer's, say) keeps it.
#include <termios.h>

namespace platform {

// Installs the handlers once; later calls do nothing. A file too large for
// the system's limit (SIGXFSZ) does not end the program: the write fails.
void installEndingSignalHandlers();

// A temporary file to remove should a signal end the program: a slot to
// drop it by once it is renamed or removed. At most a few at a time.
int keepForRemoval(const char* path);
void dropFromRemoval(int slot);

// The terminal a handler gives back: the mode it had before the program,
// and, when output goes to it, the row below which the shell's prompt starts.
struct TerminalToRestore {
    int inputFd = -1;
    termios savedMode{};
    termios rawMode{};
    bool inRawMode = false;
    int outputFd = -1;
    bool outputIsTerminal = false;
};

// While a terminal is watched, Ctrl-Z gives it back until fg, which takes raw
// mode again and asks for a repaint; a resize asks for a repaint. A request
// also writes a byte to wakeFd (when not -1), so that a wait for a key wakes.
void watchTerminal(const TerminalToRestore& terminal, int wakeFd);
void unwatchTerminal();
void setLastShownRow(int row);

// Whether a repaint was asked for since the last call.
bool takeRepaintRequest();

// Writes all bytes, waiting while the descriptor is full; gives up when the
// other end is gone. Safe in a signal handler.
void writeFully(int fd, const char* bytes, unsigned long length);

}  // namespace platform
