/*
 * Holds the fixed list of faces the benchmark can run, each with its input table, arguments, piped
 * answers and goals.
 */
#include "BenchPairs.h"

const char* floorName(Floor floor) { return floor == Floor::items ? "items" : "whole"; }

// Built on the first call and kept until the program ends, so the Face pointers held in each Pair
// stay valid. A time goal of 0 leaves the workbook faces with a memory goal only.
const std::vector<Face>& knownFaces() {
    static const std::vector<Face> faces = {
        {"form", "form, piped answers", Floor::items, "BENCH.PRN", {}, "BENCH\n\n\nn\n", 1.10, 2},
        {"cli", "command line", Floor::whole, "BENCH.PRN", {"-q", "-o", drawingName, "BENCH.PRN"}, "", 1.5, 2},
        {"sheet", "command line, sheet layout", Floor::whole, "BENCH.PRN",
         {"--layout=sheet", "-q", "-o", drawingName, "BENCH.PRN"}, "", 1.5, 2},
        {"xlsx", "command line, .xlsx", Floor::whole, "BENCH.XLSX",
         {"--layout=classic", "-q", "-o", drawingName, "BENCH.XLSX"}, "", 0, 8},
        {"numbers", "command line, .xlsx numbers in General", Floor::whole, "NUMBERS.XLSX",
         {"--layout=classic", "-q", "-o", drawingName, "NUMBERS.XLSX"}, "", 0, 8},
        {"prices", "command line, .xlsx numbers in #,##0.00", Floor::whole, "PRICES.XLSX",
         {"--layout=classic", "-q", "-o", drawingName, "PRICES.XLSX"}, "", 0, 8},
    };
    return faces;
}
