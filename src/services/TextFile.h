#pragma once
// Text files: the listing read line by line, the drawing written item by item.
// Every failure is raised (never returned); every open file is known to
// closeAllFiles, which closes them in the order they were opened.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "services/NumberText.h"
#include "services/TextFileModes.h"

struct TextFileState;
struct TextFileClosing;

class TextFile {
public:
    static constexpr std::size_t inputBlockSize = textFileLimits::inputBlockSize;
    static constexpr std::size_t maxLineLength = textFileLimits::maxLineLength;
    static constexpr unsigned char endOfDataMark = textFileLimits::endOfDataMark;

    using Mode = TextFileMode;
    using Writes = TextFileWrites;
    using Reads = TextFileReads;

    static std::unique_ptr<TextFile> openForReading(std::string_view name, Reads reads = Reads::inBlocks);
    // Standard input, for reading like any listing; closing it leaves descriptor 0 open.
    static std::unique_ptr<TextFile> openStandardInput(Reads reads = Reads::inBlocks);
    using Spelling = TextFileSpelling;

    // A drawing replaces the file of its name only when it is closed whole:
    // until then it is written into a temporary file beside it.
    static std::unique_ptr<TextFile> openForWriting(std::string_view name, Writes writes = Writes::eachItem,
                                                    Spelling spelling = Spelling::anyCase);
    // Standard output, buffered; closing it leaves descriptor 1 open.
    static std::unique_ptr<TextFile> openStandardOutput();

    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    ~TextFile();  // closes the file if it is still open

    // Writing: each call is one system write of its bytes.
    void writeNumber(Extended value);
    void writeText(std::string_view text);
    void endLine();

    // Reading. A line is seen where it lies: the view holds until the next read.
    std::string_view readLine();
    bool atEnd();
    // The file's bytes as they stand, from where reading has got to, with no
    // end-of-data mark: at most into.size() of them, 0 only at the end of the file.
    std::size_t readRaw(std::span<char> into);
    // The bytes read from the file but not yet taken (at most a block), as
    // they stand; taking nothing, it leaves the reading where it was.
    std::string_view lookAhead() const;

    // A file being written is written whole and flushed to the disk, its name
    // not yet taken: so several files can be made whole before any replaces
    // its old one. A failure leaves the old file as it was.
    void finish();

    // A file being written is flushed and takes its name now; a failure here
    // leaves the old file as it was. A closed file stays closed; using it is error 54.
    void close();
    bool isOpen() const;
    Mode mode() const;
    // Written in large pieces (the command line's drawings), not an item per write.
    bool gathersWrites() const;
    // The file as the system knows it; nothing once closed.
    std::optional<platform::FileIdentity> identity() const;
    // The size of a regular file open for reading; nothing for a pipe, a
    // device or a closed file.
    std::optional<unsigned long long> sizeOnDisk() const;

private:
    friend void closeAllFiles();
    friend void closeAllFilesQuietly();
    explicit TextFile(std::unique_ptr<TextFileState> state);
    static std::unique_ptr<TextFile> openedForReading(platform::OpenedFile opened, Reads reads);
    // Off the list of open files, its room given back, then closed: kept (a
    // file being written takes its name) or dropped. What closing met.
    TextFileClosing closeState(bool keep);
    std::unique_ptr<TextFileState> state_;
};

// A name the file system can take whole, or error 64 at the location: not
// empty, no NUL byte, no part of it longer than 255 bytes, under 4096 bytes in
// all. Names are never cut.
void requireUsableFileName(std::string_view name, Location location);

// Whether a file or folder of exactly that name exists (a link counts as itself).
bool fileExists(std::string_view name);

// Whether the name leads to a folder, links followed.
bool isFolder(std::string_view name);

// Whether two names lead to one file, links followed: the same existing file,
// or the same new name in one folder (./plan.dxf and plan.dxf).
bool namesOneFile(std::string_view first, std::string_view second);

// Closes every open file in the order they were opened; a file being written
// takes its name then. A close that fails is raised once all are closed.
void closeAllFiles();

// For the error report: closes every open file without a word, and a file
// being written is dropped, so the old file of its name stays as it was.
void closeAllFilesQuietly();
