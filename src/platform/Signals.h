#pragma once
// The signals that end the program. Whatever ends it (Ctrl-C, SIGTERM, a
// closed terminal, a crash), the terminal is given back and no temporary file
// is left behind; then the program ends by that same signal.

namespace platform {

// Installs the handlers once; later calls do nothing. A file too large for
// the system's limit (SIGXFSZ) does not end the program: the write fails.
void installEndingSignalHandlers();

}  // namespace platform
