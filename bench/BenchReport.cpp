/*
 * Turns the measured runs into the printed report. Each figure takes the same path: a small
 * function picks one number from a run, spreadOf reduces the rounds to median, lowest and highest,
 * and the text helpers format the result for a Markdown table. Ratios are formed round by round
 * before the median is taken, so run i of one vector must belong to the same round as run i of the
 * other. The goals come last and reuse the same ratio and memory functions as the tables, so table
 * and verdict rest on the same figures.
 */
#include "BenchReport.h"

#include <sys/statfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Spread {
    double median;
    double low;
    double high;
};

// Takes its own copy, since sorting would otherwise disturb the round order that pairing relies
// on. Needs at least one value. An even count averages the middle two: 1, 2, 4, 10 gives a median
// of 3.
Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

// Reduces one figure of the runs, chosen by the function passed in, such as wallMs or peakMiB.
template <typename Of>
Spread spreadOf(const std::vector<Measured>& runs, Of of) {
    std::vector<double> values;
    for (const Measured& run : runs) values.push_back(of(run));
    return spreadOf(values);
}

double wallMs(const Measured& run) { return run.wallSeconds * 1000; }
double userMs(const Measured& run) { return run.userSeconds * 1000; }
double systemMs(const Measured& run) { return run.systemSeconds * 1000; }
double cpuMs(const Measured& run) { return (run.userSeconds + run.systemSeconds) * 1000; }
double peakMiB(const Measured& run) { return static_cast<double>(run.peakKiB) / 1024; }
double writeCalls(const Measured& run) { return static_cast<double>(run.writeCalls); }

// Divides within each round first, so a slowdown that hits both runs of a round largely cancels
// out. Both vectors must have the same length. Runs of 30 and 20 ms against floors of 20 and 10 ms
// give 1.5 and 2.0, so a median of 1.75.
Spread pairedRatios(const Pair& pair) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < pair.programRuns.size(); ++i)
        ratios.push_back(pair.programRuns[i].wallSeconds / pair.floorRuns[i].wallSeconds);
    return spreadOf(ratios);
}

std::string withThousands(long value) {
    std::string digits = std::to_string(value);
    // Works from the right, so a comma already inserted never shifts the places still to come:
    // 1234567 becomes 1234,567 and then 1,234,567. The loop stops before 0, which keeps 520 free
    // of a leading comma.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string spreadText(const Spread& spread, int decimals) {
    return fixed(spread.median, decimals) + " (" + fixed(spread.low, decimals) + " to " +
           fixed(spread.high, decimals) + ")";
}

// The cost of fsync depends on the file system, so the report names the one under the measured
// files. A type not listed is shown as its decimal number.
std::string fileSystemOf(const std::string& folder) {
    struct statfs status {};
    if (::statfs(folder.c_str(), &status) != 0) return "unknown file system";
    switch (static_cast<unsigned long>(status.f_type)) {
        case 0xEF53: return "ext4";
        case 0x01021994: return "tmpfs";
        case 0x58465342: return "xfs";
        case 0x9123683E: return "btrfs";
        case 0x794C7630: return "overlayfs";
        default: return "file system type " + std::to_string(static_cast<unsigned long>(status.f_type));
    }
}

// Takes the first "model name" line and skips the colon and the blank after it. Some processors
// have no such line and get the fallback text.
std::string processorName() {
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);)
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    return "unknown processor";
}

void printSetting(const ReportSetting& setting) {
    // Zeroed first, so the names print as empty text if uname fails.
    utsname system{};
    ::uname(&system);
    std::printf("cells2dxf whole-process benchmark: %d paired rounds, tables of 52 columns by 100, 10 and 1 rows\n",
                setting.rounds);
    std::printf("%s, %ld processors, %s %s; files in %s (%s)\n", processorName().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN),
                system.sysname, system.release, setting.folder.c_str(), fileSystemOf(setting.folder).c_str());
    std::printf("program %s\nfloor   %s\n\n", setting.program.c_str(), setting.floor.c_str());
}

std::string floorColumn(Floor floor) {
    return floor == Floor::items ? "each item in a write, fsync, rename" : "one write, fsync, rename";
}

void printWallTimes(const std::vector<Pair>& pairs) {
    std::printf("Wall time, ms: median (lowest to highest). Ratio: median of the rounds' paired ratios.\n\n");
    std::printf("| cells | face | program | floor | floor writes | program / floor | goal |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const Pair& pair : pairs) {
        // Goals apply to the largest table only, so the smaller ones leave the column blank, as
        // does a face whose time goal is 0.
        const std::string goal =
            pair.face->timeGoal > 0 && pair.size.largest() ? "at most " + fixed(pair.face->timeGoal, 2) : "";
        std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", withThousands(pair.size.cells()).c_str(),
                    pair.face->name.c_str(), spreadText(spreadOf(pair.programRuns, wallMs), 1).c_str(),
                    spreadText(spreadOf(pair.floorRuns, wallMs), 1).c_str(), floorColumn(pair.face->floor).c_str(),
                    spreadText(pairedRatios(pair), 3).c_str(), goal.c_str());
    }
}

void printCpuTimes(const std::vector<Pair>& pairs) {
    std::printf("\nCPU time, ms (medians). The program's own: its CPU time above the floor's.\n\n");
    std::printf("| cells | face | program user | program system | floor user | floor system | program's own |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const Pair& pair : pairs) {
        // A difference of two medians, not a median of paired differences; noise can make it
        // negative when the two are close.
        const double own = spreadOf(pair.programRuns, cpuMs).median - spreadOf(pair.floorRuns, cpuMs).median;
        std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", withThousands(pair.size.cells()).c_str(),
                    pair.face->name.c_str(), fixed(spreadOf(pair.programRuns, userMs).median, 1).c_str(),
                    fixed(spreadOf(pair.programRuns, systemMs).median, 1).c_str(),
                    fixed(spreadOf(pair.floorRuns, userMs).median, 1).c_str(),
                    fixed(spreadOf(pair.floorRuns, systemMs).median, 1).c_str(), fixed(own, 1).c_str());
    }
}

// Shared by the memory table and the goals. The sign is kept: a program that peaks below its floor
// gives a negative figure, which meets the goal.
double peakAboveMiB(const Pair& pair) {
    return spreadOf(pair.programRuns, peakMiB).median - spreadOf(pair.floorRuns, peakMiB).median;
}

void printMemory(const std::vector<Pair>& pairs) {
    std::printf("\nPeak resident memory from wait4, MiB (medians); write calls of every kind.\n\n");
    std::printf("| cells | face | program | floor | above the floor | goal | write calls: program | floor |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const Pair& pair : pairs) {
        const std::string goal = pair.size.largest() ? "at most +" + fixed(pair.face->memoryGoalMiB, 0) : "";
        // The cast drops the half that an even number of rounds can leave in a median: 3 and 4
        // calls give 3.5, shown as 3.
        std::printf("| %s | %s | %s | %s | %+.2f | %s | %s | %s |\n", withThousands(pair.size.cells()).c_str(),
                    pair.face->name.c_str(), fixed(spreadOf(pair.programRuns, peakMiB).median, 2).c_str(),
                    fixed(spreadOf(pair.floorRuns, peakMiB).median, 2).c_str(), peakAboveMiB(pair), goal.c_str(),
                    withThousands(static_cast<long>(spreadOf(pair.programRuns, writeCalls).median)).c_str(),
                    withThousands(static_cast<long>(spreadOf(pair.floorRuns, writeCalls).median)).c_str());
    }
}

// How the cost grows with the table: what a cell adds, and what is left at a
// table of one row (starting, the form, replacing the file).
void printGrowth(const std::vector<Pair>& pairs, const std::vector<std::string>& faces) {
    std::printf("\nGrowth, wall time medians: the cost of one more cell from 520 to 5,200 cells.\n\n");
    std::printf("| face | 52 cells | 520 cells | 5,200 cells | per added cell, program | per added cell, floor |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const std::string& key : faces) {
        // Slots run from the smallest table to the largest: 0 for one row, 1 for ten, 2 for a
        // hundred. Filling them by size makes the order of the pairs irrelevant.
        const Pair* bySize[3] = {};
        for (const Pair& pair : pairs)
            if (pair.face->key == key) bySize[pair.size.largest() ? 2 : pair.size.rows == 10 ? 1 : 0] = &pair;
        // The slope needs the medium and the large table and the row prints all three, so a face
        // lacking a size is left out.
        if (!bySize[0] || !bySize[1] || !bySize[2]) continue;
        // The slope between the two larger tables, in microseconds. Subtracting cancels the fixed
        // cost of a run, such as starting the process. With medians of 60 and 13.2 ms, 46.8 ms
        // spread over 4,680 added cells is 10 us per cell.
        const auto perCell = [&](bool program) {
            const auto& large = program ? bySize[2]->programRuns : bySize[2]->floorRuns;
            const auto& medium = program ? bySize[1]->programRuns : bySize[1]->floorRuns;
            const double added = bySize[2]->size.cells() - bySize[1]->size.cells();
            return (spreadOf(large, wallMs).median - spreadOf(medium, wallMs).median) * 1000 / added;
        };
        std::printf("| %s | %s ms | %s ms | %s ms | %s us | %s us |\n", bySize[0]->face->name.c_str(),
                    fixed(spreadOf(bySize[0]->programRuns, wallMs).median, 1).c_str(),
                    fixed(spreadOf(bySize[1]->programRuns, wallMs).median, 1).c_str(),
                    fixed(spreadOf(bySize[2]->programRuns, wallMs).median, 1).c_str(), fixed(perCell(true), 2).c_str(),
                    fixed(perCell(false), 2).c_str());
    }
}

// Returns null when that face was not run at that size. The pointer refers into the vector passed
// in and is good only while that vector is unchanged.
const Pair* pairOf(const std::vector<Pair>& pairs, const std::string& key, int rows) {
    for (const Pair& pair : pairs)
        if (pair.face->key == key && pair.size.rows == rows) return &pair;
    return nullptr;
}

// The goals on the largest table; a goal whose face was not run is left out.
void printGoals(const std::vector<Pair>& pairs, int rounds) {
    // Each check computes its own ok before joining it here, so one missed goal does not hide the
    // lines that follow.
    bool met = true;
    std::printf("\nGoals at 5,200 cells:\n");
    const Pair* form = pairOf(pairs, "form", 100);
    const Pair* commandLine = pairOf(pairs, "cli", 100);
    if (form && commandLine) {
        // Run in the same round, the two are paired like a program and its floor.
        std::vector<double> speedUps;
        // Indexes both faces by the form's rounds, so the command line needs as many runs. The
        // form is on top, so higher is better: 300 ms against 20 ms is 15 times faster.
        for (std::size_t i = 0; i < form->programRuns.size(); ++i)
            speedUps.push_back(form->programRuns[i].wallSeconds / commandLine->programRuns[i].wallSeconds);
        const Spread speedUp = spreadOf(speedUps);
        const bool ok = speedUp.median >= commandLineSpeedUpGoal;
        met = met && ok;
        std::printf("- command line: %s times faster than the form, goal at least %.0f: %s\n",
                    spreadText(speedUp, 1).c_str(), commandLineSpeedUpGoal, ok ? "met" : "MISSED");
    }
    const Pair* numbers = pairOf(pairs, "numbers", 100);
    const Pair* prices = pairOf(pairs, "prices", 100);
    if (numbers && prices) {
        std::vector<double> costs;
        // Here lower is better: prices at 21 ms against numbers at 20 ms cost 1.05 times as much,
        // within the goal.
        for (std::size_t i = 0; i < prices->programRuns.size(); ++i)
            costs.push_back(prices->programRuns[i].wallSeconds / numbers->programRuns[i].wallSeconds);
        const Spread cost = spreadOf(costs);
        const bool ok = cost.median <= formattedNumbersGoal;
        met = met && ok;
        std::printf("- numbers in #,##0.00: %s times the same in General, goal at most %.2f: %s\n",
                    spreadText(cost, 3).c_str(), formattedNumbersGoal, ok ? "met" : "MISSED");
    }
    for (const Pair& pair : pairs) {
        if (!pair.size.largest()) continue;
        if (pair.face->timeGoal > 0) {
            const double ratio = pairedRatios(pair).median;
            // Compares the unrounded ratio, so 1.1004 prints as 1.100 and still misses a goal of
            // 1.10.
            const bool ok = ratio <= pair.face->timeGoal;
            met = met && ok;
            std::printf("- %s: %.3f times its floor, goal at most %.2f: %s\n", pair.face->name.c_str(), ratio,
                        pair.face->timeGoal, ok ? "met" : "MISSED");
        }
        // Checked for each face on the largest table, including those without a time goal.
        const double above = peakAboveMiB(pair);
        const bool ok = above <= pair.face->memoryGoalMiB;
        met = met && ok;
        std::printf("- %s: peak memory %+.2f MiB above its floor, goal at most +%.0f: %s\n", pair.face->name.c_str(),
                    above, pair.face->memoryGoalMiB, ok ? "met" : "MISSED");
    }
    // Too few rounds turn the final verdict to MISSED even when each line above says met.
    if (rounds < roundsForGoals) {
        std::printf("- fewer than %d rounds: the figures are not enough to judge the goals\n", roundsForGoals);
        met = false;
    }
    std::printf("goals %s\n", met ? "met" : "MISSED");
}

}  // namespace

// The growth table follows the order of setting.faces; the other tables keep the order of the
// pairs. The verdict is only printed, not returned to the caller.
void printReport(const std::vector<Pair>& pairs, const ReportSetting& setting) {
    printSetting(setting);
    printWallTimes(pairs);
    printCpuTimes(pairs);
    printMemory(pairs);
    printGrowth(pairs, setting.faces);
    printGoals(pairs, setting.rounds);
}
