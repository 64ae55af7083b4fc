#include "commandline/CommandLine.h"

#include <memory>
#include <new>

#include "commandline/CommandLineMessages.h"
#include "commandline/CommandLineNames.h"
#include "commandline/CommandLineOptions.h"
#include "conversion/Conversion.h"
#include "conversion/ConversionSettings.h"
#include "conversion/ScaleTable.h"
#include "listing/CellGrid.h"
#include "services/TextFile.h"

namespace {

// The settings the form would make, with the position options in place of its answers.
ConversionSettings commandLineSettings(const CommandLineOptions& options) {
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

std::unique_ptr<TextFile> openOutput(const std::string& name, TextFile::Spelling spelling) {
    return isStandardStream(name) ? TextFile::openStandardOutput()
                                  : TextFile::openForWriting(name, TextFile::Writes::buffered, spelling);
}

// One FILE: every name checked, the input opened, then the drawing and the
// picture (so an input that is also the drawing is refused before anything is
// written), the conversion, every file closed. The stage follows the work, for
// the message of a failure.
ConversionResult convertTable(const ConversionFiles& files, const ConversionSettings& settings,
                              const CommandLineOptions& options, ConversionStage& stage) {
    stage = ConversionStage::input;
    if (!isStandardStream(files.input)) requireUsableFileName(files.input, Location::readingFileName);
    stage = ConversionStage::drawing;
    if (!isStandardStream(files.drawing)) requireUsableFileName(files.drawing, Location::writingFileName);
    if (files.picture) {
        stage = ConversionStage::picture;
        if (!isStandardStream(*files.picture)) requireUsableFileName(*files.picture, Location::pictureFileName);
    }

    stage = ConversionStage::input;
    const auto input =
        isStandardStream(files.input) ? TextFile::openStandardInput() : TextFile::openForReading(files.input);
    stage = ConversionStage::drawing;
    const auto drawing = openOutput(files.drawing, files.drawingSpelling);
    std::unique_ptr<TextFile> picture;
    if (files.picture) {
        stage = ConversionStage::picture;
        picture = openOutput(*files.picture, TextFile::Spelling::exact);
    }

    const auto grid = std::make_unique<CellGrid>();
    ConversionResult result = runConversion(
        settings, OpenedFiles{*input, files.format, options.source, *drawing, picture.get(), options.standalone},
        *grid, stage);
    // Each takes its name as it is closed, so a failure names its own file;
    // the drawing last, so that any failure before leaves the old drawing.
    if (picture) {
        stage = ConversionStage::picture;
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

class CommandLineRun {
public:
    CommandLineRun(const CommandLineOptions& options, MessageOutput& out, MessageOutput& err)
        : options_(options),
          settings_(commandLineSettings(options)),
          report_(writesToStandardOutput() ? err : out),
          err_(err) {}

    // True when the FILE was converted.
    bool convert(const std::string& file) {
        const ConversionFiles files = conversionFiles(file, options_);
        ConversionSettings settings = settings_;
        settings.listingFileName = files.input;
        settings.drawingFileName = files.drawing;
        settings.sheetLayout = options_.sheetLayout.value_or(files.format != SourceFormat::listing);
        ConversionStage stage = ConversionStage::input;
        try {
            const ConversionResult table = convertTable(files, settings, options_, stage);
            report(files, table, settings.sheetLayout);
            return true;
        } catch (const RunTimeError& error) {
            fail(files, stage, error);
        } catch (const std::bad_alloc&) {
            fail(files, stage, RunTimeError{errorNumber::outOfMemory, Location::program});
        }
        return false;
    }

private:
    bool writesToStandardOutput() const {
        return (options_.output && isStandardStream(*options_.output)) ||
               (options_.picture && isStandardStream(*options_.picture));
    }

    void report(const ConversionFiles& files, const ConversionResult& table, bool sheetLayout) {
        if (options_.quiet) return;
        const std::string input = shownInput(files.input);
        if (table.cellsOutsideGrid > 0)
            err_ << outsideCellsWarning(input, table.cellsOutsideGrid, sheetLayout) + '\n';
        if (!table.cut.empty()) err_ << "cells2dxf: " + input + ": warning: " + cutWarning(table.cut) + '\n';
        if (!table.squeezed.empty())
            err_ << "cells2dxf: " + input + ": warning: " + squeezeWarning(table.squeezed) + '\n';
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

    void fail(const ConversionFiles& files, ConversionStage stage, const RunTimeError& error) {
        closeAllFilesQuietly();  // nothing is replaced
        std::string shown;
        FileRole role = FileRole::output;
        switch (stage) {
        case ConversionStage::input:
            shown = shownInput(files.input);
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

    CommandLineRun run(parsed.options, out, err);
    int status = 0;
    for (const std::string& file : parsed.options.files)
        if (!run.convert(file)) status = 1;
    if (out.failed()) {
        err << "cells2dxf: standard output: the report lines could not be written\n";
        status = 1;
    }
    return status;
}
