#pragma once
// The functions of libzip the workbook packages use, taken from the library
// when a workbook is first read: libzip brings a cryptography library with it
// that a listing never needs, and every run would map it at its start.
#include <zip.h>

struct ZipLibrary {
    decltype(&::zip_error_init) errorInit;
    decltype(&::zip_error_fini) errorFini;
    decltype(&::zip_error_code_zip) errorCodeZip;
    decltype(&::zip_error_strerror) errorStrerror;
    decltype(&::zip_source_buffer_create) sourceBufferCreate;
    decltype(&::zip_source_free) sourceFree;
    decltype(&::zip_open_from_source) openFromSource;
    decltype(&::zip_discard) discard;
    decltype(&::zip_name_locate) nameLocate;
    decltype(&::zip_stat_init) statInit;
    decltype(&::zip_stat_index) statIndex;
    decltype(&::zip_fopen_index) fopenIndex;
    decltype(&::zip_fread) fread;
    decltype(&::zip_fclose) fclose;
    decltype(&::zip_strerror) strerror;
    decltype(&::zip_file_strerror) fileStrerror;
};

// Loads libzip on the first call; a library that cannot be loaded, or lacks
// a function, is error 51 with the system's words.
const ZipLibrary& zipLibrary();
