/*
 * Opens, lists and closes text files, and settles with the text store the room they take. Opening
 * by name checks the name, takes the room as a FileCharge, fills a TextFileState and wraps it in a
 * TextFile, whose constructor puts it on one shared list. closeState is the way off that list:
 * close, the destructor and both closeAllFiles functions go through it, keeping or dropping what
 * was written. The writing calls check the mode, then hand their bytes to the state. The list also
 * lets an open for writing refuse a file that is being read.
 */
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
#include "services/TextFileState.h"
#include "services/TextStore.h"

namespace {

constexpr std::size_t maxOwnNameLength = 255;  // of each part between slashes
// In bytes, slashes counted: a name of 4095 passes, one of 4096 is error 64.
constexpr std::size_t maxPathLength = 4095;
constexpr std::size_t writeBufferSize = 1;  // what a file being written costs the text store

// Every open file, in the order of opening.
std::vector<TextFile*>& openFiles() {
    // The list holds bare pointers and owns nothing, so a TextFile must leave it before it is
    // destroyed.
    static std::vector<TextFile*> files;
    return files;
}

// The room goes by mode alone, so closeState can work out what to give back without a stored
// amount. A file read in large blocks therefore counts as inputBlockSize too.
std::size_t bufferSize(TextFile::Mode mode) {
    return mode == TextFile::Mode::reading ? TextFile::inputBlockSize : writeBufferSize;
}

std::string preparedName(std::string_view name, Location location) {
    requireUsableFileName(name, location);
    return std::string(name);
}

// A file's room in the text store, given back unless the open succeeds.
class FileCharge {
public:
    FileCharge(std::size_t bufferSize, Location location) : bufferSize_(bufferSize) {
        // If this throws, the FileCharge was never built and its destructor does not run, so room
        // that was not taken is not given back.
        textStore().chargeFile(bufferSize, location);
    }
    ~FileCharge() {
        if (!kept_) textStore().releaseFile(bufferSize_);
    }
    FileCharge(const FileCharge&) = delete;
    FileCharge& operator=(const FileCharge&) = delete;
    // From here on the room is the open file's, and closeState gives it back.
    void keep() { kept_ = true; }

private:
    std::size_t bufferSize_;
    bool kept_ = false;
};

}  // namespace

TextFile::TextFile(std::unique_ptr<TextFileState> state) : state_(std::move(state)) { openFiles().push_back(this); }

TextFile::~TextFile() { closeState(false); }

TextFileClosing TextFile::closeState(bool keep) {
    // A file already closed gives an empty result, so the destructor running after close() does
    // not release the room a second time.
    if (!state_->isOpen()) return {};
    auto& files = openFiles();
    // The list entry and the room go before the state is closed, so a close that reports a failure
    // still leaves both settled.
    files.erase(std::remove(files.begin(), files.end(), this), files.end());
    textStore().releaseFile(bufferSize(state_->mode));
    return state_->close(keep);
}

namespace {

// Whether a file open for reading is the one the identity names.
bool isOpenForReading(const std::optional<platform::FileIdentity>& identity, const std::vector<TextFile*>& files) {
    // Two missing identities would compare equal, so an absent one has to answer no here.
    if (!identity) return false;
    return std::any_of(files.begin(), files.end(), [&](const TextFile* file) {
        return file->mode() == TextFile::Mode::reading && file->identity() == identity;
    });
}

}  // namespace

std::unique_ptr<TextFile> TextFile::openedForReading(platform::OpenedFile opened, Reads reads) {
    if (opened.failure) raiseFailure(opened.failure, Location::openForReading);
    auto state = std::make_unique<TextFileState>();
    state->mode = Mode::reading;
    state->handle = std::move(opened.handle);
    // Not cleared: only what a read puts there is ever taken.
    state->blockSize = reads == Reads::large ? textFileLimits::largeInputBlockSize : inputBlockSize;
    state->block = std::make_unique_for_overwrite<unsigned char[]>(state->blockSize);
    // The constructor is private, out of reach of make_unique. It also lists the file, so the file
    // is already listed when its first block is read.
    std::unique_ptr<TextFile> file(new TextFile(std::move(state)));
    file->state_->nextByte();  // the first block is read at once
    return file;
}

std::unique_ptr<TextFile> TextFile::openForReading(std::string_view name, Reads reads) {
    const std::string path = preparedName(name, Location::readingFileName);
    // Taken before the file system is asked for the file. The amount is inputBlockSize even for
    // Reads::large, because that is what closeState gives back for a file in reading mode.
    FileCharge charge(inputBlockSize, Location::storeFileBuffer);
    auto file = openedForReading(openMatching(splitName(path), platform::openExisting), reads);
    charge.keep();
    return file;
}

std::unique_ptr<TextFile> TextFile::openStandardInput(Reads reads) {
    // Held on /dev/null, it would read as an empty table.
    if (platform::standardDescriptorWasClosed(0))
        raiseError(errorNumber::systemFailure, Location::standardStreamClosed, "it is closed");
    FileCharge charge(inputBlockSize, Location::storeFileBuffer);
    auto file = openedForReading(platform::duplicateStandardInput(), reads);
    charge.keep();
    return file;
}

std::unique_ptr<TextFile> TextFile::openForWriting(std::string_view name, Writes writes, Spelling spelling) {
    const std::string path = preparedName(name, Location::writingFileName);
    FileCharge charge(writeBufferSize, Location::storeWritingBuffer);
    const WriteTarget target = writeTarget(path, spelling);
    auto state = std::make_unique<TextFileState>();
    state->mode = Mode::writing;
    state->writes = writes;
    // A new file has no existing entry that could be the listing. For the other kinds the check
    // stands ahead of both branches, before anything is opened for output.
    if (target.kind != WriteTarget::Kind::newFile) {
        // The listing is never written over, whatever name leads to it.
        if (isOpenForReading(target.entry.identity, openFiles()))
            raiseError(errorNumber::accessDenied, Location::drawingIsInput);
    }
    if (target.kind == WriteTarget::Kind::device) {
        // A device is written straight through its handle; state->replacement stays empty.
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
        // Only an existing file has an ownership to pass on; a new one gets nullopt.
        platform::ReplacementFile::Created created = platform::ReplacementFile::create(
            target.path, exists ? std::optional<platform::FileOwnership>(target.entry.ownership) : std::nullopt);
        if (created.failure) raiseFailure(created.failure, Location::openForWriting);
        state->replacement.emplace(std::move(created.file));
    }
    charge.keep();
    return std::unique_ptr<TextFile>(new TextFile(std::move(state)));
}

std::unique_ptr<TextFile> TextFile::openStandardOutput() {
    // Held on /dev/null, the drawing would go nowhere.
    if (platform::standardDescriptorWasClosed(1))
        raiseError(errorNumber::systemFailure, Location::standardStreamClosed, "it is closed");
    FileCharge charge(writeBufferSize, Location::storeWritingBuffer);
    platform::OpenedFile opened = platform::duplicateStandardOutput();
    if (opened.failure) raiseFailure(opened.failure, Location::openForWriting);
    // Standard output may be the very file being read (1<>FILE, >>FILE).
    if (platform::isRegularFile(opened.handle) && isOpenForReading(platform::identityOf(opened.handle), openFiles()))
        raiseError(errorNumber::accessDenied, Location::drawingIsInput);
    auto state = std::make_unique<TextFileState>();
    state->mode = Mode::writing;
    state->writes = Writes::buffered;
    state->handle = std::move(opened.handle);
    charge.keep();
    return std::unique_ptr<TextFile>(new TextFile(std::move(state)));
}

void TextFile::writeNumber(Extended value) {
    // The mode is checked before the value is formatted, so a closed file is reported as such even
    // when the value is not finite.
    state_->requireMode(Mode::writing, Location::writeNumberMode);
    NumberTextBuffer text;
    // The text is a view into the local buffer, which lives until this call returns.
    state_->write(formatNumber(value, text), Location::writeNumber);
}

void TextFile::writeText(std::string_view text) {
    state_->requireMode(Mode::writing, Location::writeTextMode);
    // An empty text costs no write, but the mode check above still applies to it.
    if (!text.empty()) state_->write(text, Location::writeText);
}

bool TextFile::gathersWrites() const { return state_->writes == Writes::buffered; }

void TextFile::endLine() {
    state_->requireMode(Mode::writing, Location::endLineMode);
    state_->write("\r\n", Location::endLine);
}

void TextFile::finish() {
    state_->requireMode(Mode::writing, Location::finishMode);
    // The file stays open and listed after this; close() must still follow for it to take its
    // name.
    const TextFileClosing finished = state_->finish();
    if (finished.failure) raiseFailure(finished.failure, finished.location);
}

void TextFile::close() {
    // The failure is raised only after closeState has returned, when the file is already off the
    // list.
    const TextFileClosing closing = closeState(true);
    if (closing.failure) raiseFailure(closing.failure, closing.location);
}

std::string_view TextFile::lookAhead() const {
    state_->requireMode(Mode::reading, Location::lookAheadMode);
    // With position 40 and blockLength 100 this is the 60 bytes from byte 40 on; with both equal
    // it is empty. The view points into the block itself.
    return {reinterpret_cast<const char*>(state_->block.get()) + state_->position,
            state_->blockLength - state_->position};
}

bool TextFile::isOpen() const { return state_->isOpen(); }

TextFile::Mode TextFile::mode() const { return state_->mode; }

std::optional<platform::FileIdentity> TextFile::identity() const {
    if (!isOpen()) return std::nullopt;
    return platform::identityOf(state_->file());
}

std::optional<unsigned long long> TextFile::sizeOnDisk() const {
    if (!isOpen() || mode() != Mode::reading) return std::nullopt;
    return platform::regularFileSize(state_->file());
}

void requireUsableFileName(std::string_view name, Location location) {
    bool usable = !name.empty() && name.size() <= maxPathLength && name.find('\0') == std::string_view::npos;
    // Measures each part between slashes. For "a/bcd" the parts are 1 and 3 bytes long, and start
    // then becomes 6, which ends the loop. min turns a slash not found into the end of the name.
    // Empty parts, as in "a//b", pass.
    for (std::size_t start = 0; usable && start < name.size();) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        usable = slash - start <= maxOwnNameLength;
        start = slash + 1;
    }
    if (!usable) raiseError(errorNumber::badFileName, location);
}

bool fileExists(std::string_view name) { return platform::entryExists(std::string(name)); }

bool isFolder(std::string_view name) { return platform::leadsToFolder(std::string(name)); }

bool namesOneFile(std::string_view first, std::string_view second) {
    // The same spelling is one file even when nothing of that name exists.
    if (first == second) return true;
    const auto firstFile = platform::identityAt(std::string(first));
    const auto secondFile = platform::identityAt(std::string(second));
    // If just one name leads to something, the optionals differ and the answer is no. Only when
    // neither does are the spellings compared.
    if (firstFile || secondFile) return firstFile == secondFile;
    const SplitName firstName = splitName(std::string(first));
    const SplitName secondName = splitName(std::string(second));
    if (firstName.ownName != secondName.ownName) return false;
    const auto firstFolder = platform::identityAt(firstName.folder.empty() ? "." : firstName.folder);
    // An empty folder part means the current folder. The folder must exist, since two missing
    // identities would otherwise count as the same folder.
    return firstFolder && firstFolder == platform::identityAt(secondName.folder.empty() ? "." : secondName.folder);
}

void closeAllFiles() {
    std::optional<TextFileClosing> first;
    // A copy, because closeState erases each file from the list while this loop runs.
    const std::vector<TextFile*> files = openFiles();
    for (TextFile* file : files) {
        const TextFileClosing closing = file->closeState(true);
        // Only the first failure is kept for raising; later files are still closed, and their
        // failures are dropped.
        if (closing.failure && !first) first = closing;
    }
    if (first) raiseFailure(first->failure, first->location);
}

void closeAllFilesQuietly() {
    const std::vector<TextFile*> files = openFiles();
    // What closing met is ignored, so a failure here cannot take the place of the error being
    // reported.
    for (TextFile* file : files) file->closeState(false);
}
