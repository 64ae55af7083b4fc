/*
 * Reads the link /proc/self/exe and cuts the path at its last slash: /opt/app/tool gives /opt/app.
 */
#include "platform/ProgramFolder.h"

#include <unistd.h>

#include <vector>

namespace platform {

std::string programFolder() {
    std::vector<char> path(4096);
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path without an error, so a full buffer counts as failure.
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
    const std::string program(path.data(), static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

}  // namespace platform
