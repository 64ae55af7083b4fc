#pragma once
// The texts of the command line: names shown so that no control byte reaches
// the terminal, the words of an error, the report line, the help and version.
#include <cstdint>
#include <string>
#include <string_view>

#include "services/NumberText.h"
#include "services/RunTimeError.h"

// A name as a message shows it: as it stands when it holds only plain
// characters (letters, digits, UTF-8 text and . _ - / + , : @ % = ^ ~);
// otherwise in single quotes; a name with control bytes or bytes that are not
// UTF-8 in the shell's $'...' form with octal escapes.
std::string shownName(std::string_view name);

// Always in quotes, by the same rules: for option values ('1cm', '').
std::string quotedText(std::string_view text);

// A text from a file, such as a reader's detail: every control byte and every
// byte that is not part of UTF-8 text becomes '?'.
std::string printableText(std::string_view text);

// A number in the number text without its sign blank and trailing blank.
std::string shownNumber(Extended value);
inline std::string shownNumber(std::size_t count) { return shownNumber(static_cast<Extended>(count)); }

// What the named file was to the conversion when the error came: the words for
// a missing file depend on it.
enum class FileRole { listing, otherInput, output };

// "cells2dxf: FILE: WORDS (error N)"; the words are the error's detail when it has one.
std::string errorMessage(std::string_view shownFile, FileRole role, const RunTimeError& error);

struct ConversionReport {
    std::string input;    // as shown
    std::string drawing;  // as shown
    int cells = 0;
    int columns = 0;
    int rows = 0;
    Extended lowerRightX = 0;
    Extended lowerRightY = 0;
};

// One line per converted file, without the line end.
std::string reportLine(const ConversionReport& report);

// The warning for cells the grid cannot hold, without the line end; in the
// sheet layout, for those beyond the largest sheet (XFD1048576).
std::string outsideCellsWarning(std::string_view shownInput, std::int64_t count, bool sheetLayout = false);

// A reader's warning, and the warning for a table without a cell (its drawing
// is still written), without the line end.
std::string readerWarning(std::string_view shownInput, std::string_view warning);
std::string noCellsWarning(std::string_view shownInput);

// The second line of every usage error.
inline constexpr std::string_view tryHelpLine = "Try 'cells2dxf --help' for more information.";

std::string_view helpText();     // every line ended
std::string versionText();       // "cells2dxf VERSION" and a line end
