// The program's entry: the console on the standard streams, the conversions,
// and the one place where a run-time error is reported.
#include "control/ConversionDriver.h"
#include "platform/Terminal.h"
#include "services/Console.h"
#include "services/ErrorReport.h"
#include "services/RunTimeError.h"
#include "services/TextFile.h"

namespace {

constexpr int standardInput = 0;
constexpr int standardOutput = 1;

}  // namespace

int main() {
    Terminal terminal(standardInput, standardOutput);
    Console console([&] { return terminal.nextKey(console); });
    try {
        ConversionDriver(console).run();
        terminal.finish(console);
        return 0;
    } catch (const RunTimeError& error) {
        reportRunTimeError(console, error);
        closeAllFiles();
        terminal.finish(console);
        return 1;
    }
}
