/*
 * Runs the real program through sh in a test folder, and makes and examines the files it works on.
 * A run either waits and returns status, output and errors together, or starts a child process
 * whose id must later go to waitForProgram, which collects its status. Drawings are read as CR LF
 * lines in pairs of code and value, and the functions that pick out texts rely on the fixed order
 * of the pairs within an entity.
 */
#include "e2e/EndToEndSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace {

namespace fs = std::filesystem;

const std::string oldDrawing = "the drawing of last week\r\n";
constexpr fs::perms oldDrawingMode = fs::perms(0640);

// Columns count from 1. For 60, 59 / 26 = 2 gives B and 59 % 26 + 1 = 8 gives H: BH.
std::string columnLetters(int column) {
    return column <= 26 ? std::string(1, static_cast<char>('A' + column - 1))
                        : columnLetters((column - 1) / 26) + columnLetters((column - 1) % 26 + 1);
}

// A shell command that runs the program (behind the harness's wrapper, if any)
// with the shell's own arguments.
std::string programWithArguments() { return "exec " + programCommand() + " \"$@\""; }

}  // namespace

std::string cellGridListing(std::size_t textLength, int times, int columns) {
    std::string once;
    // The letter depends on the row alone: row 1 has B, row 26 has A, row 100 has W.
    for (int column = 1; column <= columns; ++column)
        for (int row = 1; row <= 100; ++row)
            once += columnLetters(column) + std::to_string(row) + ": [W9] '" +
                    std::string(textLength, static_cast<char>('A' + row % 26)) + "\r\n";
    std::string listing;
    for (int time = 0; time < times; ++time) listing += once;
    return listing;
}

std::string largeGridListing() { return cellGridListing(1, 4); }

std::string fourColumnListing() {
    std::string listing;
    for (const char column : {'A', 'B', 'C', 'D'})
        for (int row = 1; row <= 100; ++row)
            listing += std::string(1, column) + std::to_string(row) + ": 'c" + std::to_string(row) + "\r\n";
    return listing;
}

bool isWholeDrawing(const std::string& bytes) {
    return bytes.starts_with(" 0 \r\nSECTION\r\n") && bytes.ends_with(" 0 \r\nENDSEC\r\n 0 \r\nEOF\r\n");
}

std::string describedDrawing(const std::string& bytes) {
    return std::to_string(bytes.size()) + " bytes: \"" + bytes.substr(0, 40) + (bytes.size() > 40 ? "...\"" : "\"");
}

std::vector<std::string> drawingTexts(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    std::vector<std::string> texts;
    // Written as i + 11 < size because size - 11 would wrap round to a huge number for a drawing
    // of fewer than 11 lines.
    for (std::size_t i = 0; i + 11 < lines.size(); i += 2)
        if (lines[i] == " 0 " && lines[i + 1] == "TEXT") texts.push_back(lines[i + 11]);
    return texts;
}

void placeOldDrawing(const TestFolder& folder, const std::string& name) {
    folder.write(name, oldDrawing);
    fs::permissions(folder.path() / name, oldDrawingMode);
}

void expectOldDrawing(const TestFolder& folder, const std::string& name) {
    const std::string drawing = folder.read(name);
    // Compares inside EXPECT_TRUE so that a failure prints a size and 40 bytes, not a whole
    // drawing of hundreds of kilobytes.
    EXPECT_TRUE(drawing == oldDrawing) << "the old drawing is gone; " << name << " holds " << describedDrawing(drawing);
    EXPECT_EQ(fs::status(folder.path() / name).permissions() & fs::perms::mask, oldDrawingMode);
}

ProgramRun runProgram(const TestFolder& folder, const std::vector<std::string>& arguments,
                      const std::optional<std::string>& input) {
    const std::string errors = (folder.harnessPath() / "stderr").string();
    // The last "sh" becomes $0 of the shell. Without it the first argument would land there and be
    // missing from "$@", which passes the others on unsplit.
    std::vector<std::string> argv = {"sh", "-c", programWithArguments() + " 2>" + shellQuoted(errors), "sh"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const CommandResult result = runCommand(argv, folder.path(), input);
    ProgramRun run;
    run.status = result.status;
    run.out = result.output;
    // Read only after runCommand has returned, when the program has finished writing its errors.
    std::ifstream file(errors, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return run;
}

pid_t startProgram(const TestFolder& folder, const std::vector<std::string>& arguments,
                   const std::vector<int>& ignoredSignals) {
    // The command begins with exec, so the program, or its wrapper, takes over the shell's
    // process: the id returned below is the one a signal must be sent to.
    std::vector<std::string> argv = {"sh", "-c", programWithArguments(), "sh"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
        // An ignored signal stays ignored across exec, so whatever the test runner ignores would
        // reach the program. The defaults come first, as a signal such as SIGHUP may be in both
        // lists and has to end up ignored.
        for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE}) ::signal(signal, SIG_DFL);
        for (const int signal : ignoredSignals) ::signal(signal, SIG_IGN);
        // The mask of blocked signals survives exec too; a signal blocked in the test would stay
        // pending in the program.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        // _exit leaves out the exit handlers and buffered output that the child copied from the
        // test process.
        if (::chdir(folder.path().c_str()) != 0) ::_exit(126);
        std::vector<char*> words;
        // The pointers lead into argv's strings, which live until exec replaces the process; the
        // null pointer ends the list for execvp.
        for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
        words.push_back(nullptr);
        ::execvp(words[0], words.data());
        ::_exit(127);
    }
    return child;
}

int waitForProgram(pid_t program) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    for (;;) {
        // WNOHANG gives 0 while the program runs, hence the short sleep and the next round.
        const pid_t ended = ::waitpid(program, &status, WNOHANG);
        if (ended == program) break;
        // An id that is no child, or was waited for already, ends here instead of looping for
        // ever.
        if (ended < 0 && errno != EINTR) throw std::runtime_error("waitpid");
        // The loop goes on after the kill until waitpid has collected the process, so none is left
        // behind.
        if (std::chrono::steady_clock::now() > deadline) ::kill(program, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // An end by SIGHUP, signal 1, gives 129, as a shell would report it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The options go before the file name and must leave the drawing at plan.dxf, where it is read. A
// failed conversion throws, so no caller compares an empty drawing.
std::string drawingOfListing(const std::string& listing, const std::vector<std::string>& options) {
    TestFolder folder;
    folder.write("plan.prn", listing);
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"-q", "plan.prn"});
    const ProgramRun run = runProgram(folder, arguments);
    if (run.status != 0) throw std::runtime_error("the conversion failed: " + run.err);
    return folder.read("plan.dxf");
}

// A file that cannot be opened gives an empty string, not an error.
std::string sampleListing() {
    std::ifstream file(fs::path(CELLS2DXF_SOURCE_DIR) / "examples" / "PARTS.PRN", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> drawingLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    // start stands just after the last CR LF: for "A", CR LF, "B" it is 3 of 4 bytes, a failure.
    // The test goes on and the complete lines are still returned.
    EXPECT_EQ(start, bytes.size()) << "bytes after the last line end";
    return lines;
}

std::vector<DrawnText> drawnTexts(const std::string& bytes) {
    const std::vector<std::string> lines = drawingLines(bytes);
    std::vector<DrawnText> texts;
    for (std::size_t i = 0; i + 13 < lines.size(); i += 2)
        if (lines[i] == " 0 " && lines[i + 1] == "TEXT") {
            // Values of the third, fourth and sixth pair, kept as written, so a comparison also
            // covers how the numbers are formatted.
            texts.push_back(DrawnText{lines[i + 5], lines[i + 7], lines[i + 11]});
            // With the loop's own 2 this skips 14 lines, the seven pairs that the loop condition
            // requires.
            i += 12;
        }
    return texts;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    // A directory is listed in no particular order. Sorting is by character code, so PLAN.PRN
    // comes before plan.DXF.
    std::sort(names.begin(), names.end());
    return names;
}
