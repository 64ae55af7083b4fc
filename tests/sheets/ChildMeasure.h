#pragma once
// Reading a table in a child process, to measure what one read costs: the
// child's peak memory (less what it had from the test at the fork) and the
// time, printed by the test and held to bounds.
#include <cstdint>
#include <string>

#include "sheets/CellSource.h"

struct MeasuredRead {
    int errorNumber = 0;  // 0: read without error
    std::string detail;
    std::int64_t outside = 0;
    int cells = 0;
    double peakMebibytes = 0;  // above the child's memory at its start
    double seconds = 0;
};

MeasuredRead readInChild(const std::string& fileName, SourceFormat format, const SourceOptions& options = {});

// Whether the tests run under a sanitizer or valgrind, which cost memory and time of their own.
bool underInstrumentation();

// Prints the figures of one read under its name.
void printMeasure(const std::string& name, const MeasuredRead& read);
