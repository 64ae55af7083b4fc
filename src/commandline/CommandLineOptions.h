#pragma once
// The options and files of `cells2dxf [OPTION]... FILE...`, read by getopt_long.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drawing/SheetDrawing.h"
#include "sheets/CellSource.h"
#include "table/SheetTable.h"

// A file name that stands for standard input (as FILE) or standard output (as -o or --svg).
inline constexpr const char* standardStreamName = "-";

struct CommandLineOptions {
    std::optional<float> upperLeftX;  // stored in single precision, 0 included
    std::optional<float> upperLeftY;
    bool boxed = true;                 // the classic layout's boxes
    BoxChoice boxes = BoxChoice::all;  // the sheet layout's
    std::optional<bool> sheetLayout;   // --layout; otherwise each file's format decides
    std::optional<double> textHeight;  // the sheet layout's
    std::optional<double> rowHeight;
    std::optional<CellWindow> range;
    bool standalone = false;
    std::optional<std::string> layer;                // --layer; otherwise the classic layer
    std::optional<std::int16_t> insertionUnits;      // --units, as the header's $INSUNITS code
    std::optional<std::string> output;   // the drawing's name, exactly as given
    std::optional<std::string> picture;  // --svg
    bool quiet = false;
    std::optional<SourceFormat> format;  // --format; otherwise each file's extension or content decides
    SourceOptions source;
    std::vector<std::string> files;
};

struct ParsedCommandLine {
    enum class Action { convert, showHelp, showVersion, usageError };
    Action action = Action::convert;
    CommandLineOptions options;
    std::string usageError;  // one line, without the program's name, for usageError
};

// The arguments after the program's name. Options and files may come in any
// order; "--" ends the options. --help and --version act where they stand,
// so an error after them is not looked at.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);
