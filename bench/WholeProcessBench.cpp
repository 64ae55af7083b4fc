// Times the program as a user times it: whole processes, started, fed their
// answers through a pipe, run to their exit, each set beside the floor of its
// face, a plain program that writes the same drawing the same way and does
// nothing else (cells2dxf_plainwrites).
//
// Every face converts tables of 52 columns by 100, 10 and 1 rows. A first,
// untimed run of each writes the reference drawing whose bytes and items the
// floor writes again. Then the rounds: in each, every program runs beside its
// floor, back to back, in an order that alternates from round to round, so
// neither always meets a cold or a warm machine. The time ratio is the median of
// the rounds' own ratios: a busy moment slows a pair alike more often than it
// slows one of the two. CPU time and peak memory come from wait4, write calls
// from the kernel's count of the ended process.
//
// Google Benchmark is not used: it repeats a function inside its own process
// and chooses the repetitions itself, while every sample here is a separate
// process, paired with its floor in a fixed alternating order and measured by
// wait4; its loop would only stand around the code below.
//
//   cells2dxf_bench [--rounds N] [--faces form,...] [--folder DIR] [--keep]
//                   [--program PATH] [--plain PATH]
#include <getopt.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "BenchInputs.h"
#include "ProcessRun.h"

namespace {

constexpr int defaultRounds = 15;
constexpr double commandLineSpeedUpGoal = 10;
constexpr const char* drawingName = "BENCH.DXF";
constexpr const char* floorDrawingName = "FLOOR.DXF";

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "cells2dxf_bench: %s\n", what.c_str());
    std::exit(2);
}

// How the floor writes the drawing.
enum class Floor {
    items,  // one write per item, as the form writes
    whole,  // the finished drawing in one write: the least any safe replacement costs
};

const char* floorName(Floor floor) { return floor == Floor::items ? "items" : "whole"; }

// One way of running the program on a table.
struct Face {
    std::string key;  // its name in --faces
    std::string name;
    Floor floor;
    std::string tableName;               // the file it converts
    std::vector<std::string> arguments;  // after the program's path
    std::string answers;                 // piped to its standard input
    double timeGoal;                     // at most this many times its floor's time; 0: none
    double memoryGoalMiB;                // at most this much above its floor's peak
};

const std::vector<Face>& knownFaces() {
    static const std::vector<Face> faces = {
        {"form", "form, piped answers", Floor::items, "BENCH.PRN", {}, "BENCH\n\n\nn\n", 1.10, 2},
        {"cli", "command line", Floor::whole, "BENCH.PRN", {"-q", "-o", drawingName, "BENCH.PRN"}, "", 0, 2},
    };
    return faces;
}

struct TableSize {
    int rows;
    int cells() const { return rows * benchColumns; }
};

const TableSize tableSizes[] = {{100}, {10}, {1}};

// A face on a table of one size: the program's runs and its floor's, round by round.
struct Pair {
    const Face* face;
    TableSize size;
    std::string folder;
    Command program;
    Command floor;
    std::vector<Measured> programRuns;
    std::vector<Measured> floorRuns;

    std::string referencePath() const { return folder + "/REFERENCE-" + face->key + ".DXF"; }
};

struct Options {
    int rounds = defaultRounds;
    std::vector<std::string> faces = {"form", "cli"};
    std::string folder;  // empty: a fresh one, removed at the end
    bool keep = false;
    std::string program = CELLS2DXF_PROGRAM;
    std::string plain = CELLS2DXF_PLAIN_WRITES;
    std::string measurer = CELLS2DXF_MEASURE;
};

std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

void printUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: cells2dxf_bench [--rounds N] [--faces LIST] [--folder DIR] [--keep]\n"
                 "                       [--program PATH] [--plain PATH]\n"
                 "Times whole runs of the program beside a plain program that writes the same\n"
                 "drawing the same way, on tables of 5,200, 520 and 52 cells.\n"
                 "  --rounds N      paired rounds (at least 15 for the goals; default %d)\n"
                 "  --faces LIST    comma-separated, of:",
                 defaultRounds);
    for (const Face& face : knownFaces()) std::fprintf(to, " %s", face.key.c_str());
    std::fprintf(to,
                 "\n"
                 "  --folder DIR    run in DIR (kept) instead of a fresh folder under $TMPDIR or /tmp\n"
                 "  --keep          keep the fresh folder\n"
                 "  --program PATH  the program (default %s)\n"
                 "  --plain PATH    the floor program (default %s)\n",
                 CELLS2DXF_PROGRAM, CELLS2DXF_PLAIN_WRITES);
}

Options readOptions(int argc, char** argv) {
    static const option longOptions[] = {{"rounds", required_argument, nullptr, 'r'},
                                         {"faces", required_argument, nullptr, 'f'},
                                         {"folder", required_argument, nullptr, 'd'},
                                         {"keep", no_argument, nullptr, 'k'},
                                         {"program", required_argument, nullptr, 'p'},
                                         {"plain", required_argument, nullptr, 'P'},
                                         {"help", no_argument, nullptr, 'h'},
                                         {nullptr, 0, nullptr, 0}};
    Options options;
    for (int option; (option = getopt_long(argc, argv, "", longOptions, nullptr)) != -1;) {
        switch (option) {
            case 'r': options.rounds = std::atoi(optarg); break;
            case 'f': options.faces = splitAtCommas(optarg); break;
            case 'd': options.folder = optarg; break;
            case 'k': options.keep = true; break;
            case 'p': options.program = optarg; break;
            case 'P': options.plain = optarg; break;
            case 'h': printUsage(stdout); std::exit(0);
            default: printUsage(stderr); std::exit(2);
        }
    }
    if (optind != argc || options.rounds < 1) {
        printUsage(stderr);
        std::exit(2);
    }
    return options;
}

const Face& faceNamed(const std::string& key) {
    for (const Face& face : knownFaces())
        if (face.key == key) return face;
    fail("no face called \"" + key + "\"; --help lists them");
}

void makeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) fail(path + ": " + std::strerror(errno));
}

// The runs start in their own folders, so every path they are given is absolute.
std::string absolutePath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) fail(path + ": " + std::strerror(errno));
    std::string absolute(resolved);
    std::free(resolved);
    return absolute;
}

std::string freshFolder() {
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/cells2dxf-bench.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) fail(pattern + ": " + std::strerror(errno));
    return pattern;
}

// ---- the runs ----

void requireExit(const Measured& measured, const Command& command) {
    if (measured.exitStatus == 0) return;
    std::string line;
    for (const std::string& argument : command.arguments) line += " " + argument;
    fail("in " + command.folder + ":" + line + ": ended with status " + std::to_string(measured.exitStatus));
}

// The untimed first runs: the reference drawing, and a drawing of each name to replace.
void prepare(const std::string& measurer, Pair& pair) {
    requireExit(runMeasured(measurer, pair.program), pair.program);
    const std::string drawing = fileBytes(pair.folder + "/" + drawingName);
    if (drawing.size() < 2 || drawing.compare(drawing.size() - 2, 2, "\r\n") != 0)
        fail(pair.folder + "/" + drawingName + ": the drawing does not end with CR LF");
    writeFile(pair.referencePath(), drawing);
    requireExit(runMeasured(measurer, pair.floor), pair.floor);
}

void runRounds(const std::string& measurer, std::vector<Pair>& pairs, int rounds) {
    const bool showProgress = ::isatty(2);
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            Pair& pair = pairs[i];
            const bool programFirst = (static_cast<std::size_t>(round) + i) % 2 == 0;
            Measured program, floor;
            if (programFirst) program = runMeasured(measurer, pair.program);
            floor = runMeasured(measurer, pair.floor);
            if (!programFirst) program = runMeasured(measurer, pair.program);
            requireExit(program, pair.program);
            requireExit(floor, pair.floor);
            pair.programRuns.push_back(program);
            pair.floorRuns.push_back(floor);
        }
        if (showProgress) std::fprintf(stderr, "\rround %d of %d", round + 1, rounds);
    }
    if (showProgress) std::fprintf(stderr, "\n");
}

void checkDrawings(const std::vector<Pair>& pairs) {
    for (const Pair& pair : pairs) {
        const std::string reference = fileBytes(pair.referencePath());
        if (fileBytes(pair.folder + "/" + drawingName) != reference)
            fail(pair.folder + ": the last drawing differs from the first");
        if (fileBytes(pair.folder + "/" + floorDrawingName) != reference)
            fail(pair.folder + ": the floor's drawing differs from the program's");
    }
}

// ---- the figures ----

struct Spread {
    double median;
    double low;
    double high;
};

Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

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

Spread pairedRatios(const Pair& pair) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < pair.programRuns.size(); ++i)
        ratios.push_back(pair.programRuns[i].wallSeconds / pair.floorRuns[i].wallSeconds);
    return spreadOf(ratios);
}

std::string withThousands(long value) {
    std::string digits = std::to_string(value);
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

std::string processorName() {
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);)
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    return "unknown processor";
}

void printSetting(const Options& options, const std::string& folder) {
    utsname system{};
    ::uname(&system);
    std::printf("cells2dxf whole-process benchmark: %d paired rounds, tables of 52 columns by 100, 10 and 1 rows\n",
                options.rounds);
    std::printf("%s, %ld processors, %s %s; files in %s (%s)\n", processorName().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN),
                system.sysname, system.release, folder.c_str(), fileSystemOf(folder).c_str());
    std::printf("program %s\nfloor   %s\n\n", options.program.c_str(), options.plain.c_str());
}

std::string floorColumn(Floor floor) {
    return floor == Floor::items ? "each item in a write, fsync, rename" : "one write, fsync, rename";
}

void printWallTimes(const std::vector<Pair>& pairs) {
    std::printf("Wall time, ms: median (lowest to highest). Ratio: median of the rounds' paired ratios.\n\n");
    std::printf("| cells | face | program | floor | floor writes | program / floor | goal |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const Pair& pair : pairs) {
        const std::string goal =
            pair.face->timeGoal > 0 && pair.size.rows == 100 ? "at most " + fixed(pair.face->timeGoal, 2) : "";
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
        const double own = spreadOf(pair.programRuns, cpuMs).median - spreadOf(pair.floorRuns, cpuMs).median;
        std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", withThousands(pair.size.cells()).c_str(),
                    pair.face->name.c_str(), fixed(spreadOf(pair.programRuns, userMs).median, 1).c_str(),
                    fixed(spreadOf(pair.programRuns, systemMs).median, 1).c_str(),
                    fixed(spreadOf(pair.floorRuns, userMs).median, 1).c_str(),
                    fixed(spreadOf(pair.floorRuns, systemMs).median, 1).c_str(), fixed(own, 1).c_str());
    }
}

double peakAboveMiB(const Pair& pair) {
    return spreadOf(pair.programRuns, peakMiB).median - spreadOf(pair.floorRuns, peakMiB).median;
}

void printMemory(const std::vector<Pair>& pairs) {
    std::printf("\nPeak resident memory from wait4, MiB (medians); write calls of every kind.\n\n");
    std::printf("| cells | face | program | floor | above the floor | goal | write calls: program | floor |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const Pair& pair : pairs) {
        const std::string goal = pair.size.rows == 100 ? "at most +" + fixed(pair.face->memoryGoalMiB, 0) : "";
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
        const Pair* bySize[3] = {};
        for (const Pair& pair : pairs)
            if (pair.face->key == key) bySize[pair.size.rows == 100 ? 2 : pair.size.rows == 10 ? 1 : 0] = &pair;
        if (!bySize[0] || !bySize[1] || !bySize[2]) continue;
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

const Pair* pairOf(const std::vector<Pair>& pairs, const std::string& key, int rows) {
    for (const Pair& pair : pairs)
        if (pair.face->key == key && pair.size.rows == rows) return &pair;
    return nullptr;
}

// The goals on the largest table; a goal whose face was not run is left out.
void printGoals(const std::vector<Pair>& pairs, int rounds) {
    bool met = true;
    std::printf("\nGoals at 5,200 cells:\n");
    const Pair* form = pairOf(pairs, "form", 100);
    const Pair* commandLine = pairOf(pairs, "cli", 100);
    if (form && commandLine) {
        // Run in the same round, the two are paired like a program and its floor.
        std::vector<double> speedUps;
        for (std::size_t i = 0; i < form->programRuns.size(); ++i)
            speedUps.push_back(form->programRuns[i].wallSeconds / commandLine->programRuns[i].wallSeconds);
        const Spread speedUp = spreadOf(speedUps);
        const bool ok = speedUp.median >= commandLineSpeedUpGoal;
        met = met && ok;
        std::printf("- command line: %s times faster than the form, goal at least %.0f: %s\n",
                    spreadText(speedUp, 1).c_str(), commandLineSpeedUpGoal, ok ? "met" : "MISSED");
    }
    for (const Pair& pair : pairs) {
        if (pair.size.rows != 100) continue;
        if (pair.face->timeGoal > 0) {
            const double ratio = pairedRatios(pair).median;
            const bool ok = ratio <= pair.face->timeGoal;
            met = met && ok;
            std::printf("- %s: %.3f times its floor, goal at most %.2f: %s\n", pair.face->name.c_str(), ratio,
                        pair.face->timeGoal, ok ? "met" : "MISSED");
        }
        const double above = peakAboveMiB(pair);
        const bool ok = above <= pair.face->memoryGoalMiB;
        met = met && ok;
        std::printf("- %s: peak memory %+.2f MiB above its floor, goal at most +%.0f: %s\n", pair.face->name.c_str(),
                    above, pair.face->memoryGoalMiB, ok ? "met" : "MISSED");
    }
    if (rounds < defaultRounds) {
        std::printf("- fewer than %d rounds: the figures are not enough to judge the goals\n", defaultRounds);
        met = false;
    }
    std::printf("goals %s\n", met ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    Options options = readOptions(argc, argv);
    std::vector<const Face*> faces;
    for (const std::string& key : options.faces) faces.push_back(&faceNamed(key));
    for (std::string* program : {&options.program, &options.plain, &options.measurer}) {
        *program = absolutePath(*program);
        if (::access(program->c_str(), X_OK) != 0) fail(*program + ": " + std::strerror(errno));
    }
    const bool freshlyMade = options.folder.empty();
    if (!freshlyMade) makeFolder(options.folder);
    const std::string folder = absolutePath(freshlyMade ? freshFolder() : options.folder);

    std::vector<Pair> pairs;
    for (const TableSize& size : tableSizes) {
        const std::string sizeFolder = folder + "/cells-" + std::to_string(size.cells());
        makeFolder(sizeFolder);
        for (const Face* face : faces) {
            writeTable(sizeFolder + "/" + face->tableName, size.rows);
            Pair pair{face, size, sizeFolder, {}, {}, {}, {}};
            pair.program.arguments = {options.program};
            pair.program.arguments.insert(pair.program.arguments.end(), face->arguments.begin(), face->arguments.end());
            pair.program.folder = sizeFolder;
            pair.program.input = face->answers;
            pair.floor.arguments = {options.plain, floorName(face->floor), pair.referencePath(), floorDrawingName};
            pair.floor.folder = sizeFolder;
            pairs.push_back(std::move(pair));
        }
    }
    for (Pair& pair : pairs) prepare(options.measurer, pair);
    runRounds(options.measurer, pairs, options.rounds);
    checkDrawings(pairs);

    printSetting(options, folder);
    printWallTimes(pairs);
    printCpuTimes(pairs);
    printMemory(pairs);
    printGrowth(pairs, options.faces);
    printGoals(pairs, options.rounds);

    if (freshlyMade && !options.keep) {
        for (const Pair& pair : pairs) {
            for (const std::string& name : {std::string(drawingName), std::string(floorDrawingName), pair.face->tableName})
                ::unlink((pair.folder + "/" + name).c_str());
            ::unlink(pair.referencePath().c_str());
            ::rmdir(pair.folder.c_str());
        }
        ::rmdir(folder.c_str());
    }
    return 0;
}
