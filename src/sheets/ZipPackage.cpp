/*
 * Opens a ZIP archive from memory and inflates single parts on demand. The constructor reads the
 * whole input into bytes_ and lets libzip work on that buffer, so the buffer must outlive
 * archive_. readPart finds an entry, checks its declared size, then passes pieces to the caller's
 * function until the data ends or the caller has enough. Failures of the archive are raised as bad
 * file content.
 */
#include "sheets/ZipPackage.h"

#include "sheets/WholeInput.h"
#include "sheets/ZipLibrary.h"

#include <zip.h>

#include <memory>
#include <string>

namespace {

constexpr std::size_t readPiece = std::size_t{64} << 10;

// The local file header's signature, with which every ZIP archive begins.
bool beginsLikeZip(const std::vector<char>& bytes) {
    // The length is tested first, so that a shorter input is not read past its end.
    return bytes.size() >= 4 && std::string_view(bytes.data(), 4) == std::string_view("PK\3\4", 4);
}

struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zipLibrary().fclose(file); }
};

}  // namespace

ZipPackage::ZipPackage(TextFile& input) : bytes_(readWholeInput(input, maxPackageBytes, Location::packageTooLarge)) {
    // libzip would take no bytes for an archive to be made.
    if (bytes_.empty())
        raiseError(errorNumber::badFileContent, Location::sourceFormat, "an empty file, not a ZIP archive");
    zip_error_t error;
    zipLibrary().errorInit(&error);
    // The 0 tells libzip not to free the buffer: it stays the property of bytes_, and libzip reads
    // from it for as long as the archive is open.
    zip_source_t* source = zipLibrary().sourceBufferCreate(bytes_.data(), bytes_.size(), 0, &error);
    if (source) {
        archive_ = zipLibrary().openFromSource(source, ZIP_RDONLY, &error);
        // A successful open hands the source over to the archive, which frees it later. After a
        // failed open it is still ours to free.
        if (!archive_) zipLibrary().sourceFree(source);
    }
    if (!archive_) {
        const int code = zipLibrary().errorCodeZip(&error);
        // ZIP_ER_NOZIP alone does not tell a foreign file from a broken one. A text file lacks the
        // opening signature and is called no ZIP archive; a workbook cut off halfway still has it
        // and is called truncated or damaged.
        std::string detail = code == ZIP_ER_NOZIP && !beginsLikeZip(bytes_) ? "not a ZIP archive"
                             : code == ZIP_ER_NOZIP
                                 ? "a truncated or damaged ZIP archive"
                                 : std::string("a damaged ZIP archive: ") + zipLibrary().errorStrerror(&error);
        // This comes after detail is built, because the text from errorStrerror belongs to the
        // error object.
        zipLibrary().errorFini(&error);
        raiseError(errorNumber::badFileContent, Location::sourceFormat, detail);
    }
    zipLibrary().errorFini(&error);
}

ZipPackage::~ZipPackage() {
    // Discarding closes the archive without writing anything. It runs before the members are
    // destroyed, so bytes_ is still there while libzip lets go of it.
    if (archive_) zipLibrary().discard(archive_);
}

bool ZipPackage::has(std::string_view partName) const {
    return zipLibrary().nameLocate(archive_, std::string(partName).c_str(), ZIP_FL_NOCASE) >= 0;
}

void ZipPackage::readPart(std::string_view partName, const std::function<bool(std::string_view)>& consume) const {
    // libzip wants a name ending in a null character, which a string_view does not promise.
    const std::string name(partName);
    const zip_int64_t index = zipLibrary().nameLocate(archive_, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0)
        raiseError(errorNumber::badFileContent, Location::packagePartMissing, "no " + name + " in the package");

    zip_stat_t stat;
    zipLibrary().statInit(&stat);
    // The size is used only if libzip marks it as valid, since both limits below rest on it.
    if (zipLibrary().statIndex(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        raiseError(errorNumber::badFileContent, Location::packagePartRead, name + ": a damaged entry in the archive");
    if (stat.size > maxPartBytes)
        raiseError(errorNumber::badFileContent, Location::packagePartTooLarge, name + " expands beyond 256 MiB");

    // The closer also runs when an error below, or one raised by consume, leaves this function.
    const std::unique_ptr<zip_file_t, ZipFileCloser> file(
        zipLibrary().fopenIndex(archive_, static_cast<zip_uint64_t>(index), 0));
    if (!file)
        raiseError(errorNumber::badFileContent, Location::packagePartRead,
                   name + ": cannot be read from the archive (" + zipLibrary().strerror(archive_) + ")");
    std::vector<char> piece(readPiece);
    // Counts what really came out. If an entry declares 1000 bytes and the first read yields 1200,
    // the error is raised before consume sees that piece.
    std::uint64_t inflated = 0;
    for (;;) {
        const zip_int64_t count = zipLibrary().fread(file.get(), piece.data(), piece.size());
        if (count < 0)
            raiseError(errorNumber::badFileContent, Location::packagePartRead,
                       name + ": damaged in the archive (" + zipLibrary().fileStrerror(file.get()) + ")");
        if (count == 0) break;
        inflated += static_cast<std::uint64_t>(count);
        // The declared size is what the archive promises; a bomb breaks the promise.
        if (inflated > stat.size)
            raiseError(errorNumber::badFileContent, Location::packagePartTooLarge,
                       name + " expands beyond the size its entry declares");
        // A false answer ends the reading without error, and the remainder of the part is not
        // inflated.
        if (!consume(std::string_view(piece.data(), static_cast<std::size_t>(count)))) break;
    }
}
