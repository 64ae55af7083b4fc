#pragma once
// A file that takes the place of another only once it is whole: written under
// a temporary name in the same folder, then flushed to the disk and renamed
// over the name. Until then the old file stays as it was; a replacement that
// is dropped without being committed is removed, and so is one a signal
// interrupts.
#include <optional>
#include <string>

#include "platform/FileSystem.h"

namespace platform {

class ReplacementFile {
public:
    struct Created;

    // The temporary file beside path, with the permissions the result will
    // have: those of the file it replaces (its owner and group too, where the
    // system allows), or for a new file 0666 less the umask.
    static Created create(const std::string& path, const std::optional<FileOwnership>& replaced);

    ReplacementFile() = default;
    ReplacementFile(ReplacementFile&& other) noexcept;
    ReplacementFile& operator=(ReplacementFile&& other) noexcept;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();  // removes the temporary file unless committed

    const FileHandle& handle() const { return handle_; }
    const std::string& temporaryPath() const { return temporaryPath_; }

    // fsync: the bytes written so far are on the disk, the name not yet taken.
    // On a failure the file stays open, to be discarded.
    FileFailure flush();

    // fsync unless flushed, close, rename over the name. On a failure the
    // temporary file is removed and the old file stays.
    FileFailure commit();

    // Closes and removes the temporary file; the old file stays.
    void discard();

private:
    FileHandle handle_;
    std::string temporaryPath_;
    std::string path_;
    int removalSlot_ = -1;
    bool flushed_ = false;
};

struct ReplacementFile::Created {
    ReplacementFile file;
    FileFailure failure;
};

}  // namespace platform
