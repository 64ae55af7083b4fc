#include "platform/Signals.h"

namespace platform {

void installEndingSignalHandlers() {}

}  // namespace platform
