// A listing of any bytes, read to its end through TextFile in blocks of either
// size: the lines are the file's data cut at the line ends, each its first 255
// bytes, nothing added.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "services/TextFile.h"
#include "services/TextStore.h"

namespace {

// In the working folder, which the fuzz runner makes for this target alone.
constexpr const char* listingName = "FUZZ.PRN";

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// The non-empty lines the data must give: the runs between line ends, each
// cut to 255 bytes (the rest of a longer run is passed over).
std::vector<std::string> expectedLines(std::string_view data) {
    std::vector<std::string> lines;
    std::string run;
    auto finish = [&] {
        if (!run.empty()) lines.push_back(run.substr(0, TextFile::maxLineLength));
        run.clear();
    };
    for (char c : data) {
        if (isLineEnd(c)) {
            finish();
        } else {
            run += c;
        }
    }
    finish();
    return lines;
}

// Read to the end in the given blocks: the lines the data must give, and the store given back.
void checkReading(std::string_view data, TextFile::Reads reads) {
    std::size_t lineEnds = 0;
    for (char c : data) lineEnds += isLineEnd(c);

    std::vector<std::string> delivered;
    std::size_t emptyLines = 0;
    {
        const auto listing = TextFile::openForReading(listingName, reads);
        // Every read takes at least one byte, so the data bound the number of reads.
        for (std::size_t lineReads = 0; !listing->atEnd(); ++lineReads) {
            FUZZ_CHECK(lineReads <= data.size(), "more reads than bytes");
            const std::string line(listing->readLine());
            FUZZ_CHECK(line.size() <= TextFile::maxLineLength, "a line of %zu bytes", line.size());
            for (char c : line) {
                FUZZ_CHECK(c != static_cast<char>(TextFile::endOfDataMark), "the end-of-data mark delivered");
                FUZZ_CHECK(!isLineEnd(c), "a line end inside a line");
            }
            if (line.empty()) {
                ++emptyLines;
            } else {
                delivered.push_back(line);
            }
        }
        bool pastEnd = false;
        try {
            listing->readLine();
        } catch (const RunTimeError& error) {
            pastEnd = error.number == errorNumber::inputPastEnd;
        }
        FUZZ_CHECK(pastEnd, "a read after the end is not error 62");
        closeAllFiles();
    }
    FUZZ_CHECK(delivered == expectedLines(data), "the lines differ from the data cut at its line ends");
    FUZZ_CHECK(emptyLines <= lineEnds, "%zu empty lines from %zu line ends", emptyLines, lineEnds);
    FUZZ_CHECK(textStore().used() == 0, "the text store keeps %zu bytes after the file is closed",
               textStore().used());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(bytes), size);
    std::FILE* file = std::fopen(listingName, "wb");
    FUZZ_CHECK(file != nullptr, "cannot make %s", listingName);
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);

    const std::string_view data = content.substr(0, content.find(static_cast<char>(TextFile::endOfDataMark)));
    checkReading(data, TextFile::Reads::inBlocks);
    checkReading(data, TextFile::Reads::large);
    return 0;
}
