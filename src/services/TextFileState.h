#pragma once
// What an open text file holds, and the steps on its bytes that the reading
// and the writing of a TextFile share.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/ReplacementFile.h"
#include "services/RunTimeError.h"
#include "services/TextFileModes.h"

// What closing a file met, and where.
struct TextFileClosing {
    platform::FileFailure failure;
    Location location = Location::close;
};

struct TextFileState {
    TextFileMode mode = TextFileMode::reading;
    TextFileWrites writes = TextFileWrites::eachItem;
    platform::FileHandle handle;                           // read, or written in place
    std::optional<platform::ReplacementFile> replacement;  // a file replacing its name once whole
    std::unique_ptr<char[]> gathered;                      // buffered bytes not yet handed on
    std::size_t gatheredLength = 0;
    std::unique_ptr<unsigned char[]> block;  // as large as one read takes: blockSize
    std::size_t blockSize = 0;
    std::size_t blockLength = 0;
    std::size_t position = 0;
    bool endOfFile = false;  // a read gave no byte
    std::string gatheredLine;  // a line read across blocks, or cut at its longest

    const platform::FileHandle& file() const { return replacement ? replacement->handle() : handle; }
    bool isOpen() const { return file().isOpen(); }

    // Closes the file. Kept: the gathered bytes are written and a replacement
    // takes its name; otherwise it is dropped.
    TextFileClosing close(bool keep);
    // The gathered bytes written and a replacement flushed to the disk; the
    // name is taken at close.
    TextFileClosing finish();
    void requireMode(TextFileMode wanted, Location location) const {
        if (!isOpen() || mode != wanted) raiseError(errorNumber::badFileMode, location);
    }
    void write(std::string_view bytes, Location location);
    platform::FileFailure handOnGathered();
    // The next byte of the data, not taken; -1 when the data are exhausted.
    int nextByte() {
        if (position == blockLength && !readNextBlock()) return -1;
        const unsigned char byte = block[position];
        return byte == textFileLimits::endOfDataMark ? -1 : byte;
    }
    void skipLineFeeds();
    void passOverRestOfLine();
    // The next block, when the one held is used up; false at the file's end.
    bool readNextBlock();
};
