#include "services/TextFile.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/FileSystem.h"
#include "services/FailureTables.h"
#include "services/RunTimeError.h"
#include "services/TextStore.h"

namespace {

constexpr std::size_t maxOwnNameLength = 255;  // of each part between slashes
constexpr std::size_t maxPathLength = 4095;
constexpr std::size_t writeBufferSize = 1;
constexpr unsigned char carriageReturn = 13;
constexpr unsigned char lineFeed = 10;

// Every open file, in the order of opening.
std::vector<TextFile*>& openFiles() {
    static std::vector<TextFile*> files;
    return files;
}

std::size_t bufferSize(TextFile::Mode mode) {
    return mode == TextFile::Mode::reading ? TextFile::inputBlockSize : writeBufferSize;
}

[[noreturn]] void raiseFailure(const platform::FileFailure& failure, Location location) {
    raiseError(errorNumberOf(failure), location);
}

std::string preparedName(std::string_view name, Location location) {
    requireUsableFileName(name, location);
    return std::string(name);
}

char capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string capitals(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), capital);
    return result;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return capital(x) == capital(y);
           });
}

bool notFound(const platform::FileFailure& failure) {
    return failure.kind == platform::FileFailure::Kind::systemFailure &&
           failure.code == platform::systemFailureCode::fileNotFound;
}

// The folders of a name are used as typed; its own name (after the last '/')
// is matched regardless of the case of a to z: the exact spelling, else the
// capitals, else the first other case variant in byte order. Gives "not found"
// when no spelling exists.
template <class Open>
platform::OpenedFile openMatching(const std::string& folder, const std::string& ownName, Open open) {
    platform::OpenedFile opened = open(folder + ownName);
    if (!notFound(opened.failure) || ownName.empty()) return opened;
    const std::string upper = capitals(ownName);
    if (upper != ownName) {
        opened = open(folder + upper);
        if (!notFound(opened.failure)) return opened;
    }
    platform::FolderListing listing = platform::listFolder(folder);
    if (listing.failure) return {platform::FileHandle(), listing.failure};
    std::sort(listing.names.begin(), listing.names.end());
    for (const std::string& name : listing.names) {
        if (name == ownName || name == upper || !sameIgnoringCase(name, ownName)) continue;
        opened = open(folder + name);
        if (!notFound(opened.failure)) return opened;
    }
    return opened;
}

struct SplitName {
    std::string folder;  // up to and with the last '/', or empty
    std::string ownName;
};

SplitName splitName(const std::string& name) {
    const auto slash = name.rfind('/');
    if (slash == std::string::npos) return {"", name};
    return {name.substr(0, slash + 1), name.substr(slash + 1)};
}

}  // namespace

struct TextFile::State {
    Mode mode;
    platform::FileHandle handle;
    std::array<unsigned char, inputBlockSize> block{};
    std::size_t blockLength = inputBlockSize;  // as if a full block came before the first
    std::size_t position = inputBlockSize;

    // Closes the file and gives its room back; tells how the close went.
    platform::FileFailure closeQuietly(TextFile* file);
    void requireMode(Mode wanted, Location location) const;
    void write(std::string_view bytes, Location location);
    int nextByte();  // the next byte of the data, not taken; -1 when the data are exhausted
    void skipLineFeeds();
};

platform::FileFailure TextFile::State::closeQuietly(TextFile* file) {
    if (!handle.isOpen()) return {};
    auto& files = openFiles();
    files.erase(std::remove(files.begin(), files.end(), file), files.end());
    textStore().releaseFile(bufferSize(mode));
    return handle.close();
}

void TextFile::State::requireMode(Mode wanted, Location location) const {
    if (!handle.isOpen() || mode != wanted) raiseError(errorNumber::badFileMode, location);
}

void TextFile::State::write(std::string_view bytes, Location location) {
    if (const platform::FileFailure failure = platform::writeBytes(handle, bytes)) raiseFailure(failure, location);
}

int TextFile::State::nextByte() {
    if (position == blockLength) {
        // Only a full block can have more data behind it.
        if (blockLength < inputBlockSize) return -1;
        const platform::BlockRead read = platform::readBlock(handle, block);
        if (read.failure) raiseFailure(read.failure, Location::readBlock);
        blockLength = read.count;
        position = 0;
        if (blockLength == 0) return -1;
    }
    const unsigned char byte = block[position];
    return byte == endOfDataMark ? -1 : byte;
}

void TextFile::State::skipLineFeeds() {
    while (nextByte() == lineFeed) ++position;
}

TextFile::TextFile(std::unique_ptr<State> state) : state_(std::move(state)) { openFiles().push_back(this); }

TextFile::~TextFile() { state_->closeQuietly(this); }

std::unique_ptr<TextFile> TextFile::openForReading(std::string_view name) {
    const std::string path = preparedName(name, Location::readingFileName);
    const SplitName split = splitName(path);
    textStore().chargeFile(inputBlockSize, Location::storeFileBuffer);
    platform::OpenedFile opened = openMatching(split.folder, split.ownName, platform::openExisting);
    if (opened.failure) {
        textStore().releaseFile(inputBlockSize);
        raiseFailure(opened.failure, Location::openForReading);
    }
    auto state = std::make_unique<State>();
    state->mode = Mode::reading;
    state->handle = std::move(opened.handle);
    std::unique_ptr<TextFile> file(new TextFile(std::move(state)));
    file->state_->nextByte();  // the first block is read at once
    return file;
}

std::unique_ptr<TextFile> TextFile::openStandardInput() {
    textStore().chargeFile(inputBlockSize, Location::storeFileBuffer);
    platform::OpenedFile opened = platform::duplicateStandardInput();
    if (opened.failure) {
        textStore().releaseFile(inputBlockSize);
        raiseFailure(opened.failure, Location::openForReading);
    }
    auto state = std::make_unique<State>();
    state->mode = Mode::reading;
    state->handle = std::move(opened.handle);
    std::unique_ptr<TextFile> file(new TextFile(std::move(state)));
    file->state_->nextByte();
    return file;
}

std::unique_ptr<TextFile> TextFile::openForWriting(std::string_view name, Writes) {
    const std::string path = preparedName(name, Location::writingFileName);
    const SplitName split = splitName(path);
    textStore().chargeFile(writeBufferSize, Location::storeWritingBuffer);
    platform::OpenedFile opened = openMatching(split.folder, split.ownName, platform::emptyExisting);
    if (notFound(opened.failure)) opened = platform::createOrEmpty(split.folder + capitals(split.ownName));
    if (opened.failure) {
        textStore().releaseFile(writeBufferSize);
        raiseFailure(opened.failure, Location::openForWriting);
    }
    auto state = std::make_unique<State>();
    state->mode = Mode::writing;
    state->handle = std::move(opened.handle);
    return std::unique_ptr<TextFile>(new TextFile(std::move(state)));
}

std::unique_ptr<TextFile> TextFile::openStandardOutput() {
    textStore().chargeFile(writeBufferSize, Location::storeWritingBuffer);
    platform::OpenedFile opened = platform::duplicateStandardOutput();
    if (opened.failure) {
        textStore().releaseFile(writeBufferSize);
        raiseFailure(opened.failure, Location::openForWriting);
    }
    auto state = std::make_unique<State>();
    state->mode = Mode::writing;
    state->handle = std::move(opened.handle);
    return std::unique_ptr<TextFile>(new TextFile(std::move(state)));
}

void TextFile::writeNumber(Extended value) {
    state_->requireMode(Mode::writing, Location::writeNumberMode);
    state_->write(formatNumber(value), Location::writeNumber);
}

void TextFile::writeText(std::string_view text) {
    state_->requireMode(Mode::writing, Location::writeTextMode);
    state_->write(text, Location::writeText);
}

void TextFile::endLine() {
    state_->requireMode(Mode::writing, Location::endLineMode);
    state_->write("\r\n", Location::endLine);
}

std::string TextFile::readLine() {
    State& s = *state_;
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
            // A line end right after a full line belongs to it; anything else starts the next read.
            const int next = s.nextByte();
            if (next == carriageReturn || next == lineFeed) {
                ++s.position;
                s.skipLineFeeds();
            }
            return line;
        }
    }
    return line;
}

std::size_t TextFile::readRaw(std::span<char> into) {
    State& s = *state_;
    s.requireMode(Mode::reading, Location::readRawMode);
    if (into.empty()) return 0;
    if (s.position < s.blockLength) {
        const std::size_t count = std::min(into.size(), s.blockLength - s.position);
        std::copy_n(s.block.begin() + static_cast<std::ptrdiff_t>(s.position), count, into.begin());
        s.position += count;
        return count;
    }
    const platform::BlockRead read =
        platform::readBlock(s.handle, std::span<unsigned char>(reinterpret_cast<unsigned char*>(into.data()), into.size()));
    if (read.failure) raiseFailure(read.failure, Location::readBlock);
    return read.count;
}

bool TextFile::atEnd() {
    state_->requireMode(Mode::reading, Location::atEnd);
    return state_->nextByte() < 0;
}

void TextFile::close() {
    if (const platform::FileFailure failure = state_->closeQuietly(this)) raiseFailure(failure, Location::close);
}

bool TextFile::isOpen() const { return state_->handle.isOpen(); }

TextFile::Mode TextFile::mode() const { return state_->mode; }

void requireUsableFileName(std::string_view name, Location location) {
    bool usable = !name.empty() && name.size() <= maxPathLength && name.find('\0') == std::string_view::npos;
    for (std::size_t start = 0; usable && start < name.size();) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        usable = slash - start <= maxOwnNameLength;
        start = slash + 1;
    }
    if (!usable) raiseError(errorNumber::badFileName, location);
}

bool fileExists(std::string_view name) { return platform::entryExists(std::string(name)); }

void closeAllFiles() {
    platform::FileFailure first;
    const std::vector<TextFile*> files = openFiles();
    for (TextFile* file : files) {
        const platform::FileFailure failure = file->state_->closeQuietly(file);
        if (failure && !first) first = failure;
    }
    if (first) raiseFailure(first, Location::close);
}

void closeAllFilesQuietly() {
    const std::vector<TextFile*> files = openFiles();
    for (TextFile* file : files) file->state_->closeQuietly(file);
}
