#pragma once
// A workbook's ZIP package, read whole into memory and opened from there, its
// parts read in pieces. Guards against ZIP bombs: a part may not inflate
// beyond the size its entry declares, nor beyond 256 MiB.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "services/TextFile.h"

struct zip;

class ZipPackage {
public:
    static constexpr std::size_t maxPackageBytes = std::size_t{256} << 20;
    static constexpr std::uint64_t maxPartBytes = std::uint64_t{256} << 20;

    // The whole input, open for reading; one over 256 MiB, or one that is no
    // ZIP archive, is error 13.
    explicit ZipPackage(TextFile& input);
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;
    ~ZipPackage();

    // Part names are matched without regard to case, as a package's are.
    bool has(std::string_view partName) const;

    // Hands the part's bytes over in pieces while consume asks for more (returns
    // true). A part that is missing ("no content.xml in the package"), damaged,
    // or inflates too far is error 13.
    void readPart(std::string_view partName, const std::function<bool(std::string_view)>& consume) const;

private:
    std::vector<char> bytes_;
    struct zip* archive_ = nullptr;
};
