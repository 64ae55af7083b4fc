#pragma once
// What every text file is: read or written, how its bytes go out, which
// spellings of its name it takes.
#include <cstddef>

enum class TextFileMode { reading, writing };

// How a file open for writing hands its bytes to the system: every item in
// a write of its own (the form), or gathered into large writes (the command line).
enum class TextFileWrites { eachItem, buffered };

// How a file open for reading takes its bytes from the system: a block of
// 128 bytes per read (the form), or large blocks (the command line). The text
// store is charged one block of 128 bytes either way.
enum class TextFileReads { inBlocks, large };

// Whether an existing file under another spelling of the name's own part
// (a to z in either case) is the one replaced, or only the name exactly as given.
enum class TextFileSpelling { anyCase, exact };

namespace textFileLimits {
constexpr std::size_t inputBlockSize = 128;
constexpr std::size_t largeInputBlockSize = 64 * 1024;
constexpr std::size_t maxLineLength = 255;
constexpr unsigned char endOfDataMark = 26;
}  // namespace textFileLimits
