/*
 * Parses the arguments with getopt_long and checks them, giving either filled options, a request
 * for help or version, or the text of a usage error. parseCommandLine checks each value as it
 * meets it and stops at the first bad one; what depends on several options or on the FILEs waits
 * until all are read. The helpers return an empty result or a text in place of throwing.
 * getopt_long keeps its position in global variables, so two calls must not run at the same time.
 */
#include "commandline/CommandLineOptions.h"

#include <getopt.h>

#include <iterator>
#include <utility>
#include <string_view>

#include "commandline/CommandLineMessages.h"
#include "drawing/DxfWriter.h"
#include "services/NumberText.h"
#include "sheets/WorksheetEncoding.h"

namespace {

// Values of the options that have no short form.
enum LongOnly : int {
    // Starts above every value a char can have, so no key can be mistaken for the letter of a
    // short option.
    noBoxesKey = 256,
    svgKey,
    formatKey,
    sheetKey,
    delimiterKey,
    layoutKey,
    textHeightKey,
    rowHeightKey,
    rangeKey,
    boxesKey,
    valuesKey,
    encodingKey,
    layerKey,
    unitsKey,
};

// A ':' after a letter means that it takes an argument: x, y and o do.
constexpr const char* shortOptions = ":x:y:o:sqhV";  // the leading ':' reports a missing argument apart

// With a null flag getopt_long returns the last member, so a long option that shares its letter
// with a short one lands in the same case of the switch. The entry of zeros tells getopt_long
// where the table ends.
const option longOptions[] = {
    {"left", required_argument, nullptr, 'x'},
    {"top", required_argument, nullptr, 'y'},
    {"no-boxes", no_argument, nullptr, noBoxesKey},
    {"standalone", no_argument, nullptr, 's'},
    {"output", required_argument, nullptr, 'o'},
    {"svg", required_argument, nullptr, svgKey},
    {"format", required_argument, nullptr, formatKey},
    {"sheet", required_argument, nullptr, sheetKey},
    {"delimiter", required_argument, nullptr, delimiterKey},
    {"layout", required_argument, nullptr, layoutKey},
    {"text-height", required_argument, nullptr, textHeightKey},
    {"row-height", required_argument, nullptr, rowHeightKey},
    {"range", required_argument, nullptr, rangeKey},
    {"boxes", required_argument, nullptr, boxesKey},
    {"values", no_argument, nullptr, valuesKey},
    {"encoding", required_argument, nullptr, encodingKey},
    {"layer", required_argument, nullptr, layerKey},
    {"units", required_argument, nullptr, unitsKey},
    {"quiet", no_argument, nullptr, 'q'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// Leaves out the closing entry, whose null name must not reach a string_view.
constexpr auto longOptionCount = std::size(longOptions) - 1;

// The table serves backwards here, from a returned value to the option's name; nullptr means that
// no long option has that value.
const option* optionWithValue(int value) {
    for (std::size_t i = 0; i < longOptionCount; ++i)
        if (longOptions[i].val == value) return &longOptions[i];
    return nullptr;
}

// The value must be one from the table, as the result of the lookup is used without a test.
std::string longName(int value) { return std::string("--") + optionWithValue(value)->name; }

// What getopt_long refused, in the words GNU tools use. The element is the
// argument getopt_long was at; it matters only for a long option.
std::string refusal(int result, int optionValue, std::string_view element) {
    if (result == ':') {
        // Both spellings of an option share one value, so only the element tells which was typed:
        // --left gives "option '--left' requires an argument", -x gives "option requires an
        // argument -- 'x'".
        if (element.starts_with("--")) return "option '" + longName(optionValue) + "' requires an argument";
        return "option requires an argument -- '" + std::string(1, static_cast<char>(optionValue)) + "'";
    }
    // A known value with a result other than ':' means that a long option without an argument was
    // given one, as in --quiet=1.
    if (optionValue != 0 && optionWithValue(optionValue) != nullptr)
        return "option '" + longName(optionValue) + "' doesn't allow an argument";
    // What is left with a value is a letter that no option has, such as -z.
    if (optionValue != 0) return "invalid option -- " + quotedText(std::string(1, static_cast<char>(optionValue)));
    // A value of 0 stands for a long name that is unknown or fits several. The name is cut from
    // between the dashes and any '=': in --la=9 the '=' is at 4, so two characters remain, "la".
    // Without '=' the count is huge and substr stops at the end.
    const std::string_view name = element.substr(2, element.find('=') - 2);
    std::string candidates;
    // Collects the options that begin with the typed name, since getopt_long accepts
    // abbreviations: "la" finds "--layout, --layer".
    for (std::size_t i = 0; i < longOptionCount; ++i)
        if (std::string_view(longOptions[i].name).starts_with(name))
            candidates += std::string(candidates.empty() ? "" : ", ") + "--" + longOptions[i].name;
    // A comma is there only when at least two names were collected.
    if (!name.empty() && candidates.find(',') != std::string::npos)
        return "option " + quotedText(std::string("--") + std::string(name)) + " is ambiguous (" + candidates + ")";
    return "unrecognized option " + quotedText(std::string(element.substr(0, element.find('='))));
}

// A position: wholly a number, within the single range; otherwise what is wrong with it.
std::optional<float> positionValue(std::string_view text, Location location, std::string& problem) {
    // The form's reading first; a number it cannot take (19 digits, 1E308) is still a number.
    std::optional<Extended> value = readWholeNumber(text);
    if (!value) value = readLongDecimalNumber(text);
    // The problem text is written only on failure and lacks its subject; the caller puts "the
    // upper-left X " or "the upper-left Y " in front.
    if (!value) {
        problem = "is not a number: " + quotedText(text);
        return std::nullopt;
    }
    // A number can be valid and still not fit: a single ends near 3.4E38. The exception stops here
    // and becomes a usage error like the others.
    try {
        return storeSingle(*value, location);
    } catch (const RunTimeError&) {
        problem = "is out of range, too large for the drawing: " + quotedText(text);
        return std::nullopt;
    }
}

// A height of the sheet layout: a number above 0, at most a million drawing units.
std::optional<double> heightValue(std::string_view text, std::string_view what, std::string& problem) {
    const std::optional<Extended> value = readWholeNumber(text);
    // Written as "not above 0" so that a value which is not a number fails as well. 0 is refused,
    // 1000000 is still taken.
    if (!value || !(*value > 0) || *value > 1e6) {
        problem = std::string(what) + " must be a number above 0 and at most 1000000: " + quotedText(text);
        return std::nullopt;
    }
    return static_cast<double>(*value);
}

// The options of the layout; an empty text when the value is taken.
std::string takeLayoutOption(int key, std::string_view value, CommandLineOptions& options) {
    // Stays empty unless heightValue fills it; the other cases return their refusal directly.
    std::string problem;
    switch (key) {
    case layoutKey:
        if (value != "sheet" && value != "classic") return "unknown layout " + quotedText(value) + " (sheet or classic)";
        // Only two words get past the test above, so anything but sheet means classic.
        options.sheetLayout = value == "sheet";
        break;
    case textHeightKey: options.textHeight = heightValue(value, "the text height", problem); break;
    case rowHeightKey: options.rowHeight = heightValue(value, "the row height", problem); break;
    case rangeKey:
        options.range = cellRangeNamed(value);
        if (!options.range) return "the range must be cells such as A1:F40 within XFD1048576: " + quotedText(value);
        break;
    case boxesKey:
        if (value == "all") {
            options.boxes = BoxChoice::all;
        } else if (value == "sheet") {
            options.boxes = BoxChoice::sheet;
        } else if (value == "none") {
            options.boxes = BoxChoice::none;
        } else {
            return "unknown boxes " + quotedText(value) + " (all, sheet or none)";
        }
        // The classic layout knows no borders: only all draws its boxes.
        options.boxed = options.boxes == BoxChoice::all;
        break;
    }
    return problem;
}

// The $INSUNITS code of a --units word.
std::optional<std::int16_t> insertionUnitsNamed(std::string_view word) {
    // Words are compared letter for letter: mm gives 4, MM gives nothing.
    constexpr std::pair<std::string_view, std::int16_t> codes[] = {{"in", 1}, {"ft", 2}, {"mm", 4}, {"cm", 5}, {"m", 6}};
    for (const auto& [name, code] : codes)
        if (word == name) return code;
    return std::nullopt;
}

// The checks that need every option and file; an empty text when all is well.
std::string inconsistency(const CommandLineOptions& options) {
    // The first check that fails gives the message, so a command with several faults names one of
    // them.
    if (options.files.empty()) return "no FILE given";
    if (options.insertionUnits && !options.standalone) return "--units needs -s: the units stand in the header";
    const bool several = options.files.size() > 1;
    if (several && options.output) return "-o names one drawing, but " + shownNumber(options.files.size()) + " FILEs are given";
    if (several && options.picture)
        return "--svg names one picture, but " + shownNumber(options.files.size()) + " FILEs are given";
    // Compares the names as typed, which also refuses "-" for both, a case sharedOutputs passes
    // over. Two spellings of one file are left to sharedOutputs.
    if (options.output && options.picture && *options.output == *options.picture)
        return "the drawing and the picture have the same name " + quotedText(*options.output);
    // Standard input has no name from which a drawing's name could be made.
    for (const std::string& file : options.files)
        if (file == standardStreamName && !options.output) return "reading standard input needs -o";
    return {};
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    CommandLineOptions& options = parsed.options;
    // Hands back a copy of parsed, so a caller can return it straight away. The options read up to
    // then stay in it, and the action tells that they are not to be used.
    const auto fail = [&](std::string message) {
        parsed.action = ParsedCommandLine::Action::usageError;
        parsed.usageError = std::move(message);
        return parsed;
    };

    // getopt_long wants writable strings and may reorder them; it gets copies.
    std::vector<std::string> words;
    words.reserve(arguments.size() + 1);
    // getopt_long begins at element 1, so without a program name in front the first argument would
    // be skipped.
    words.emplace_back("cells2dxf");
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // Pointers are taken once words has its final size. Growth after this point could move the
    // strings and leave argv pointing at freed memory.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // The closing null pointer is not counted, as in the arguments of main.
    const int argc = static_cast<int>(words.size());

    optind = 0;  // glibc starts afresh, so each call parses from the beginning
    // Keeps getopt_long from printing messages of its own; refusal words them instead.
    opterr = 0;
    std::string problem;
    for (;;) {
        const int result = getopt_long(argc, argv.data(), shortOptions, longOptions, nullptr);
        if (result == -1) break;
        // optarg is null for an option without an argument. The view points into words and so is
        // valid only during this call.
        const std::string_view value = optarg != nullptr ? optarg : "";
        switch (result) {
        case 'x':
            options.upperLeftX = positionValue(value, Location::optionUpperLeftX, problem);
            if (!options.upperLeftX) return fail("the upper-left X " + problem);
            break;
        case 'y':
            options.upperLeftY = positionValue(value, Location::optionUpperLeftY, problem);
            if (!options.upperLeftY) return fail("the upper-left Y " + problem);
            break;
        case noBoxesKey:
            // Sets the same two fields as --boxes=none, so of --boxes and --no-boxes the later one
            // counts.
            options.boxed = false;
            options.boxes = BoxChoice::none;
            break;
        case layoutKey:
        case textHeightKey:
        case rowHeightKey:
        case rangeKey:
        case boxesKey:
            if (std::string refused = takeLayoutOption(result, value, options); !refused.empty())
                return fail(std::move(refused));
            break;
        case 's': options.standalone = true; break;
        case 'o': options.output = std::string(value); break;
        case svgKey: options.picture = std::string(value); break;
        case formatKey:
            options.format = formatNamed(value);
            if (!options.format) return fail("unknown format " + quotedText(value) + " (prn, csv, xlsx, ods or wk)");
            break;
        case sheetKey:
            // An argument that is required may still be empty, as in --sheet=, and getopt_long
            // lets that pass.
            if (value.empty()) return fail("--sheet needs a sheet's name or number");
            options.source.sheet = value;
            break;
        case delimiterKey:
            // A quote or a line end cannot separate fields.
            if (value.size() != 1 || value == "\"" || value == "\r" || value == "\n")
                return fail("the delimiter must be one character other than a quote or a line end: " +
                            quotedText(value));
            // One character means one byte here: § takes two in UTF-8 and has been refused above.
            options.source.delimiter = value[0];
            break;
        case valuesKey: options.source.storedValues = true; break;
        case encodingKey:
            // Checked here, so that no FILE is converted in a character set libwps would not take.
            if (!worksheetCodePage(value))
                return fail("unknown worksheet encoding " + quotedText(value) + " (the code pages " +
                            worksheetCodePageList() + ", with or without CP)");
            options.source.encoding = value;
            break;
        case layerKey:
            if (!DxfWriter::canHoldName(value))
                return fail("a layer's name is 1 to 255 printable ASCII characters without < > / \\ \" : ; ? * | = ` "
                            "or a blank at either end: " + quotedText(value));
            options.layer = std::string(value);
            break;
        case unitsKey:
            options.insertionUnits = insertionUnitsNamed(value);
            if (!options.insertionUnits) return fail("unknown units " + quotedText(value) + " (mm, cm, m, in or ft)");
            break;
        case 'q': options.quiet = true; break;
        // Returns at once, so later arguments go unread and a missing FILE is no error. A bad
        // option before this one has already ended the parse.
        case 'h': parsed.action = ParsedCommandLine::Action::showHelp; return parsed;
        case 'V': parsed.action = ParsedCommandLine::Action::showVersion; return parsed;
        default: {
            // optind has moved past a refused long option, so the element is the one before it:
            // with --foo as the only argument optind is 2 and the element argv[1].
            const std::string_view element = optind > 0 && optind <= argc ? argv[optind - 1] : "";
            return fail(refusal(result, optopt, element));
        }
        }
    }
    // By now glibc has moved the options in front of the other arguments, so what remains are
    // FILEs: plan.csv -s is read as -s plan.csv. With POSIXLY_CORRECT set, parsing stops at the
    // first FILE instead.
    for (int i = optind; i < argc; ++i) options.files.emplace_back(argv[i]);
    // These checks have to come last because an option may follow the FILE it concerns.
    if (std::string problem = inconsistency(options); !problem.empty()) return fail(std::move(problem));
    return parsed;
}
