/*
 * Wraps the POSIX file calls and turns their errno values into the failures the callers see.
 * Opening yields a FileHandle that owns its descriptor; the reading and writing functions borrow
 * it. Interrupted opens, reads and writes are repeated. Path queries use lstat where a link itself
 * matters and stat where its target does. The standard descriptors must be filled before other
 * files are opened, or a file could land on number 0, 1 or 2.
 */
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace platform {

namespace {

FileFailure systemFailure(int code) { return {FileFailure::Kind::systemFailure, code}; }
FileFailure deviceFault(int code) { return {FileFailure::Kind::deviceFault, code}; }

// Whether the folder part of a path (up to its last '/') names an existing folder.
bool folderExists(const std::string& path) {
    // The slash is kept, so "/x" tests "/" and not an empty name; "a/b.txt" tests "a/", and a bare
    // "b.txt" tests the current folder.
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

OpenedFile failedOpen(FileFailure failure) { return {FileHandle(), failure}; }

// O_CLOEXEC keeps the descriptor from passing to a program started later.
OpenedFile openWith(const std::string& path, int flags, FileStep step) {
    int descriptor;
    do {
        descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor >= 0) return {FileHandle(descriptor), {}};
    // Saved first, because the stat inside folderExists may change errno.
    const int error = errno;
    // ENOENT covers a missing file and a missing folder alike; looking at the folder separates
    // code 3 from code 2.
    if (error == ENOENT && step == FileStep::openExisting && !folderExists(path))
        return failedOpen(systemFailure(systemFailureCode::pathNotFound));
    return failedOpen(failureOfErrno(error, step));
}

// The duplicate has its own number, so closing the returned handle leaves the standard descriptor
// open.
OpenedFile duplicated(int standardDescriptor) {
    const int descriptor = ::fcntl(standardDescriptor, F_DUPFD_CLOEXEC, 0);
    if (descriptor < 0) return failedOpen(failureOfErrno(errno, FileStep::openExisting));
    return {FileHandle(descriptor), {}};
}

// An inode number is unique only within its device, so both are needed to compare files.
FileIdentity identityOfStatus(const struct stat& status) {
    return {static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino)};
}

// A write may take only part: of 10 bytes with 4 taken, the next round offers the other 6. A count
// of 0 ends the loop as a short write, since repeating it might never progress. Empty input
// succeeds without a system call.
FileFailure writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t count;
        do {
            count = ::write(descriptor, bytes.data(), bytes.size());
        } while (count < 0 && errno == EINTR);
        if (count < 0) return failureOfErrno(errno, FileStep::write);
        if (count == 0) return {FileFailure::Kind::shortWrite, 0};
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return {};
}

}  // namespace

FileFailure failureOfErrno(int errnoValue, FileStep step) {
    using namespace systemFailureCode;
    switch (errnoValue) {
    case 0:
        return {};
    case ENOENT:
        // Opening an existing file: the file is missing. Anywhere else the folder is.
        return systemFailure(step == FileStep::openExisting ? fileNotFound : pathNotFound);
    case ENOTDIR:
    case ENAMETOOLONG:
        return systemFailure(pathNotFound);
    case EACCES:
    case EPERM:
    case EISDIR:
        return systemFailure(accessDenied);
    case EMFILE:
    case ENFILE:
        return systemFailure(tooManyOpenFiles);
    case ENOMEM:
        return systemFailure(insufficientMemory);
    case EXDEV:
        return systemFailure(notSameDevice);
    case EROFS:
        return deviceFault(deviceFaultCode::writeProtected);
    case EIO:
        return deviceFault(deviceFaultCode::generalFailure);
    case ENOSPC:
    case EDQUOT:
    // While writing or replacing, these mean a short write; in the other steps they become the
    // general failure.
    case EFBIG:
        // The file cannot grow, or not be made: the full disk.
        if (step == FileStep::write || step == FileStep::replace) return {FileFailure::Kind::shortWrite, 0};
        return systemFailure(generalFailure);
    default:
        return systemFailure(generalFailure);
    }
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    // Without this test, assigning a handle to itself would close its descriptor and lose it.
    if (this != &other) {
        close();
        descriptor_ = other.descriptor_;
        other.descriptor_ = -1;
    }
    return *this;
}

FileHandle::~FileHandle() { close(); }

FileFailure FileHandle::close() {
    if (descriptor_ < 0) return {};
    const int descriptor = descriptor_;
    // Cleared before the system call, so a second close or the destructor finds nothing left to
    // close.
    descriptor_ = -1;
    // The descriptor is gone even when close reports EINTR: never close it twice.
    if (::close(descriptor) == 0 || errno == EINTR) return {};
    return failureOfErrno(errno, FileStep::close);
}

// The system lets a folder be opened for reading, so the type is checked afterwards, on the
// descriptor and not the path, which could lead elsewhere by then. On a failure the local handle
// closes the descriptor.
OpenedFile openExisting(const std::string& path) {
    OpenedFile opened = openWith(path, O_RDONLY, FileStep::openExisting);
    if (opened.failure) return opened;
    struct stat status {};
    if (::fstat(opened.handle.descriptor(), &status) != 0) return failedOpen(failureOfErrno(errno, FileStep::openExisting));
    if (S_ISDIR(status.st_mode)) return failedOpen(systemFailure(systemFailureCode::accessDenied));
    return opened;
}

// Without O_CREAT a missing file is a failure; O_TRUNC empties a regular file at once, before any
// write.
OpenedFile emptyExisting(const std::string& path) {
    return openWith(path, O_WRONLY | O_TRUNC, FileStep::openExisting);
}


OpenedFile duplicateStandardInput() { return duplicated(STDIN_FILENO); }

OpenedFile duplicateStandardOutput() { return duplicated(STDOUT_FILENO); }

// A link whose target is missing still counts as an entry.
bool entryExists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

bool leadsToFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<FileIdentity> identityAt(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return identityOfStatus(status);
}

// A path that cannot be examined gives false, the same as a plain file.
bool leadsToDevice(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) && !S_ISREG(status.st_mode);
}

Entry entryAt(const std::string& path) {
    struct stat status {};
    Entry entry;
    if (::lstat(path.c_str(), &status) != 0) {
        // ENOENT is the normal answer "missing". Other errors also leave the kind at missing but
        // set failure, so a caller must look at failure before trusting the kind.
        if (errno != ENOENT) entry.failure = failureOfErrno(errno, FileStep::create);
        return entry;
    }
    entry.kind = S_ISREG(status.st_mode)   ? Entry::Kind::regularFile
                 : S_ISDIR(status.st_mode) ? Entry::Kind::folder
                 : S_ISLNK(status.st_mode) ? Entry::Kind::symbolicLink
                                           : Entry::Kind::other;
    entry.ownedByUserOrRoot = status.st_uid == ::geteuid() || status.st_uid == 0;
    entry.identity = identityOfStatus(status);
    // The mask drops the file type bits: 0100644 becomes 0644.
    entry.ownership = {static_cast<unsigned>(status.st_mode & 07777), static_cast<unsigned>(status.st_uid),
                       static_cast<unsigned>(status.st_gid)};
    return entry;
}

// Follows one link only; the path returned may name another link.
LinkTarget linkTarget(const std::string& linkPath) {
    std::string target(4096, '\0');
    const ssize_t length = ::readlink(linkPath.c_str(), target.data(), target.size());
    if (length < 0) return {{}, failureOfErrno(errno, FileStep::create)};
    // readlink cuts a long target without an error, so a completely filled buffer may hold only
    // part of it and is refused.
    if (static_cast<std::size_t>(length) == target.size()) return {{}, systemFailure(systemFailureCode::pathNotFound)};
    target.resize(static_cast<std::size_t>(length));
    const auto slash = linkPath.rfind('/');
    // A relative target counts from the link's folder: "/a/b" pointing to "c/d" gives "/a/c/d". An
    // absolute target, or a link named without a folder, needs no prefix.
    if (target.empty() || target[0] == '/' || slash == std::string::npos) return {target, {}};
    return {linkPath.substr(0, slash + 1) + target, {}};
}

std::optional<FileIdentity> identityOf(const FileHandle& file) {
    struct stat status {};
    if (::fstat(file.descriptor(), &status) != 0) return std::nullopt;
    return identityOfStatus(status);
}

bool isRegularFile(const FileHandle& file) {
    struct stat status {};
    return ::fstat(file.descriptor(), &status) == 0 && S_ISREG(status.st_mode);
}

std::optional<unsigned long long> regularFileSize(const FileHandle& file) {
    struct stat status {};
    // Only a regular file has a size that tells how many bytes can be read.
    if (::fstat(file.descriptor(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) return std::nullopt;
    return static_cast<unsigned long long>(status.st_size);
}

FileFailure checkWritable(const std::string& path) {
    // AT_EACCESS tests the effective user, as a real open does; the default would test the real
    // user.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return {};
    return failureOfErrno(errno, FileStep::create);
}

namespace {

// Filled by openClosedStandardDescriptors; before it runs, every descriptor counts as open at the
// start.
bool closedAtStart[3] = {};

}  // namespace

// Going upwards matters: open takes the lowest free number, so the lower ones must be filled
// first.
void openClosedStandardDescriptors() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF) continue;
        closedAtStart[descriptor] = true;
        // The lowest free descriptor is the closed one.
        const int opened = ::open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
        // If descriptor 0 could not be filled, the open meant for 1 may return 0; such a misplaced
        // descriptor is closed again.
        if (opened >= 0 && opened != descriptor) ::close(opened);
    }
}

bool standardDescriptorWasClosed(int descriptor) {
    // The range tests come first, to keep other numbers from indexing outside the array.
    return descriptor >= 0 && descriptor <= 2 && closedAtStart[descriptor];
}

BlockRead readBlock(const FileHandle& file, std::span<unsigned char> block) {
    ssize_t count;
    do {
        count = ::read(file.descriptor(), block.data(), block.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0) return {0, failureOfErrno(errno, FileStep::read)};
    return {static_cast<std::size_t>(count), {}};
}

// Unlike writeAllBytes, this does not go on after a partial write: 4 of 10 bytes taken is reported
// as a short write, though those 4 are already written.
FileFailure writeBytes(const FileHandle& file, std::string_view bytes) {
    if (bytes.empty()) return {};
    ssize_t count;
    do {
        count = ::write(file.descriptor(), bytes.data(), bytes.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0) return failureOfErrno(errno, FileStep::write);
    if (static_cast<std::size_t>(count) < bytes.size()) return {FileFailure::Kind::shortWrite, 0};
    return {};
}

FileFailure writeAllBytes(const FileHandle& file, std::string_view bytes) { return writeAll(file.descriptor(), bytes); }

FileFailure writeToStandardStream(int descriptor, std::string_view bytes) { return writeAll(descriptor, bytes); }

// The names come in the system's order and unfiltered, so "." and ".." are among them where the
// system lists them.
FolderListing listFolder(const std::string& folder) {
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!listing) return {{}, failureOfErrno(errno, FileStep::listFolder)};
    FolderListing result;
    // readdir returns null both at the end and on an error; only errno tells them apart. It is
    // therefore cleared before each call, as storing a name may change it.
    errno = 0;
    while (const dirent* entry = ::readdir(listing.get())) {
        result.names.emplace_back(entry->d_name);
        errno = 0;
    }
    // An error partway drops the names collected so far, so a partial list never passes for a
    // whole one.
    if (errno != 0) return {{}, failureOfErrno(errno, FileStep::listFolder)};
    return result;
}

}  // namespace platform
