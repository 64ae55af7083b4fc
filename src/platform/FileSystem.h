#pragma once
// The file system as the text files see it: open, read a block, write a run of
// bytes, close, list a folder. Nothing here raises: every failure comes back as
// a FileFailure in the DOS terms that the error tables number.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// DOS function error codes this layer reports.
namespace systemFailureCode {
constexpr int fileNotFound = 2;
constexpr int pathNotFound = 3;
constexpr int tooManyOpenFiles = 4;
constexpr int accessDenied = 5;
constexpr int insufficientMemory = 8;
constexpr int notSameDevice = 17;
constexpr int generalFailure = 31;  // anything without a code of its own
}  // namespace systemFailureCode

// DOS critical-error (device fault) codes this layer reports.
namespace deviceFaultCode {
constexpr int writeProtected = 0;
constexpr int generalFailure = 12;
}  // namespace deviceFaultCode

struct FileFailure {
    enum class Kind { none, systemFailure, deviceFault, shortWrite };
    Kind kind = Kind::none;
    int code = 0;  // the system failure or device fault code

    explicit operator bool() const { return kind != Kind::none; }
    bool operator==(const FileFailure&) const = default;
};

// The step that met an errno: the same errno means different things in them.
enum class FileStep { openExisting, create, listFolder, read, write, close, replace };

// The one table from errno to the conditions above.
FileFailure failureOfErrno(int errnoValue, FileStep step);

// An open file descriptor, closed when dropped.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int descriptor) : descriptor_(descriptor) {}
    FileHandle(FileHandle&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    bool isOpen() const { return descriptor_ >= 0; }
    int descriptor() const { return descriptor_; }

    // Closes now and tells how it went; the handle is closed afterwards either way.
    FileFailure close();

private:
    int descriptor_ = -1;
};

struct OpenedFile {
    FileHandle handle;
    FileFailure failure;  // handle is closed when this is set
};

// An existing file, for reading; never creates. A folder is access denied.
OpenedFile openExisting(const std::string& path);

// An existing file, emptied for writing; never creates. For what cannot be
// replaced whole: a device or a pipe.
OpenedFile emptyExisting(const std::string& path);

// A descriptor of its own on standard input or output (duplicates of 0 and 1).
OpenedFile duplicateStandardInput();
OpenedFile duplicateStandardOutput();

// Whether the path names an entry of any kind (a symbolic link is not followed).
bool entryExists(const std::string& path);

// What the path leads to, links followed: a folder; something that is neither
// a file nor a folder (a device, a pipe, a socket), as /dev/stdout may be.
bool leadsToFolder(const std::string& path);

bool leadsToDevice(const std::string& path);

// What stands at a path; a symbolic link is not followed.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
// The file or folder the path leads to, links followed; nothing when none is there.
std::optional<FileIdentity> identityAt(const std::string& path);

// Who owns an entry and its permission bits, as a file replacing it takes them.
struct FileOwnership {
    unsigned mode = 0;  // the permission bits, 07777
    unsigned owner = 0;
    unsigned group = 0;
};

// What one look at a name finds, the name itself if it is a link.
struct Entry {
    enum class Kind { missing, regularFile, folder, symbolicLink, other };
    Kind kind = Kind::missing;
    bool ownedByUserOrRoot = false;  // by the user running the program, or by root
    FileFailure failure;             // a failure other than "nothing there"
    FileIdentity identity;
    FileOwnership ownership;
};
Entry entryAt(const std::string& path);

struct LinkTarget {
    std::string path;  // a relative target is taken from the link's folder
    FileFailure failure;
};
LinkTarget linkTarget(const std::string& linkPath);

// A file as the system knows it, whatever name leads to it.
std::optional<FileIdentity> identityOf(const FileHandle& file);
bool isRegularFile(const FileHandle& file);
// The size of a regular file; nothing for a pipe, a device or a failing call.
std::optional<unsigned long long> regularFileSize(const FileHandle& file);

// Whether the user running the program may write the existing file.
FileFailure checkWritable(const std::string& path);

// All bytes to standard output (1) or standard error (2), in as many writes as it takes.
FileFailure writeToStandardStream(int descriptor, std::string_view bytes);

// Descriptors 0, 1 and 2 that are closed are opened on /dev/null, so that no
// file the program opens later takes their place.
void openClosedStandardDescriptors();
// Whether the descriptor (0, 1 or 2) was closed when the program started.
bool standardDescriptorWasClosed(int descriptor);

struct BlockRead {
    std::size_t count = 0;  // 0 at the end of the file
    FileFailure failure;
};

// One system read of at most block.size() bytes.
BlockRead readBlock(const FileHandle& file, std::span<unsigned char> block);

// One system write; fewer bytes taken than given is a short write.
FileFailure writeBytes(const FileHandle& file, std::string_view bytes);

// As many writes as it takes (a pipe may take a large run in parts); a write
// that takes nothing, or fails, ends it as above.
FileFailure writeAllBytes(const FileHandle& file, std::string_view bytes);

struct FolderListing {
    std::vector<std::string> names;
    FileFailure failure;
};

// The names of a folder's entries ("" is the current folder).
FolderListing listFolder(const std::string& folder);

}  // namespace platform
