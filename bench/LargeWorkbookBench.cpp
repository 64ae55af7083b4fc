/*
 * Generates two workbooks ten times apart in size, converts each in separate measured processes
 * and judges how memory and time scale. measure() takes one size from start to end: it writes the
 * workbook, runs the program on it, condenses the runs into one Result and deletes both files.
 * runLargeWorkbooks() then prints the two Results side by side and compares them, the smaller
 * serving as the baseline for the cost per cell.
 */
#include "LargeWorkbookBench.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ProcessRun.h"
#include "support/ZipWriter.h"

namespace {

constexpr int columns = 20;
constexpr int mostRounds = 5;
constexpr double peakGoalMiB = 200;
constexpr double costGrowthGoal = 1.2;

// Every odd column a label of 100 (shared strings), every even one a number.
void writeWorkbook(const std::string& path, int rows) {
    std::vector<WorkbookCell> cells;
    cells.reserve(static_cast<std::size_t>(rows) * columns);
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column) {
            // Row 1 starts with "label 2", then the number 2.25. The largest product, 50,000 * 20
            // = 1,000,000, fits an int.
            if (column % 2) {
                cells.push_back({row, column, "label " + std::to_string((row + column) % 100), false});
            } else {
                cells.push_back({row, column, std::to_string(row * column) + ".25", true});
            }
        }
    writeMinimalXlsx(path, cells);
}

// Sorts its own copy, so the caller's order stays. An even count averages the middle two: 4, 1, 3,
// 2 gives 2.5. At least one value is needed.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Result {
    int cells;
    double wallMs;
    double peakMiB;
    double costUs() const { return wallMs * 1000 / cells; }
};

Result measure(const std::string& measurer, const std::string& program, const std::string& folder, int rows,
               int rounds) {
    const std::string name = "LARGE-" + std::to_string(rows) + ".XLSX";
    writeWorkbook(folder + "/" + name, rows);
    // The workbook and drawing names are relative because the process starts in the folder.
    const Command command{{program, "-q", "-o", "LARGE.DXF", name}, folder, ""};
    std::vector<double> walls;
    std::vector<double> peaks;
    runMeasured(measurer, command);  // untimed: the file cache warmed
    for (int round = 0; round < rounds; ++round) {
        const Measured run = runMeasured(measurer, command);
        if (run.exitStatus != 0) {
            std::fprintf(stderr, "cells2dxf_bench: %s: ended with status %d\n", name.c_str(), run.exitStatus);
            std::exit(2);
        }
        walls.push_back(run.wallSeconds * 1000);
        peaks.push_back(static_cast<double>(run.peakKiB) / 1024);
    }
    ::unlink((folder + "/" + name).c_str());
    ::unlink((folder + "/LARGE.DXF").c_str());
    // One run over the limit is enough to miss the memory goal, so the highest peak counts. Both
    // figures need at least one round.
    return {rows * columns, median(walls), *std::max_element(peaks.begin(), peaks.end())};
}

}  // namespace

bool runLargeWorkbooks(const std::string& measurer, const std::string& program, const std::string& folder, int rounds) {
    rounds = std::min(rounds, mostRounds);
    const Result small = measure(measurer, program, folder, 5000, rounds);
    const Result large = measure(measurer, program, folder, 50000, rounds);
    std::printf("\nLarge workbooks in the sheet layout (%d columns; labels as shared strings, numbers), %d runs each:\n"
                "wall time median, peak resident memory the highest.\n\n",
                columns, rounds);
    std::printf("| cells | wall time, ms | per cell, us | peak memory, MiB |\n|---|---|---|---|\n");
    for (const Result& result : {small, large})
        std::printf("| %s | %.1f | %.3f | %.1f |\n", result.cells == 100000 ? "100,000" : "1,000,000", result.wallMs,
                    result.costUs(), result.peakMiB);
    // 250 ms for 100,000 cells is 2.5 us each and 2,750 ms for 1,000,000 is 2.75 us, a growth of
    // 1.1, which is within the goal.
    const double growth = large.costUs() / small.costUs();
    const bool peakMet = large.peakMiB < peakGoalMiB;
    const bool growthMet = growth <= costGrowthGoal;
    std::printf("\nGoals of the large workbooks:\n");
    std::printf("- 1,000,000 cells: peak memory %.1f MiB, goal under %.0f: %s\n", large.peakMiB, peakGoalMiB,
                peakMet ? "met" : "MISSED");
    std::printf("- cost per cell at 1,000,000 is %.3f times that at 100,000, goal at most %.1f: %s\n", growth,
                costGrowthGoal, growthMet ? "met" : "MISSED");
    return peakMet && growthMet;
}
