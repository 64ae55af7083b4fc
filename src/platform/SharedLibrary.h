#pragma once
// A shared library loaded when it is first needed rather than at every start.
#include <string>

namespace platform {

struct LoadedLibrary {
    void* handle = nullptr;  // stays loaded for the rest of the run
    std::string failure;     // the system's words when it could not be loaded
};

LoadedLibrary loadLibrary(const std::string& name);

// The address of a symbol of a loaded library; nullptr when it has none.
void* librarySymbol(void* handle, const char* name);

}  // namespace platform
