// Reading a text file: lines with their line ends, the data's end, raw bytes.
#include <algorithm>
#include <array>

#include "services/FailureTables.h"
#include "services/TextFile.h"
#include "services/TextFileState.h"

namespace {

constexpr unsigned char carriageReturn = 13;
constexpr unsigned char lineFeed = 10;

// A line end or the end-of-data mark: where a run of a line's bytes stops.
constexpr std::array<bool, 256> endsRun = [] {
    std::array<bool, 256> ends{};
    ends[carriageReturn] = ends[lineFeed] = ends[TextFile::endOfDataMark] = true;
    return ends;
}();

const unsigned char* runEnd(const unsigned char* from, const unsigned char* last) {
    while (from != last && !endsRun[*from]) ++from;
    return from;
}

}  // namespace

std::string_view TextFile::readLine() {
    TextFileState& s = *state_;
    s.requireMode(Mode::reading, Location::readLineMode);
    if (s.nextByte() < 0) raiseError(errorNumber::inputPastEnd, Location::readLine);
    // Nearly every line ends inside the block it starts in, well short of the
    // longest line: it is seen where it lies.
    {
        const unsigned char* const begin = s.block.get() + s.position;
        const std::size_t room = std::min(s.blockLength - s.position, maxLineLength);
        const unsigned char* const end = runEnd(begin, begin + room);
        if (end != begin + room && *end != endOfDataMark) {
            const std::string_view line(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin));
            s.position += line.size() + 1;
            while (s.position < s.blockLength && s.block[s.position] == lineFeed) ++s.position;
            if (s.position < s.blockLength) return line;
            // The line feeds may go on in the next block, which is read over this line.
            s.gatheredLine.assign(line);
            s.skipLineFeeds();
            return s.gatheredLine;
        }
    }
    // Any other line is gathered, a run of the block at a time up to the next
    // line end or end-of-data mark; nextByte reads the next block when one is used up.
    std::string& line = s.gatheredLine;
    line.clear();
    while (s.nextByte() >= 0) {
        const unsigned char* const begin = s.block.get() + s.position;
        const std::size_t room = std::min(s.blockLength - s.position, maxLineLength - line.size());
        const unsigned char* const end = runEnd(begin, begin + room);
        line.append(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin));
        s.position += static_cast<std::size_t>(end - begin);
        if (line.size() == maxLineLength) {
            // What a longer physical line holds beyond its first 255 bytes is
            // no line of its own: read as one, a note could become a cell.
            s.passOverRestOfLine();
            return line;
        }
        if (s.position == s.blockLength || *end == endOfDataMark) continue;
        // A carriage return or a line feed ends the line; the line feeds right after are part of that end.
        ++s.position;
        s.skipLineFeeds();
        return line;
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
        std::copy_n(s.block.get() + s.position, count, into.begin());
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
