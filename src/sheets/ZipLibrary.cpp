/*
 * Fills a table of function pointers from the libzip shared library on first use and hands out the
 * same table afterwards. Callers reach libzip through zipLibrary(), so a failure to load appears
 * there as an error raised to the caller.
 */
#include "sheets/ZipLibrary.h"

#include <optional>
#include <string>

#include "platform/SharedLibrary.h"
#include "services/RunTimeError.h"

namespace {

const std::string libraryName = CELLS2DXF_LIBZIP_SONAME;

// Looks up one symbol and gives it the type of the field it fills. The cast checks nothing, so the
// name and the field in each call must belong to the same libzip function.
template <class Function>
void take(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(platform::librarySymbol(handle, name));
    if (!function) raiseError(errorNumber::systemFailure, Location::zipLibrary, libraryName + " has no " + name);
}

ZipLibrary loaded() {
    const platform::LoadedLibrary library = platform::loadLibrary(libraryName);
    if (!library.handle) raiseError(errorNumber::systemFailure, Location::zipLibrary, library.failure);
    ZipLibrary zip{};
    take(library.handle, "zip_error_init", zip.errorInit);
    take(library.handle, "zip_error_fini", zip.errorFini);
    take(library.handle, "zip_error_code_zip", zip.errorCodeZip);
    take(library.handle, "zip_error_strerror", zip.errorStrerror);
    take(library.handle, "zip_source_buffer_create", zip.sourceBufferCreate);
    take(library.handle, "zip_source_free", zip.sourceFree);
    take(library.handle, "zip_open_from_source", zip.openFromSource);
    take(library.handle, "zip_discard", zip.discard);
    take(library.handle, "zip_name_locate", zip.nameLocate);
    take(library.handle, "zip_stat_init", zip.statInit);
    take(library.handle, "zip_stat_index", zip.statIndex);
    take(library.handle, "zip_fopen_index", zip.fopenIndex);
    take(library.handle, "zip_fread", zip.fread);
    take(library.handle, "zip_fclose", zip.fclose);
    take(library.handle, "zip_strerror", zip.strerror);
    take(library.handle, "zip_file_strerror", zip.fileStrerror);
    return zip;
}

}  // namespace

const ZipLibrary& zipLibrary() {
    static std::optional<ZipLibrary> library;
    // If loaded() raises an error, the optional stays empty and the next call tries again; a
    // partly filled table is never kept.
    if (!library) library = loaded();
    return *library;
}
