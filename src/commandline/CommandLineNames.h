#pragma once
// Which files one FILE of the command line reads and writes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commandline/CommandLineOptions.h"
#include "sheets/CellSource.h"

struct ConversionFiles {
    std::string input;    // a name, or "-" for standard input
    std::optional<SourceFormat> format;  // nothing: told from the content once opened
    // Both named exactly: unlike the form's, a drawing named after its input
    // replaces only the file of that very name.
    std::string drawing;                 // a name, or "-" for standard output
    std::optional<std::string> picture;
};

// The input is FILE itself, except that a FILE that does not exist, has no
// extension and is read as a listing is a base name: PLAN reads PLAN.PRN. The
// drawing is -o's name, else the input's with its extension replaced.
// The format: --format, else the extension's, else nothing (told from the content).
ConversionFiles conversionFiles(const std::string& file, const CommandLineOptions& options);

// The input's name with its extension replaced: .dxf after an extension
// written in small letters (plan.csv), .DXF after any other and for a base name.
std::string drawingNameFor(std::string_view inputName, bool baseName);

// Before anything is written: a command whose FILEs would write one drawing (or
// whose drawing and picture are one file) under any spelling, in words; empty
// when every output is a file of its own.
std::string sharedOutputs(const std::vector<ConversionFiles>& files);
