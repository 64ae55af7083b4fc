/*
 * Moves the bytes of an open text file between its callers and the system. When reading, one block
 * is held and nextByte fetches another once position reaches blockLength. When writing, items go
 * out singly or collect in a 64 KB buffer that is emptied when the next item would not fit.
 * Whatever is still gathered leaves only through finish or close, and a replacement takes its name
 * in close alone.
 */
#include "services/TextFileState.h"

#include <cstring>
#include <span>

#include "services/FailureTables.h"

namespace {

constexpr std::size_t gatheredWriteSize = 64 * 1024;
constexpr unsigned char carriageReturn = 13;
constexpr unsigned char lineFeed = 10;

}  // namespace

// The first failure met is the one reported. If the gathered bytes cannot be written, commit is
// skipped, so an incomplete replacement does not take the name.
TextFileClosing TextFileState::close(bool keep) {
    if (!isOpen()) return {};
    TextFileClosing closing;
    if (keep && gatheredLength != 0) {
        if (const platform::FileFailure failure = handOnGathered()) closing = {failure, Location::flushFile};
    }
    // Needed when keep is false: the dropped bytes must not count as still gathered.
    gatheredLength = 0;
    if (replacement) {
        if (keep && !closing.failure) {
            if (const platform::FileFailure failure = replacement->commit()) closing = {failure, Location::replaceFile};
        }
        replacement.reset();  // removes the temporary file unless it took the name
        return closing;
    }
    if (const platform::FileFailure failure = handle.close(); failure && !closing.failure)
        closing = {failure, Location::close};
    return closing;
}

// The file stays open afterwards; a later close finds nothing gathered and has only the commit or
// the handle's closing left to do.
TextFileClosing TextFileState::finish() {
    if (gatheredLength != 0) {
        if (const platform::FileFailure failure = handOnGathered()) return {failure, Location::flushFile};
    }
    if (replacement) {
        if (const platform::FileFailure failure = replacement->flush()) return {failure, Location::replaceFile};
    }
    return {};
}

void TextFileState::write(std::string_view bytes, Location location) {
    if (writes == TextFileWrites::eachItem) {
        if (const platform::FileFailure failure = platform::writeBytes(file(), bytes)) raiseFailure(failure, location);
        return;
    }
    // With 60000 bytes gathered, an item of 6000 would make 66000, over 65536, so the 60000 go out
    // first and the 6000 start a new gathering.
    if (gatheredLength != 0 && gatheredLength + bytes.size() > gatheredWriteSize) {
        if (const platform::FileFailure failure = handOnGathered()) raiseFailure(failure, location);
    }
    // A large run with nothing gathered before it (a drawing's piece) goes to the file as it is.
    if (gatheredLength == 0 && bytes.size() >= gatheredWriteSize / 2) {
        if (const platform::FileFailure failure = platform::writeAllBytes(file(), bytes)) raiseFailure(failure, location);
        return;
    }
    if (!gathered) gathered = std::make_unique_for_overwrite<char[]>(gatheredWriteSize);
    // The copy fits: either the sum was checked above, or nothing is gathered and the item is
    // under 32768 bytes.
    std::memcpy(gathered.get() + gatheredLength, bytes.data(), bytes.size());
    gatheredLength += bytes.size();
}

platform::FileFailure TextFileState::handOnGathered() {
    const std::string_view bytes(gathered.get(), gatheredLength);
    // Reset before the write, so that a close after a failed write does not send the same bytes
    // again.
    gatheredLength = 0;
    return platform::writeAllBytes(file(), bytes);
}

// Call it only when the held block is used up, since it overwrites that block. At the end position
// and blockLength are both 0, so nextByte keeps answering -1.
bool TextFileState::readNextBlock() {
    // Only a read that gives nothing ends the data: a pipe fed slowly gives short blocks.
    if (endOfFile) return false;
    const platform::BlockRead read = platform::readBlock(handle, std::span(block.get(), blockSize));
    if (read.failure) raiseFailure(read.failure, Location::readBlock);
    blockLength = read.count;
    position = 0;
    if (blockLength == 0) endOfFile = true;
    return blockLength != 0;
}

void TextFileState::skipLineFeeds() {
    while (nextByte() == lineFeed) ++position;
}

// For a line of 300 bytes readLine keeps 255 and this passes over the other 45 with the line end.
// An end-of-data mark stops it and is not passed.
void TextFileState::passOverRestOfLine() {
    for (int byte = nextByte(); byte >= 0; byte = nextByte()) {
        ++position;
        if (byte == carriageReturn || byte == lineFeed) {
            skipLineFeeds();
            return;
        }
    }
}
