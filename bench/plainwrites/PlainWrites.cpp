// The floor a conversion is set beside: the bytes of a drawing the program
// wrote, written again by a program with nothing else to do, replacing the file
// of its name the same safe way (a temporary file beside it, fsync, rename).
//
//   cells2dxf_plainwrites items REFERENCE DRAWING
//       one write per item, as the form writes: each line of REFERENCE is its
//       value in one write (none for an empty value), then its CR LF in another
//   cells2dxf_plainwrites whole REFERENCE DRAWING
//       the whole drawing in one write
//
// Plain POSIX calls and no C++ library, so that starting it costs what starting
// any small program costs. It says nothing and ends with status 0, or with 1 and
// a line on standard error.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "cells2dxf_plainwrites: %s: %s\n", what, std::strerror(errno));
    std::exit(1);
}

void writeWhole(int file, const char* bytes, std::size_t length) {
    const ssize_t written = ::write(file, bytes, length);
    if (written != static_cast<ssize_t>(length)) fail("write");
}

// Streams the reference through a small buffer, so the floor holds little memory.
void writeItems(int reference, int file) {
    static char buffer[64 * 1024];
    std::size_t held = 0;
    for (;;) {
        const ssize_t got = ::read(reference, buffer + held, sizeof buffer - held);
        if (got < 0) fail("read");
        held += static_cast<std::size_t>(got);
        std::size_t at = 0;
        for (;;) {
            const void* end = std::memchr(buffer + at, '\n', held - at);
            if (end == nullptr) break;
            const std::size_t lineFeed = static_cast<std::size_t>(static_cast<const char*>(end) - buffer);
            if (lineFeed == at || buffer[lineFeed - 1] != '\r') {
                errno = EINVAL;
                fail("a reference line without CR LF");
            }
            if (lineFeed - 1 > at) writeWhole(file, buffer + at, lineFeed - 1 - at);
            writeWhole(file, "\r\n", 2);
            at = lineFeed + 1;
        }
        std::memmove(buffer, buffer + at, held - at);
        held -= at;
        if (got == 0) break;
        if (held == sizeof buffer) {
            errno = EINVAL;
            fail("a reference line longer than the buffer");
        }
    }
    if (held != 0) {
        errno = EINVAL;
        fail("the reference ends inside a line");
    }
}

void writeAtOnce(int reference, int file) {
    struct stat status {};
    if (::fstat(reference, &status) != 0) fail("fstat");
    const auto length = static_cast<std::size_t>(status.st_size);
    char* bytes = static_cast<char*>(std::malloc(length + 1));
    if (bytes == nullptr) fail("malloc");
    std::size_t held = 0;
    for (ssize_t got; (got = ::read(reference, bytes + held, length + 1 - held)) > 0;) held += static_cast<std::size_t>(got);
    if (held != length) fail("read");
    writeWhole(file, bytes, length);
    std::free(bytes);
}

}  // namespace

int main(int argc, char** argv) {
    const bool items = argc == 4 && std::strcmp(argv[1], "items") == 0;
    if (argc != 4 || (!items && std::strcmp(argv[1], "whole") != 0)) {
        std::fprintf(stderr, "usage: cells2dxf_plainwrites items|whole REFERENCE DRAWING\n");
        return 2;
    }
    const char* drawing = argv[3];
    const int reference = ::open(argv[2], O_RDONLY | O_CLOEXEC);
    if (reference < 0) fail(argv[2]);

    // The temporary file goes in the drawing's folder, so the rename stays on one file system.
    char temporary[4096];
    const char* slash = std::strrchr(drawing, '/');
    const int folderLength = slash == nullptr ? 0 : static_cast<int>(slash - drawing + 1);
    if (std::snprintf(temporary, sizeof temporary, "%.*s.plainwrites-XXXXXX", folderLength, drawing) >=
        static_cast<int>(sizeof temporary)) {
        errno = ENAMETOOLONG;
        fail(drawing);
    }
    const int file = ::mkostemp(temporary, O_CLOEXEC);
    if (file < 0) fail(temporary);

    if (items)
        writeItems(reference, file);
    else
        writeAtOnce(reference, file);
    ::close(reference);
    if (::fsync(file) != 0) fail("fsync");
    if (::close(file) != 0) fail("close");
    if (::rename(temporary, drawing) != 0) fail("rename");
    return 0;
}
