#pragma once
// One whole process, started and timed the way a user's shell would run it:
// its standard input piped from given bytes, its output to /dev/null. It is
// started and measured by cells2dxf_measure, so that the benchmark's own memory
// does not show in its peak.
#include <string>
#include <vector>

struct Command {
    std::vector<std::string> arguments;  // arguments[0] is the program's path
    std::string folder;                  // where it runs
    std::string input;                   // piped to its standard input; empty: /dev/null
};

struct Measured {
    double wallSeconds = 0;    // from just before its start to its exit
    double userSeconds = 0;    // from wait4
    double systemSeconds = 0;  // from wait4
    long peakKiB = 0;          // peak resident memory, from wait4
    long writeCalls = -1;      // write calls of every kind; -1 where the kernel keeps no count
    int exitStatus = -1;       // -1 when it did not exit (a signal ended it)
};

// Runs the command to its end under the measuring program; a failure to start
// it ends the benchmark.
Measured runMeasured(const std::string& measurer, const Command& command);
