// The program's entry: without arguments the entry form on the terminal, with
// arguments the command line, which never touches the terminal.
#include <new>
#include <string>
#include <vector>

#include "commandline/CommandLine.h"
#include "form/ConversionDriver.h"
#include "platform/FileSystem.h"
#include "platform/Signals.h"
#include "platform/Terminal.h"
#include "services/Console.h"
#include "services/ErrorReport.h"
#include "services/RunTimeError.h"
#include "services/TextFile.h"

namespace {

constexpr int standardInput = 0;
constexpr int standardOutput = 1;

// The report line, every file closed (a failing close is not reported), the terminal restored.
int reportAndEnd(Console& console, Terminal& terminal, const RunTimeError& error) {
    reportRunTimeError(console, error);
    closeAllFilesQuietly();
    terminal.finish(console.screen());
    return 1;
}

int runEntryForm() {
    Terminal terminal(standardInput, standardOutput);
    Console console([&] { return terminal.nextKey(console.screen()); });
    try {
        ConversionDriver(console).run();
        terminal.finish(console.screen());
        return 0;
    } catch (const RunTimeError& error) {
        return reportAndEnd(console, terminal, error);
    } catch (const std::bad_alloc&) {
        return reportAndEnd(console, terminal, RunTimeError{errorNumber::outOfMemory, Location::program});
    }
}

}  // namespace

int main(int argc, char** argv) {
    platform::openClosedStandardDescriptors();
    platform::installEndingSignalHandlers();
    if (argc <= 1) return runEntryForm();
    MessageOutput out = MessageOutput::standardOutput();
    MessageOutput err = MessageOutput::standardError();
    return runCommandLine(std::vector<std::string>(argv + 1, argv + argc), out, err);
}
