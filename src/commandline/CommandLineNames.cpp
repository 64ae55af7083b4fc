/*
 * Works out, for each FILE, the names to read and write, and finds outputs that would overwrite
 * each other. conversionFiles settles the format first, because the base-name rule depends on it,
 * and the drawing's name follows from that rule. sharedOutputs then compares the finished results
 * of all FILEs, so it has to run after every one of them is resolved.
 */
#include "commandline/CommandLineNames.h"

#include "commandline/CommandLineMessages.h"
#include "services/TextFile.h"

namespace {

// Where the extension of the name's own part begins (at its dot); npos when it has none.
std::size_t extensionStart(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    const std::size_t ownStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = name.rfind('.');
    // A dot in a folder's name or at the start of the own part does not count: a.b/plan and
    // .profile both have no extension.
    return dot == std::string_view::npos || dot <= ownStart ? std::string_view::npos : dot;
}

bool inSmallLetters(std::string_view text) {
    // Without a letter the answer is false, so plan.123 gives plan.DXF.
    bool letter = false;
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') return false;
        letter = letter || (c >= 'a' && c <= 'z');
    }
    return letter;
}

}  // namespace

std::string drawingNameFor(std::string_view inputName, bool baseName) {
    const std::size_t dot = baseName ? std::string_view::npos : extensionStart(inputName);
    if (dot == std::string_view::npos) return std::string(inputName) + ".DXF";
    const bool small = inSmallLetters(inputName.substr(dot + 1));
    return std::string(inputName.substr(0, dot)) + (small ? ".dxf" : ".DXF");
}

ConversionFiles conversionFiles(const std::string& file, const CommandLineOptions& options) {
    ConversionFiles files;
    const bool fromStandardInput = file == standardStreamName;
    files.format = options.format;
    if (!files.format && !fromStandardInput) files.format = formatOfFileName(file);
    // A format still unknown counts as a listing here, while --format=csv rules a base name out.
    // The disk is asked last, only when the name alone allows one.
    const bool baseName = !file.empty() && !fromStandardInput && files.format.value_or(SourceFormat::listing) ==
                          SourceFormat::listing && extensionStart(file) == std::string::npos && !fileExists(file);
    if (baseName) files.format = SourceFormat::listing;
    files.input = baseName ? file + ".PRN" : file;
    // The drawing is named after FILE, not files.input: PLAN gives PLAN.DXF, where PLAN.PRN would
    // give PLAN.PRN.DXF.
    files.drawing = options.output ? *options.output : drawingNameFor(file, baseName);
    files.picture = options.picture;
    return files;
}

namespace {

bool namesOneOutput(const std::string& first, const std::string& second) {
    // Standard output is no file, so it never collides here.
    return first != standardStreamName && second != standardStreamName && namesOneFile(first, second);
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

}  // namespace

std::string sharedOutputs(const std::vector<ConversionFiles>& files) {
    // Comparing a picture with its own drawing is enough, since parseCommandLine refuses --svg
    // with several FILEs.
    for (const ConversionFiles& file : files)
        if (file.picture && namesOneOutput(file.drawing, *file.picture))
            return "the drawing " + shownName(file.drawing) + " and the picture " + shownName(*file.picture) +
                   " are one file";
    std::vector<bool> named(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Gathers the inputs whose drawing is that of file i; the first such group is reported and
        // ends the search.
        std::vector<std::string> inputs{shownName(files[i].input)};
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            if (named[j] || !namesOneOutput(files[i].drawing, files[j].drawing)) continue;
            named[j] = true;
            inputs.push_back(shownName(files[j].input));
        }
        if (inputs.size() > 1)
            return listed(inputs) + (inputs.size() == 2 ? " would both" : " would all") + " write the drawing " +
                   shownName(files[i].drawing);
    }
    return {};
}
