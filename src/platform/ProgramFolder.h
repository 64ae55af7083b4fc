#pragma once
// Where the running program's file is, for the modules installed beside it.
#include <string>

namespace platform {

// The folder of the running program, without a trailing slash; empty when the
// system does not tell.
std::string programFolder();

}  // namespace platform
