#pragma once
// What the benchmark runs: the faces of the program, each on tables of three
// sizes, every one paired with the floor of its face.
#include <string>
#include <vector>

#include "BenchInputs.h"
#include "ProcessRun.h"

constexpr const char* drawingName = "BENCH.DXF";
constexpr const char* floorDrawingName = "FLOOR.DXF";

// Fewer rounds than this are not enough to judge the goals.
constexpr int roundsForGoals = 15;
// The command line, at least this many times faster than the form.
constexpr double commandLineSpeedUpGoal = 10;
// A workbook's numbers shown through #,##0.00, at most this many times the cost of the same in General.
constexpr double formattedNumbersGoal = 1.10;

// How the floor writes the drawing.
enum class Floor {
    items,  // one write per item, as the form writes
    whole,  // the finished drawing in one write: the least any safe replacement costs
};

// Its first argument.
const char* floorName(Floor floor);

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

const std::vector<Face>& knownFaces();

struct TableSize {
    int rows;
    int cells() const { return rows * benchColumns; }
    bool largest() const { return rows == 100; }
};

constexpr TableSize tableSizes[] = {{100}, {10}, {1}};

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
