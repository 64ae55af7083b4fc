#pragma once
// The benchmark's tables: wall time and the paired ratios, CPU time, peak
// memory and write calls, how cost grows with the table, and the goals.
#include <string>
#include <vector>

#include "BenchPairs.h"

struct ReportSetting {
    int rounds;
    std::string folder;
    std::string program;
    std::string floor;
    std::vector<std::string> faces;  // their keys, in the order run
};

void printReport(const std::vector<Pair>& pairs, const ReportSetting& setting);
