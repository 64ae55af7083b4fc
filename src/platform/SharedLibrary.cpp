/*
 * Opens a library through the dynamic loader and looks up its symbols, telling a failed load as
 * text.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace platform {

LoadedLibrary loadLibrary(const std::string& name) {
    void* const handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle) return {handle, {}};
    // Asked once, because dlerror clears its message when read.
    const char* const words = ::dlerror();
    return {nullptr, words ? words : "cannot be loaded"};
}

void* librarySymbol(void* handle, const char* name) { return ::dlsym(handle, name); }

}  // namespace platform
