#pragma once
// The real program run with arguments, its standard output and standard error apart.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e/TmuxSession.h"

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
// at their defaults whatever the test's own; gives its process.
pid_t startProgram(const TestFolder& folder, const std::vector<std::string>& arguments);

// Waits for a started program; its exit status, or 128 + signal. One still
// running after 30 s is killed (and so ends with 128 + 9).
int waitForProgram(pid_t program);

// The drawing a plain conversion of the listing writes.
std::string drawingOfListing(const std::string& listing, const std::vector<std::string>& options = {});
