// Reading a text file: lines with their line ends, the data's end, raw bytes.
#include <algorithm>

#include "services/FailureTables.h"
#include "services/TextFile.h"
#include "services/TextFileState.h"

namespace {

constexpr unsigned char carriageReturn = 13;
constexpr unsigned char lineFeed = 10;

}  // namespace

std::string TextFile::readLine() {
    TextFileState& s = *state_;
    s.requireMode(Mode::reading, Location::readLineMode);
    if (s.nextByte() < 0) raiseError(errorNumber::inputPastEnd, Location::readLine);
    std::string line;
    for (int byte = s.nextByte(); byte >= 0; byte = s.nextByte()) {
        ++s.position;
        // A carriage return or a line feed ends the line; the line feeds right after are part of that end.
        if (byte == carriageReturn || byte == lineFeed) {
            s.skipLineFeeds();
            return line;
        }
        line.push_back(static_cast<char>(byte));
        if (line.size() == maxLineLength) {
            // What a longer physical line holds beyond its first 255 bytes is
            // no line of its own: read as one, a note could become a cell.
            s.passOverRestOfLine();
            return line;
        }
    }
    return line;
}

bool TextFile::atEnd() {
    state_->requireMode(Mode::reading, Location::atEnd);
    return state_->nextByte() < 0;
}

std::size_t TextFile::readRaw(std::span<char> into) {
    TextFileState& s = *state_;
    s.requireMode(Mode::reading, Location::readRawMode);
    if (into.empty()) return 0;
    if (s.position < s.blockLength) {
        const std::size_t count = std::min(into.size(), s.blockLength - s.position);
        std::copy_n(s.block.begin() + static_cast<std::ptrdiff_t>(s.position), count, into.begin());
        s.position += count;
        return count;
    }
    if (s.endOfFile) return 0;
    const platform::BlockRead read = platform::readBlock(
        s.handle, std::span<unsigned char>(reinterpret_cast<unsigned char*>(into.data()), into.size()));
    if (read.failure) raiseFailure(read.failure, Location::readBlock);
    if (read.count == 0) s.endOfFile = true;
    return read.count;
}
