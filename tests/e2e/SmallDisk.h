#pragma once
// A tmpfs of a few pages on a folder, for as long as the object lives: a disk
// that fills up in the middle of a drawing. Mounting needs root.
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& folder, const std::string& size) : folder_(folder) {
        std::filesystem::create_directory(folder);
        const std::string options = "size=" + size + ",mode=0755";
        mounted_ = ::mount("cells2dxf-e2e", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
        if (!mounted_) failure_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& failure() const { return failure_; }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string failure_;
};
