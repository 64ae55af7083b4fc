/*
 * Loads a ZIP archive into memory, opens it read-only through libzip and hands out its parts piece
 * by piece. The open archive reads straight from bytes_, so those bytes stay unchanged until the
 * destructor discards it. Size limits apply while the input is read, before a part is opened and
 * while it is inflated. Each failure ends in raiseError, and the code after those calls relies on
 * control not coming back.
 */
#include "listing/ZipPackage.h"

#include <zip.h>

#include <memory>
#include <string>

namespace {

// 65,536 bytes: the step by which the input buffer grows, and the largest piece a consumer is
// handed.
constexpr std::size_t readPiece = std::size_t{64} << 10;

// Each round makes room for one more piece after the size bytes already read, and a count of 0
// ends the loop. Checking the limit after each piece keeps the buffer from passing it by more than
// one piece.
std::vector<char> wholeInput(TextFile& input) {
    std::vector<char> bytes;
    std::size_t size = 0;
    for (;;) {
        bytes.resize(size + readPiece);
        const std::size_t count = input.readRaw(std::span<char>(bytes.data() + size, readPiece));
        if (count == 0) break;
        size += count;
        if (size > ZipPackage::maxPackageBytes)
            raiseError(errorNumber::badFileContent, Location::packageTooLarge, "larger than 256 MiB");
    }
    // The last round added a piece that received nothing; it is cut off so that the archive ends
    // at its real last byte.
    bytes.resize(size);
    return bytes;
}

// The local file header's signature, with which every ZIP archive begins.
bool beginsLikeZip(const std::vector<char>& bytes) {
    return bytes.size() >= 4 && std::string_view(bytes.data(), 4) == std::string_view("PK\3\4", 4);
}

struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

ZipPackage::ZipPackage(TextFile& input) : bytes_(wholeInput(input)) {
    // libzip would take no bytes for an archive to be made.
    if (bytes_.empty())
        raiseError(errorNumber::badFileContent, Location::sourceFormat, "an empty file, not a ZIP archive");
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with bytes_: libzip neither copies nor frees it.
    zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    if (source) {
        archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
        // A successful open takes over the source, a failed one does not, so it is freed only
        // here.
        if (!archive_) zip_source_free(source);
    }
    if (!archive_) {
        const int code = zip_error_code_zip(&error);
        // The message is copied into a string because libzip's text belongs to error and goes with
        // zip_error_fini.
        std::string detail = code == ZIP_ER_NOZIP && !beginsLikeZip(bytes_) ? "not a ZIP archive"
                             : code == ZIP_ER_NOZIP
                                 ? "a truncated or damaged ZIP archive"
                                 : std::string("a damaged ZIP archive: ") + zip_error_strerror(&error);
        zip_error_fini(&error);
        raiseError(errorNumber::badFileContent, Location::sourceFormat, detail);
    }
    zip_error_fini(&error);
}

ZipPackage::~ZipPackage() {
    // Discarding closes the archive without trying to write anything back.
    if (archive_) zip_discard(archive_);
}

bool ZipPackage::has(std::string_view partName) const {
    return zip_name_locate(archive_, std::string(partName).c_str(), ZIP_FL_NOCASE) >= 0;
}

// The view passed to consume holds only during that call, since the next read overwrites piece.
// Returning false stops early, leaving the rest unread and unchecked; an empty part never reaches
// consume.
void ZipPackage::readPart(std::string_view partName, const std::function<bool(std::string_view)>& consume) const {
    const std::string name(partName);
    const zip_int64_t index = zip_name_locate(archive_, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0)
        raiseError(errorNumber::badFileContent, Location::packagePartMissing, "no " + name + " in the package");

    zip_stat_t stat;
    zip_stat_init(&stat);
    // A successful stat may still lack the size, so its valid bit is tested before both limits
    // rely on stat.size.
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        raiseError(errorNumber::badFileContent, Location::packagePartRead, name + ": a damaged entry in the archive");
    if (stat.size > maxPartBytes)
        raiseError(errorNumber::badFileContent, Location::packagePartTooLarge, name + " expands beyond 256 MiB");

    // The owner closes the entry on every way out, also when consume throws.
    const std::unique_ptr<zip_file_t, ZipFileCloser> file(
        zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0));
    if (!file)
        raiseError(errorNumber::badFileContent, Location::packagePartRead,
                   name + ": cannot be read from the archive (" + zip_strerror(archive_) + ")");
    std::vector<char> piece(readPiece);
    std::uint64_t inflated = 0;
    for (;;) {
        const zip_int64_t count = zip_fread(file.get(), piece.data(), piece.size());
        if (count < 0)
            raiseError(errorNumber::badFileContent, Location::packagePartRead,
                       name + ": damaged in the archive (" + zip_file_strerror(file.get()) + ")");
        if (count == 0) break;
        inflated += static_cast<std::uint64_t>(count);
        // The declared size is what the archive promises; a bomb breaks the promise.
        if (inflated > stat.size)
            raiseError(errorNumber::badFileContent, Location::packagePartTooLarge,
                       name + " expands beyond the size its entry declares");
        if (!consume(std::string_view(piece.data(), static_cast<std::size_t>(count)))) break;
    }
}
