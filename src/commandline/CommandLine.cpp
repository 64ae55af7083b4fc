/*
 * Turns the argument list into conversions and an exit status. runCommandLine() parses, settles
 * help, version and usage errors at once, works out the files of each FILE and refuses shared
 * outputs before anything is converted. One CommandLineRun then takes the FILEs in order; its
 * convert() calls convertTable(), which does the work and throws on failure. The stage variable
 * links the two: convertTable() moves it along as it goes, and fail() reads it to name the file at
 * fault.
 */
#include "commandline/CommandLine.h"

#include <memory>
#include <new>

#include "commandline/CommandLineMessages.h"
#include "commandline/CommandLineNames.h"
#include "commandline/CommandLineOptions.h"
#include "conversion/Conversion.h"
#include "conversion/ConversionSettings.h"
#include "conversion/ScaleTable.h"
#include "services/TextFile.h"

namespace {

// The settings the form would make, with the position options in place of its answers.
ConversionSettings commandLineSettings(const CommandLineOptions& options) {
    // The defaults and the scale come first, so that a position or height given as an option has
    // the last word. An option left out keeps the value already there, whereas row height, boxes
    // and range are copied as they stand.
    ConversionSettings settings = makeStartupSettings();
    applyScale(settings, ScaleTable(), "1", options.boxed ? "y" : "n");
    if (options.upperLeftX) settings.upperLeftX = *options.upperLeftX;
    if (options.upperLeftY) settings.upperLeftY = *options.upperLeftY;
    if (options.textHeight) settings.sheetTextHeight = *options.textHeight;
    settings.sheetRowHeight = options.rowHeight;
    settings.boxes = options.boxes;
    settings.range = options.range;
    return settings;
}

bool isStandardStream(const std::string& name) { return name == standardStreamName; }

// A file's name that leads to a folder says so: "access denied" alone would not.
void requireUsableName(const std::string& name, Location location) {
    // The name for a standard stream leaves here, before the checks that only make sense for a
    // name on disk.
    if (isStandardStream(name)) return;
    requireUsableFileName(name, location);
    if (isFolder(name)) raiseError(errorNumber::accessDenied, Location::namedFolder);
}

std::unique_ptr<TextFile> openOutput(const std::string& name) {
    return isStandardStream(name) ? TextFile::openStandardOutput()
                                  : TextFile::openForWriting(name, TextFile::Writes::buffered, TextFile::Spelling::exact);
}

// One FILE: every name checked, the input opened, then the drawing and the
// picture (so an input that is also the drawing is refused before anything is
// written), the conversion, every file closed. The stage follows the work, for
// the message of a failure.
ConversionResult convertTable(const ConversionFiles& files, const ConversionSettings& settings,
                              const CommandLineOptions& options, ConversionStage& stage) {
    // Each step sets the stage before it can throw; a step placed ahead of its assignment would
    // have its failure blamed on the previous file.
    stage = ConversionStage::input;
    requireUsableName(files.input, Location::readingFileName);
    stage = ConversionStage::drawing;
    requireUsableName(files.drawing, Location::writingFileName);
    if (files.picture) {
        stage = ConversionStage::picture;
        requireUsableName(*files.picture, Location::pictureFileName);
    }

    stage = ConversionStage::input;
    const auto input = isStandardStream(files.input) ? TextFile::openStandardInput(TextFile::Reads::large)
                                                     : TextFile::openForReading(files.input, TextFile::Reads::large);
    stage = ConversionStage::drawing;
    const auto drawing = openOutput(files.drawing);
    // Stays null when no picture is asked for, and the conversion then receives a null pointer.
    std::unique_ptr<TextFile> picture;
    if (files.picture) {
        stage = ConversionStage::picture;
        picture = openOutput(*files.picture);
    }

    // A format given by the options wins; otherwise it is found from the content, which needs the
    // input already open.
    const SourceFormat format = files.format ? *files.format : formatOfContent(*input);
    // The sheet layout unless asked otherwise, but for a listing, which keeps the classic one.
    ConversionSettings layoutSettings = settings;
    // With no layout option, a listing gets false and any other format true; an explicit option
    // overrides both. The change is made on a copy, since the settings passed in are const.
    layoutSettings.sheetLayout = options.sheetLayout.value_or(format != SourceFormat::listing);
    OpenedFiles opened{*input, format, options.source, *drawing, picture.get(), options.standalone};
    if (options.layer) opened.layer = *options.layer;
    opened.insertionUnits = options.insertionUnits;
    ConversionResult result = runConversion(layoutSettings, opened, stage);
    // Both made whole on the disk before either takes its name, so that a
    // failure of one leaves the old drawing and the old picture; each step
    // names its own file.
    if (picture) {
        stage = ConversionStage::picture;
        picture->finish();
    }
    stage = ConversionStage::drawing;
    drawing->finish();
    if (picture) {
        stage = ConversionStage::picture;
        // The picture is closed first: if that throws, the drawing's close below is not reached.
        picture->close();
    }
    stage = ConversionStage::drawing;
    drawing->close();
    stage = ConversionStage::input;
    closeAllFiles();
    return result;
}

std::string shownInput(const std::string& name) {
    return isStandardStream(name) ? std::string("standard input") : shownName(name);
}

std::string shownOutput(const std::string& name) {
    return isStandardStream(name) ? std::string("standard output") : shownName(name);
}

// Holds what the FILEs of one command line share: the options, the settings made from them once,
// and the two message outputs. It keeps references to the options and outputs, so these must
// outlive it.
class CommandLineRun {
public:
    // Report lines move to the error output when a drawing or picture goes to standard output,
    // where they would mix with its bytes. Choosing it reads options_, so options_ must stay
    // declared before report_: members are initialized in order of declaration.
    CommandLineRun(const CommandLineOptions& options, MessageOutput& out, MessageOutput& err)
        : options_(options),
          settings_(commandLineSettings(options)),
          report_(writesToStandardOutput() ? err : out),
          err_(err) {}

    // True when the FILE was converted.
    bool convert(const ConversionFiles& files) {
        // A fresh copy for each FILE, so the names set here do not carry over to the next one.
        ConversionSettings settings = settings_;
        settings.listingFileName = files.input;
        settings.drawingFileName = files.drawing;
        // Declared outside the try block so that the handlers still see how far the work had come.
        ConversionStage stage = ConversionStage::input;
        try {
            const ConversionResult table = convertTable(files, settings, options_, stage);
            report(files, table);
            return true;
        } catch (const RunTimeError& error) {
            fail(files, stage, error);
        } catch (const std::bad_alloc&) {
            // Running out of memory takes the same path as other errors, so it costs this FILE
            // only and the next one is still tried.
            fail(files, stage, RunTimeError{errorNumber::outOfMemory, Location::program});
        }
        return false;
    }

private:
    bool writesToStandardOutput() const {
        return (options_.output && isStandardStream(*options_.output)) ||
               (options_.picture && isStandardStream(*options_.picture));
    }

    void report(const ConversionFiles& files, const ConversionResult& table) {
        // Quiet drops the warnings as well as the report line; errors go through fail() and still
        // appear.
        if (options_.quiet) return;
        const std::string input = shownInput(files.input);
        if (table.cellsOutsideGrid > 0)
            err_ << outsideCellsWarning(input, table.cellsOutsideGrid, table.sheetLayout) + '\n';
        for (const std::string& warning : table.warnings) err_ << readerWarning(input, warning) + '\n';
        if (table.cells == 0) err_ << noCellsWarning(input) + '\n';
        if (!table.squeezed.empty()) err_ << readerWarning(input, squeezeWarning(table.squeezed)) + '\n';
        if (!table.cut.empty()) err_ << readerWarning(input, cutWarning(table.cut)) + '\n';
        ConversionReport line;
        line.input = input;
        line.drawing = shownOutput(files.drawing);
        line.cells = table.cells;
        line.columns = table.columns;
        line.rows = table.lowerRight.rowsSpanned;
        line.lowerRightX = table.reportedLowerRightX;
        line.lowerRightY = table.reportedLowerRightY;
        report_ << reportLine(line) + '\n';
    }

    // By the time this runs, unwinding has already destroyed the file objects that convertTable()
    // held.
    void fail(const ConversionFiles& files, ConversionStage stage, const RunTimeError& error) {
        closeAllFilesQuietly();  // nothing is replaced
        std::string shown;
        FileRole role = FileRole::output;
        switch (stage) {
        case ConversionStage::input:
            shown = shownInput(files.input);
            // An unset format compares unequal to listing, so an input whose format was left to
            // detection counts as otherInput here, even if its content proved to be a listing.
            role = files.format == SourceFormat::listing ? FileRole::listing : FileRole::otherInput;
            break;
        case ConversionStage::drawing: shown = shownOutput(files.drawing); break;
        case ConversionStage::picture: shown = shownOutput(*files.picture); break;
        }
        err_ << errorMessage(shown, role, error) + '\n';
    }

    const CommandLineOptions& options_;
    const ConversionSettings settings_;
    MessageOutput& report_;
    MessageOutput& err_;
};

}  // namespace

// Returns 0 when everything succeeded, 1 when a conversion or the writing of messages failed, and
// 2 when the command line itself was refused.
int runCommandLine(const std::vector<std::string>& arguments, MessageOutput& out, MessageOutput& err) {
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    switch (parsed.action) {
    case ParsedCommandLine::Action::usageError:
        err << "cells2dxf: " + parsed.usageError + '\n' + std::string(tryHelpLine) + '\n';
        return 2;
    case ParsedCommandLine::Action::showHelp: out << helpText(); return out.failed() ? 1 : 0;
    case ParsedCommandLine::Action::showVersion: out << versionText(); return out.failed() ? 1 : 0;
    case ParsedCommandLine::Action::convert: break;
    }

    std::vector<ConversionFiles> files;
    for (const std::string& file : parsed.options.files) files.push_back(conversionFiles(file, parsed.options));
    // A non-empty text describes the clash and ends the run here, with no FILE converted.
    if (const std::string shared = sharedOutputs(files); !shared.empty()) {
        err << "cells2dxf: " + shared + '\n' + std::string(tryHelpLine) + '\n';
        return 2;
    }

    CommandLineRun run(parsed.options, out, err);
    int status = 0;
    // A failure does not stop the loop: if the second of three FILEs fails, the first and third
    // are still converted and the status is 1.
    for (const ConversionFiles& file : files)
        if (!run.convert(file)) status = 1;
    // Checked once after the last FILE: lost report lines make the status 1 even if each
    // conversion succeeded.
    if (out.failed()) {
        err << "cells2dxf: standard output: the report lines could not be written\n";
        status = 1;
    }
    return status;
}
