/*
 * Runs the program through sh in a test folder, either to its end with both output streams
 * captured or in the background so that a test can signal it. Arguments travel as the shell's
 * positional parameters, so spaces, quotes and empty strings arrive unchanged. The exec in the
 * shell command keeps the process id, so a signal sent to it doesn't stop at a waiting shell. A
 * process from startProgram must be handed to waitForProgram once, which also reaps it.
 */
#include "e2e/CommandLineProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace {

// A shell command that runs the program (behind the harness's wrapper, if any)
// with the shell's own arguments.
std::string programWithArguments() { return "exec " + programCommand() + " \"$@\""; }

}  // namespace

ProgramRun runProgram(const TestFolder& folder, const std::vector<std::string>& arguments,
                      const std::optional<std::string>& input) {
    const std::string errors = (folder.harnessPath() / "stderr").string();
    // The last "sh" fills $0; without it the first argument would be missing from "$@". Standard
    // error goes to a file under harnessPath(), away from the names that tests compare.
    std::vector<std::string> argv = {"sh", "-c", programWithArguments() + " 2>" + shellQuoted(errors), "sh"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const CommandResult result = runCommand(argv, folder.path(), input);
    ProgramRun run;
    run.status = result.status;
    run.out = result.output;
    std::ifstream file(errors, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return run;
}

pid_t startProgram(const TestFolder& folder, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {"sh", "-c", programWithArguments(), "sh"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
        // Ignored signals stay ignored across exec, so they are reset here.
        for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE}) ::signal(signal, SIG_DFL);
        // The signal mask is inherited too, and a blocked SIGTERM would stay pending instead of
        // ending the program.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        // _exit skips the exit handlers and buffered output copied from the test process.
        if (::chdir(folder.path().c_str()) != 0) ::_exit(126);
        // The pointers refer to the strings in argv, which must stay unchanged until exec; the
        // list must end with a null pointer.
        std::vector<char*> words;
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
        // Gives 0 while the program still runs, hence the polling.
        const pid_t ended = ::waitpid(program, &status, WNOHANG);
        if (ended == program) break;
        if (ended < 0 && errno != EINTR) throw std::runtime_error("waitpid");
        // The loop goes on after the kill until the process is reaped; the result is then 128 + 9
        // = 137.
        if (std::chrono::steady_clock::now() > deadline) ::kill(program, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Uses its own folder, so the caller's files stay untouched. The options must leave the output
// name alone, as plan.dxf is read back.
std::string drawingOfListing(const std::string& listing, const std::vector<std::string>& options) {
    TestFolder folder;
    folder.write("plan.prn", listing);
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"-q", "plan.prn"});
    const ProgramRun run = runProgram(folder, arguments);
    if (run.status != 0) throw std::runtime_error("the conversion failed: " + run.err);
    return folder.read("plan.dxf");
}
