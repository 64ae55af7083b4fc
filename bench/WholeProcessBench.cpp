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
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchInputs.h"
#include "BenchPairs.h"
#include "BenchReport.h"
#include "LargeWorkbookBench.h"
#include "ProcessRun.h"

namespace {

constexpr int defaultRounds = 31;
// Not a face of its own: the large workbooks, run after the faces.
constexpr const char* largeKey = "large";

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "cells2dxf_bench: %s\n", what.c_str());
    std::exit(2);
}

struct Options {
    int rounds = defaultRounds;
    std::vector<std::string> faces = {"form", "cli", "sheet", "xlsx", "numbers", "prices", "large"};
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
                 "  --rounds N      paired rounds (at least %d for the goals; default %d)\n"
                 "  --faces LIST    comma-separated, of:",
                 roundsForGoals, defaultRounds);
    for (const Face& face : knownFaces()) std::fprintf(to, " %s", face.key.c_str());
    std::fprintf(to,
                 " %s (workbooks of 100,000 and 1,000,000 cells)\n", largeKey);
    std::fprintf(to,
                 ""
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

}  // namespace

int main(int argc, char** argv) {
    Options options = readOptions(argc, argv);
    std::vector<const Face*> faces;
    bool large = false;
    for (const std::string& key : options.faces) {
        if (key == largeKey) {
            large = true;
        } else {
            faces.push_back(&faceNamed(key));
        }
    }
    for (std::string* program : {&options.program, &options.plain, &options.measurer}) {
        *program = absolutePath(*program);
        if (::access(program->c_str(), X_OK) != 0) fail(*program + ": " + std::strerror(errno));
    }
    const bool freshlyMade = options.folder.empty();
    if (!freshlyMade) makeFolder(options.folder);
    const std::string folder = absolutePath(freshlyMade ? freshFolder() : options.folder);

    std::vector<Pair> pairs;
    for (const TableSize& size : tableSizes) {
        for (const Face* face : faces) {
            // A folder of its own for each, so that no two write the same drawing.
            const std::string pairFolder = folder + "/" + face->key + "-" + std::to_string(size.cells());
            makeFolder(pairFolder);
            writeTable(pairFolder + "/" + face->tableName, size.rows);
            Pair pair{face, size, pairFolder, {}, {}, {}, {}};
            pair.program.arguments = {options.program};
            pair.program.arguments.insert(pair.program.arguments.end(), face->arguments.begin(), face->arguments.end());
            pair.program.folder = pairFolder;
            pair.program.input = face->answers;
            pair.floor.arguments = {options.plain, floorName(face->floor), pair.referencePath(), floorDrawingName};
            pair.floor.folder = pairFolder;
            pairs.push_back(std::move(pair));
        }
    }
    for (Pair& pair : pairs) prepare(options.measurer, pair);
    runRounds(options.measurer, pairs, options.rounds);
    checkDrawings(pairs);

    if (!pairs.empty()) printReport(pairs, {options.rounds, folder, options.program, options.plain, options.faces});
    if (large) runLargeWorkbooks(options.measurer, options.program, folder, options.rounds);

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
