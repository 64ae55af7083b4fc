// The program's entry: the console on the standard streams, the conversions,
// and the one place where a run-time error is reported.
#include <new>

#include "control/ConversionDriver.h"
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
    terminal.finish(console);
    return 1;
}

}  // namespace

int main() {
    Terminal terminal(standardInput, standardOutput);
    Console console([&] { return terminal.nextKey(console); });
    try {
        ConversionDriver(console).run();
        terminal.finish(console);
        return 0;
    } catch (const RunTimeError& error) {
        return reportAndEnd(console, terminal, error);
    } catch (const std::bad_alloc&) {
        return reportAndEnd(console, terminal, RunTimeError{errorNumber::outOfMemory, Location::program});
    }
}
