#include "services/TextFile.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/ReplacementFile.h"
#include "services/FailureTables.h"
#include "services/FileNames.h"
#include "services/RunTimeError.h"
#include "services/TextStore.h"

namespace {

constexpr std::size_t maxOwnNameLength = 255;  // of each part between slashes
constexpr std::size_t maxPathLength = 4095;
constexpr std::size_t writeBufferSize = 1;  // what a file being written costs the text store
constexpr std::size_t gatheredWriteSize = 64 * 1024;
constexpr int maxLinksFollowed = 40;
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

// A file's room in the text store, given back unless the open succeeds.
class FileCharge {
public:
    FileCharge(std::size_t bufferSize, Location location) : bufferSize_(bufferSize) {
        textStore().chargeFile(bufferSize, location);
    }
    ~FileCharge() {
        if (!kept_) textStore().releaseFile(bufferSize_);
    }
    FileCharge(const FileCharge&) = delete;
    FileCharge& operator=(const FileCharge&) = delete;
    void keep() { kept_ = true; }

private:
    std::size_t bufferSize_;
    bool kept_ = false;
};

// Where a drawing goes: the file its name leads to once links are followed.
struct WriteTarget {
    enum class Kind { newFile, existingFile, device };
    std::string path;
    Kind kind;
};

WriteTarget writeTarget(const std::string& name, TextFile::Spelling spelling) {
    std::string path = name;
    if (spelling == TextFile::Spelling::anyCase) {
        const FoundSpelling found = findSpelling(splitName(name));
        if (found.failure) raiseFailure(found.failure, Location::openForWriting);
        // A new drawing gets exactly the name it was given.
        path = found.path.value_or(name);
    }
    for (int linksFollowed = 0;; ++linksFollowed) {
        const platform::Entry entry = platform::entryAt(path);
        if (entry.failure) raiseFailure(entry.failure, Location::openForWriting);
        switch (entry.kind) {
        case platform::Entry::Kind::missing:
            return {path, WriteTarget::Kind::newFile};
        case platform::Entry::Kind::regularFile:
            return {path, WriteTarget::Kind::existingFile};
        case platform::Entry::Kind::other:
            return {path, WriteTarget::Kind::device};
        case platform::Entry::Kind::folder:
            raiseError(errorNumber::accessDenied, Location::openForWriting);
        case platform::Entry::Kind::symbolicLink: {
            // Another user's link (in a shared folder, say) could aim the drawing at any file.
            if (!entry.ownedByUserOrRoot) raiseError(errorNumber::accessDenied, Location::foreignLink);
            if (linksFollowed == maxLinksFollowed) raiseError(errorNumber::systemFailure, Location::openForWriting);
            const platform::LinkTarget target = platform::linkTarget(path);
            if (target.failure) raiseFailure(target.failure, Location::openForWriting);
            path = target.path;
            break;
        }
        }
    }
}

}  // namespace

struct TextFile::State {
    // What closing a file met, and where.
    struct Closing {
        platform::FileFailure failure;
        Location location = Location::close;
    };

    Mode mode = Mode::reading;
    Writes writes = Writes::eachItem;
    platform::FileHandle handle;                           // read, or written in place
    std::optional<platform::ReplacementFile> replacement;  // a file replacing its name once whole
    std::string gathered;                                  // buffered bytes not yet handed on
    std::array<unsigned char, inputBlockSize> block{};
    std::size_t blockLength = 0;
    std::size_t position = 0;
    bool endOfFile = false;  // a read gave no byte

    const platform::FileHandle& file() const { return replacement ? replacement->handle() : handle; }
    bool isOpen() const { return file().isOpen(); }

    // Closes the file and gives its room back. Kept: the gathered bytes are
    // written and a replacement takes its name; otherwise it is dropped.
    Closing close(TextFile* owner, bool keep);
    void requireMode(Mode wanted, Location location) const;
    void write(std::string_view bytes, Location location);
    int nextByte();  // the next byte of the data, not taken; -1 when the data are exhausted
    void skipLineFeeds();
    void passOverRestOfLine();
};

TextFile::State::Closing TextFile::State::close(TextFile* owner, bool keep) {
    if (!isOpen()) return {};
    auto& files = openFiles();
    files.erase(std::remove(files.begin(), files.end(), owner), files.end());
    textStore().releaseFile(bufferSize(mode));
    Closing closing;
    if (keep && !gathered.empty()) {
        if (const platform::FileFailure failure = platform::writeAllBytes(file(), gathered))
            closing = {failure, Location::flushFile};
    }
    gathered.clear();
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

void TextFile::State::requireMode(Mode wanted, Location location) const {
    if (!isOpen() || mode != wanted) raiseError(errorNumber::badFileMode, location);
}

void TextFile::State::write(std::string_view bytes, Location location) {
    if (writes == Writes::eachItem) {
        if (const platform::FileFailure failure = platform::writeBytes(file(), bytes)) raiseFailure(failure, location);
        return;
    }
    gathered.append(bytes);
    if (gathered.size() < gatheredWriteSize) return;
    const platform::FileFailure failure = platform::writeAllBytes(file(), gathered);
    gathered.clear();
    if (failure) raiseFailure(failure, location);
}

int TextFile::State::nextByte() {
    if (position == blockLength) {
        // Only a read that gives nothing ends the data: a pipe fed slowly gives short blocks.
        if (endOfFile) return -1;
        const platform::BlockRead read = platform::readBlock(handle, block);
        if (read.failure) raiseFailure(read.failure, Location::readBlock);
        blockLength = read.count;
        position = 0;
        if (blockLength == 0) {
            endOfFile = true;
            return -1;
        }
    }
    const unsigned char byte = block[position];
    return byte == endOfDataMark ? -1 : byte;
}

void TextFile::State::skipLineFeeds() {
    while (nextByte() == lineFeed) ++position;
}

void TextFile::State::passOverRestOfLine() {
    for (int byte = nextByte(); byte >= 0; byte = nextByte()) {
        ++position;
        if (byte == carriageReturn || byte == lineFeed) {
            skipLineFeeds();
            return;
        }
    }
}

TextFile::TextFile(std::unique_ptr<State> state) : state_(std::move(state)) { openFiles().push_back(this); }

TextFile::~TextFile() { state_->close(this, false); }

namespace {

// Whether a file open for reading is the one the identity names.
bool isOpenForReading(const std::optional<platform::FileIdentity>& identity, const std::vector<TextFile*>& files) {
    if (!identity) return false;
    return std::any_of(files.begin(), files.end(), [&](const TextFile* file) {
        return file->mode() == TextFile::Mode::reading && file->identity() == identity;
    });
}

}  // namespace

std::unique_ptr<TextFile> TextFile::openedForReading(platform::OpenedFile opened) {
    if (opened.failure) raiseFailure(opened.failure, Location::openForReading);
    auto state = std::make_unique<State>();
    state->mode = Mode::reading;
    state->handle = std::move(opened.handle);
    std::unique_ptr<TextFile> file(new TextFile(std::move(state)));
    file->state_->nextByte();  // the first block is read at once
    return file;
}

std::unique_ptr<TextFile> TextFile::openForReading(std::string_view name) {
    const std::string path = preparedName(name, Location::readingFileName);
    FileCharge charge(inputBlockSize, Location::storeFileBuffer);
    auto file = openedForReading(openMatching(splitName(path), platform::openExisting));
    charge.keep();
    return file;
}

std::unique_ptr<TextFile> TextFile::openStandardInput() {
    FileCharge charge(inputBlockSize, Location::storeFileBuffer);
    auto file = openedForReading(platform::duplicateStandardInput());
    charge.keep();
    return file;
}

std::unique_ptr<TextFile> TextFile::openForWriting(std::string_view name, Writes writes, Spelling spelling) {
    const std::string path = preparedName(name, Location::writingFileName);
    FileCharge charge(writeBufferSize, Location::storeWritingBuffer);
    const WriteTarget target = writeTarget(path, spelling);
    auto state = std::make_unique<State>();
    state->mode = Mode::writing;
    state->writes = writes;
    if (target.kind != WriteTarget::Kind::newFile) {
        // The listing is never written over, whatever name leads to it.
        if (isOpenForReading(platform::identityAt(target.path), openFiles()))
            raiseError(errorNumber::accessDenied, Location::drawingIsInput);
    }
    if (target.kind == WriteTarget::Kind::device) {
        platform::OpenedFile opened = platform::emptyExisting(target.path);
        if (opened.failure) raiseFailure(opened.failure, Location::openForWriting);
        state->handle = std::move(opened.handle);
    } else {
        const bool exists = target.kind == WriteTarget::Kind::existingFile;
        // Not replaced behind the back of a user who may not write it.
        if (exists) {
            if (const platform::FileFailure failure = platform::checkWritable(target.path))
                raiseFailure(failure, Location::openForWriting);
        }
        platform::ReplacementFile::Created created = platform::ReplacementFile::create(target.path, exists);
        if (created.failure) raiseFailure(created.failure, Location::openForWriting);
        state->replacement.emplace(std::move(created.file));
    }
    charge.keep();
    return std::unique_ptr<TextFile>(new TextFile(std::move(state)));
}

std::unique_ptr<TextFile> TextFile::openStandardOutput() {
    FileCharge charge(writeBufferSize, Location::storeWritingBuffer);
    platform::OpenedFile opened = platform::duplicateStandardOutput();
    if (opened.failure) raiseFailure(opened.failure, Location::openForWriting);
    auto state = std::make_unique<State>();
    state->mode = Mode::writing;
    state->writes = Writes::buffered;
    state->handle = std::move(opened.handle);
    charge.keep();
    return std::unique_ptr<TextFile>(new TextFile(std::move(state)));
}

void TextFile::writeNumber(Extended value) {
    state_->requireMode(Mode::writing, Location::writeNumberMode);
    state_->write(formatNumber(value), Location::writeNumber);
}

void TextFile::writeText(std::string_view text) {
    state_->requireMode(Mode::writing, Location::writeTextMode);
    if (!text.empty()) state_->write(text, Location::writeText);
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
    State& s = *state_;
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

void TextFile::close() {
    const State::Closing closing = state_->close(this, true);
    if (closing.failure) raiseFailure(closing.failure, closing.location);
}

bool TextFile::isOpen() const { return state_->isOpen(); }

TextFile::Mode TextFile::mode() const { return state_->mode; }

std::optional<platform::FileIdentity> TextFile::identity() const {
    if (!isOpen()) return std::nullopt;
    return platform::identityOf(state_->file());
}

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
    std::optional<TextFile::State::Closing> first;
    const std::vector<TextFile*> files = openFiles();
    for (TextFile* file : files) {
        const TextFile::State::Closing closing = file->state_->close(file, true);
        if (closing.failure && !first) first = closing;
    }
    if (first) raiseFailure(first->failure, first->location);
}

void closeAllFilesQuietly() {
    const std::vector<TextFile*> files = openFiles();
    for (TextFile* file : files) file->state_->close(file, false);
}
