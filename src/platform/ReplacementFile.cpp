/*
 * Creates a file under a temporary name, hands its descriptor out for writing, and renames it over
 * the target in commit. Until then the object owns three things together: the open handle, the
 * temporary name and a slot that lets a signal handler remove the file. An empty temporaryPath_
 * means there is no file left to remove, which is how commit and the moves keep discard, also run
 * by the destructor, from unlinking.
 */
#include "platform/ReplacementFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/Signals.h"

namespace platform {

namespace {

// A temporary name left by a program killed outright (SIGKILL) is harmless:
// it names a file of its own, never the drawing.
constexpr const char* temporaryPattern = ".cells2dxf-XXXXXX";

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    // Keeps the slash, so that out/a.dxf gives out/ and a bare name gives an empty prefix, the
    // current folder. The same folder matters because rename does not cross file systems.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

mode_t newFileMode() {
    // The mask can only be read by setting another, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The replaced file's permission bits and, where allowed, its owner and group.
void takePermissions(int descriptor, const std::optional<FileOwnership>& replaced) {
    if (!replaced) {
        ::fchmod(descriptor, newFileMode());
        return;
    }
    const auto owner = static_cast<uid_t>(replaced->owner);
    const auto group = static_cast<gid_t>(replaced->group);
    struct stat made {};
    if (::fstat(descriptor, &made) == 0 && (made.st_uid != owner || made.st_gid != group)) {
        // A user may not give a file away, but the group may be one of theirs.
        if (::fchown(descriptor, owner, group) != 0 && ::fchown(descriptor, static_cast<uid_t>(-1), group) != 0) {
        }
    }
    // After the owner: changing it clears the set-user and set-group bits.
    ::fchmod(descriptor, static_cast<mode_t>(replaced->mode));
}

}  // namespace

ReplacementFile::Created ReplacementFile::create(const std::string& path, const std::optional<FileOwnership>& replaced) {
    installEndingSignalHandlers();  // so that a signal removes the temporary file
    Created created;
    std::string temporary = folderOf(path) + temporaryPattern;
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        created.failure = failureOfErrno(errno, FileStep::replace);
        if (errno == ENOENT) created.failure = {FileFailure::Kind::systemFailure, systemFailureCode::pathNotFound};
        return created;
    }
    created.file.handle_ = FileHandle(descriptor);
    created.file.temporaryPath_ = temporary;
    created.file.path_ = path;
    // Without a free slot this is -1: the file works as usual, but a signal will not remove it.
    created.file.removalSlot_ = keepForRemoval(temporary.c_str());
    takePermissions(descriptor, replaced);
    return created;
}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : handle_(std::move(other.handle_)),
      temporaryPath_(std::move(other.temporaryPath_)),
      path_(std::move(other.path_)),
      removalSlot_(std::exchange(other.removalSlot_, -1)),
      flushed_(other.flushed_) {
    // A moved-from string may keep its text; left there, the other's destructor would unlink the
    // file now owned here.
    other.temporaryPath_.clear();
}

ReplacementFile& ReplacementFile::operator=(ReplacementFile&& other) noexcept {
    if (this != &other) {
        // The file held so far is removed before its name and slot are overwritten.
        discard();
        handle_ = std::move(other.handle_);
        temporaryPath_ = std::exchange(other.temporaryPath_, {});
        path_ = std::move(other.path_);
        removalSlot_ = std::exchange(other.removalSlot_, -1);
        flushed_ = other.flushed_;
    }
    return *this;
}

ReplacementFile::~ReplacementFile() { discard(); }

void ReplacementFile::discard() {
    handle_.close();
    if (!temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
    // Dropped after the unlink: the other way round, a signal in between would leave the file
    // behind.
    dropFromRemoval(std::exchange(removalSlot_, -1));
}

FileFailure ReplacementFile::flush() {
    if (::fsync(handle_.descriptor()) != 0) return failureOfErrno(errno, FileStep::write);
    flushed_ = true;
    return {};
}

FileFailure ReplacementFile::commit() {
    FileFailure failure;
    // An earlier flush is not repeated, so nothing may be written between flush and commit.
    if (!flushed_ && ::fsync(handle_.descriptor()) != 0) failure = failureOfErrno(errno, FileStep::write);
    // Closes even after a failed fsync, but the first failure is the one reported.
    if (const FileFailure closed = handle_.close(); closed && !failure) failure = closed;
    // rename swaps the name in one step, so a reader finds either the old file or the whole new
    // one.
    if (!failure && ::rename(temporaryPath_.c_str(), path_.c_str()) != 0)
        failure = failureOfErrno(errno, FileStep::replace);
    if (failure) {
        discard();
        return failure;
    }
    // The temporary name no longer exists; clearing it leaves the destructor nothing to unlink.
    temporaryPath_.clear();
    dropFromRemoval(std::exchange(removalSlot_, -1));
    return {};
}

}  // namespace platform
