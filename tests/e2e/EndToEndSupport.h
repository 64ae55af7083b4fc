#pragma once
// What the tests of the real program share: runs of the program, listings to
// convert, drawings and folders to check.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/TmuxSession.h"

// The real program run with arguments, its standard output and standard error apart.
struct ProgramRun {
    int status = -1;  // exit status, or 128 + signal
    std::string out;
    std::string err;
};

// Runs the program in the folder; standard input from /dev/null unless given.
ProgramRun runProgram(const TestFolder& folder, const std::vector<std::string>& arguments,
                      const std::optional<std::string>& input = std::nullopt);

// Starts the program in the folder without waiting for it, its output
// streams to /dev/null and standard input from /dev/null, the ending signals
// at their defaults whatever the test's own, but those given ignored (as
// nohup leaves SIGHUP); gives its process.
pid_t startProgram(const TestFolder& folder, const std::vector<std::string>& arguments,
                   const std::vector<int>& ignoredSignals = {});

// Waits for a started program; its exit status, or 128 + signal. One still
// running after 30 s is killed (and so ends with 128 + 9).
int waitForProgram(pid_t program);

// The drawing a plain conversion of the listing writes.
std::string drawingOfListing(const std::string& listing, const std::vector<std::string>& options = {});

// The sample listing, examples/PARTS.PRN.
std::string sampleListing();

// Every cell of the grid's first columns (all 60 reach BH) by rows 1 to 100,
// with a text of textLength letters; the whole listed `times` over (a later
// line replaces the earlier text).
std::string cellGridListing(std::size_t textLength, int times, int columns = 60);

// About 350 KB of listing, 630 KB of drawing: a conversion of a quarter of a
// second here, long enough to be interrupted while it writes.
std::string largeGridListing();

// The columns A to D, rows 1 to 100, each text c and its row: about 4 KB of
// listing, ten times that of drawing, enough to fill a small disk.
std::string fourColumnListing();

bool isWholeDrawing(const std::string& bytes);
// A drawing in a failure message: its size and how it begins.
std::string describedDrawing(const std::string& bytes);
// The texts of a drawing's TEXT entities, in the order written.
std::vector<std::string> drawingTexts(const std::string& bytes);

// A drawing of last week in the folder, mode 0640; and the check that it is
// still there byte for byte, its mode too.
void placeOldDrawing(const TestFolder& folder, const std::string& name);
void expectOldDrawing(const TestFolder& folder, const std::string& name);

// A drawing's lines, each without its CR LF; bytes after the last line end are a failure.
std::vector<std::string> drawingLines(const std::string& bytes);

// A TEXT entity's insertion point as written, and its text.
struct DrawnText {
    std::string x;
    std::string y;
    std::string text;
};
std::vector<DrawnText> drawnTexts(const std::string& bytes);

// The names in a folder, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder);
