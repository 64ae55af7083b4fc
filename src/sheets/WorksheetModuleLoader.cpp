/*
 * Turns a list of candidate paths into the worksheet module's entry function. The paths come from
 * the program's folder and from the folder set at build time; they are tried in order, and the
 * first that is a regular file decides the outcome. A place without the file is only noted for the
 * final message, while a file that fails to load or lacks the entry raises an error at once, with
 * no later place tried. worksheetModule() joins both steps and keeps the entry for the calls that
 * follow.
 */
#include "sheets/WorksheetModuleLoader.h"

#include <filesystem>
#include <optional>

#include "platform/ProgramFolder.h"
#include "platform/SharedLibrary.h"
#include "services/RunTimeError.h"

// The library folder of the install, from the program's folder's parent (an
// install moved or made with another prefix) and as the build was told it.
#ifndef CELLS2DXF_MODULE_RELATIVE_DIR
#define CELLS2DXF_MODULE_RELATIVE_DIR "lib/cells2dxf"
#endif
#ifndef CELLS2DXF_MODULE_DIR
#define CELLS2DXF_MODULE_DIR "/usr/local/lib/cells2dxf"
#endif

std::vector<std::string> worksheetModulePlaces() {
    std::vector<std::string> places;
    const std::string folder = platform::programFolder();
    // With an empty folder the first path would become one at the root of the file system, so both
    // paths that depend on it are left out.
    if (!folder.empty()) {
        places.push_back(folder + "/" + worksheetModuleName);
        places.push_back(folder + "/../" CELLS2DXF_MODULE_RELATIVE_DIR "/" + worksheetModuleName);
    }
    places.push_back(std::string(CELLS2DXF_MODULE_DIR) + "/" + worksheetModuleName);
    return places;
}

WorksheetModuleEntry loadWorksheetModule(const std::vector<std::string>& places) {
    std::string looked;
    for (const std::string& place : places) {
        // The error_code overload does not throw, so a place that cannot be examined counts as one
        // without the module.
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(place, ignored)) {
            looked += (looked.empty() ? "" : ", ") + place;
            continue;
        }
        const platform::LoadedLibrary module = platform::loadLibrary(place);
        // The module is there; what fails to load is what it needs, libwps and librevenge.
        if (!module.handle)
            raiseError(errorNumber::systemFailure, Location::worksheetLibrary,
                       std::string("reading a worksheet needs libwps: install the package ") + libwpsPackage + " (" +
                           module.failure + ")");
        const auto entry =
            reinterpret_cast<WorksheetModuleEntry>(platform::librarySymbol(module.handle, CELLS2DXF_WORKSHEET_ENTRY));
        if (!entry)
            raiseError(errorNumber::systemFailure, Location::worksheetLibrary,
                       place + " is not this program's worksheet module: it has no " CELLS2DXF_WORKSHEET_ENTRY);
        return entry;
    }
    raiseError(errorNumber::systemFailure, Location::worksheetLibrary,
               std::string("reading a worksheet needs the module ") + worksheetModuleName +
                   " (built with libwps, package " + libwpsPackage + "), which is in none of " + looked);
}

WorksheetModuleEntry worksheetModule() {
    static std::optional<WorksheetModuleEntry> entry;
    // The optional is filled only once a load has succeeded, so a later call after a failed one
    // searches again.
    if (!entry) entry = loadWorksheetModule(worksheetModulePlaces());
    return *entry;
}
