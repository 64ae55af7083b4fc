/*
 * Turns names, errors, numbers and results into the strings the command line prints. The quoting
 * and cleaning functions share one scanner, walk, which hands over whole UTF-8 characters and
 * single bytes; they differ in what they do with those bytes. The message builders insert the file
 * name they are given unchanged, so the caller has to pass it through shownName first. Nothing
 * here writes output or keeps state, and only the help and version texts bring their own line
 * ends.
 */
#include "commandline/CommandLineMessages.h"

#include <optional>

#include "sheets/TextEncodings.h"

#ifndef CELLS2DXF_VERSION
#error "CELLS2DXF_VERSION comes from the build"
#endif

namespace {

// The ranges are spelled out, so the locale has no say. A blank, a quote, $ or * is not in the
// list, and one such byte is enough for shownName to quote the whole name.
bool plainByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("._-/+,:@%=^~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool printableAscii(unsigned char c) { return c >= 0x20 && c < 0x7f; }

// The length of the UTF-8 character at the start of the text when it is one
// from U+00A0 on (so no C1 control); 0 otherwise.
std::size_t utf8Character(std::string_view text) {
    // An empty text has no position 0 to decode.
    if (text.empty()) return 0;
    const std::optional<Utf8Character> character = utf8CharacterAt(text, 0);
    // The bound shuts out ASCII as well as the C1 controls. U+0085, stored as C2 85, gives 0, so
    // walk passes on its two bytes one by one.
    return character && character->codePoint >= 0xA0 ? character->length : 0;
}

// Calls plain(part) for each printable run piece and odd(byte) for every other byte.
template <class Plain, class Odd>
void walk(std::string_view text, Plain plain, Odd odd) {
    // The header has no step because each branch advances by what it consumed: two bytes for é,
    // one for a line end.
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = utf8Character(text.substr(i)); length > 0) {
            plain(text.substr(i, length));
            i += length;
        } else {
            // Ordinary ASCII letters come this way too, so every odd callback has to deal with
            // printable bytes. The cast keeps bytes from 0x80 up positive for the comparisons and
            // shifts made there.
            odd(static_cast<unsigned char>(text[i]));
            ++i;
        }
    }
}

// Two passes: the first finds out whether a byte outside printable ASCII needs an escape, the
// second writes the text in the form chosen.
std::string quoted(std::string_view text) {
    bool printable = true;
    walk(text, [](std::string_view) {}, [&](unsigned char c) { printable = printable && printableAscii(c); });
    if (printable) {
        // Nothing can be escaped inside single quotes, so an apostrophe closes them, stands
        // escaped by itself and opens them again: it's becomes 'it'\''s'.
        std::string shown = "'";
        walk(text, [&](std::string_view part) { shown += part; },
             [&](unsigned char c) { shown += c == '\'' ? std::string("'\\''") : std::string(1, static_cast<char>(c)); });
        return shown + "'";
    }
    std::string shown = "$'";
    walk(text, [&](std::string_view part) { shown += part; },
         [&](unsigned char c) {
             switch (c) {
             // In this form a backslash begins an escape, so one in the text has to be doubled.
             case '\\': shown += "\\\\"; break;
             case '\'': shown += "\\'"; break;
             case '\t': shown += "\\t"; break;
             case '\n': shown += "\\n"; break;
             case '\r': shown += "\\r"; break;
             default:
                 if (printableAscii(c)) {
                     shown += static_cast<char>(c);
                 } else {
                     shown += '\\';
                     // Three bits a digit, highest first: 0x1B is 27, giving 0, 3, 3 and so \033.
                     // Writing all three digits keeps a digit that follows in the text from being
                     // read as part of the escape.
                     for (const int shift : {6, 3, 0}) shown += static_cast<char>('0' + ((c >> shift) & 7));
                 }
             }
         });
    return shown + "'";
}

// The words of the error table, for an error that brings no detail.
std::string_view errorWords(int number, FileRole role) {
    switch (number) {
    case errorNumber::argumentOutOfRange: return "an argument out of range";
    case errorNumber::overflow: return "a number too large";
    case errorNumber::outOfMemory: return "out of memory";
    case errorNumber::divisionByZero: return "a division by zero";
    case errorNumber::badFileContent: return "a file whose content is not of its format";
    case errorNumber::textStoreFull: return "the texts fill the 64 KB text store";
    case errorNumber::outOfPaper: return "the printer is out of paper";
    case errorNumber::fileNotFound:
        // The one entry that looks at the role.
        return role == FileRole::listing ? "the listing does not exist" : "the file does not exist";
    case errorNumber::badFileMode: return "a file used against its mode";
    case errorNumber::deviceFailure: return "a device failure (input/output error)";
    case errorNumber::diskFull: return "the disk is full";
    case errorNumber::inputPastEnd: return "a line read past the end of a file";
    case errorNumber::badFileName: return "a name the file system cannot take";
    case errorNumber::tooManyFiles: return "too many open files";
    case errorNumber::writeProtected: return "a read-only file system";
    case errorNumber::driveNotReady: return "the drive is not ready";
    case errorNumber::mediaFault: return "a disk media fault";
    case errorNumber::notSameDevice: return "two names on different devices";
    case errorNumber::accessDenied: return "access denied";
    case errorNumber::pathNotFound: return "a folder of the path does not exist";
    default: return "a failure the system gives no number of its own";
    }
}

// The plural is a bare s, so the thing must be a word that takes one: 1 gives "1 cell", 0 gives "0
// cells".
std::string counted(std::int64_t count, std::string_view thing) {
    return shownNumber(static_cast<Extended>(count)) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

// The adjacent literals join into one text. Each needs its own \n, since helpText adds nothing.
constexpr std::string_view help =
    "Usage: cells2dxf [OPTION]... FILE...\n"
    "Turn each table FILE (a .prn listing, .csv, .xlsx, .ods, or a DOS worksheet:\n"
    ".wk1 .wks .wq1 ...) into a DXF drawing. Without arguments: the entry form.\n"
    "\n"
    "  -x, --left=X, -y, --top=Y  the table's upper-left corner (.75 and 12.75)\n"
    "      --layout=LAYOUT  sheet: as the sheet aligns it (all but .prn); classic\n"
    "      --text-height=H  the sheet layout's text height (.125); --row-height=R\n"
    "      --range=A1:F40   draw that part of the sheet only\n"
    "      --boxes=BOXES    all, sheet (the workbook's borders) or none (--no-boxes)\n"
    "  -s, --standalone     a drawing complete in itself: header, tables, entities\n"
    "      --layer=NAME     the entities' layer (K&W); --units=mm|cm|m|in|ft with -s\n"
    "  -o, --output=FILE    the drawing's name (one FILE only; - standard output)\n"
    "      --svg=FILE       also write an SVG picture of the drawing (one FILE only)\n"
    "      --format=FORMAT  read FILE as prn, csv, xlsx, ods or wk (worksheet)\n"
    "      --sheet=SHEET    a workbook's sheet by name or number; --delimiter=C CSV's\n"
    "      --encoding=CP    a worksheet's code page: 437 (default), 850, 1252, ...\n"
    "      --values         workbook numbers as stored, not as the sheet shows them\n"
    "  -q, --quiet          only errors; -h, --help this help; -V, --version\n"
    "\n"
    "FILE - reads standard input (then -o is needed); a name that says no format is\n"
    "read by its content. A FILE that does not exist and has no extension is a base\n"
    "name: PLAN reads PLAN.PRN. The drawing is FILE as .dxf (.DXF after capitals).\n"
    "Exit status: 0 all converted, 1 a FILE failed, 2 a usage error.\n";

}  // namespace

std::string shownName(std::string_view name) {
    // An empty name starts as not plain and comes out as '', which keeps it visible in a message.
    bool plain = !name.empty();
    walk(name, [](std::string_view) {}, [&](unsigned char c) { plain = plain && plainByte(c); });
    return plain ? std::string(name) : quoted(name);
}

std::string quotedText(std::string_view text) { return quoted(text); }

// Replacement goes byte by byte, so a broken sequence of two bytes leaves two question marks.
std::string printableText(std::string_view text) {
    std::string shown;
    walk(text, [&](std::string_view part) { shown += part; },
         [&](unsigned char c) { shown += printableAscii(c) ? static_cast<char>(c) : '?'; });
    return shown;
}

std::string shownNumber(Extended value) {
    std::string text = formatNumber(value);
    // At most one blank goes from each end. The test for emptiness is repeated because the first
    // removal can use up the text.
    if (!text.empty() && text.back() == ' ') text.pop_back();
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

std::string errorMessage(std::string_view shownFile, FileRole role, const RunTimeError& error) {
    // A detail may quote file content, so it is cleaned before it can reach the terminal; the
    // table's own words need no cleaning.
    std::string words = error.detail.empty() ? std::string(errorWords(error.number, role)) : printableText(error.detail);
    // Two refusals that "access denied" alone would not explain.
    if (error.location == Location::drawingIsInput) words = "access denied: it is the input being read";
    // The location outranks both the detail and the number's words, while the number at the end of
    // the message stays that of the error.
    if (error.location == Location::foreignLink) words = "access denied: a symbolic link of another user";
    if (error.location == Location::namedFolder) words = "access denied: it is a folder";
    return "cells2dxf: " + std::string(shownFile) + ": " + words + " (error " +
           shownNumber(static_cast<Extended>(error.number)) + ")";
}

// Both names go in as they stand. With 12 cells in 3 columns and 4 rows the middle part reads "12
// cells, 3 columns x 4 rows".
std::string reportLine(const ConversionReport& report) {
    return report.input + " -> " + report.drawing + ": " + counted(report.cells, "cell") + ", " +
           counted(report.columns, "column") + " x " + counted(report.rows, "row") + ", lower right X " +
           shownNumber(report.lowerRightX) + " Y " + shownNumber(report.lowerRightY);
}

std::string outsideCellsWarning(std::string_view shownInput, std::int64_t count, bool sheetLayout) {
    // The limits are only words here and nothing is checked against them, so they must be kept in
    // step with the grid. BH is column 60 (2 x 26 + 8), XFD column 16384.
    return "cells2dxf: " + std::string(shownInput) + ": warning: " + counted(count, "cell") +
           (sheetLayout ? " beyond row 1048576 or column XFD not drawn" : " beyond row 100 or column BH not drawn");
}

std::string readerWarning(std::string_view shownInput, std::string_view warning) {
    // Only the reader's text is cleaned; the input name counts as shown already.
    return "cells2dxf: " + std::string(shownInput) + ": warning: " + printableText(warning);
}

std::string noCellsWarning(std::string_view shownInput) {
    // The name passes through printableText once more inside the warning. A name from shownName
    // survives that unchanged, as it holds only printable ASCII and UTF-8 characters.
    return readerWarning(shownInput, "no cells in " + std::string(shownInput));
}

// The view refers to a constant that lives as long as the program.
std::string_view helpText() { return help; }

std::string versionText() { return std::string("cells2dxf ") + CELLS2DXF_VERSION + "\n"; }
