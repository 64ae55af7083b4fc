/*
 * Starts a command through the measuring program and turns the one line it prints into a Measured.
 * runMeasured() prepares standard input, a result pipe and the argument list, spawns, reads the
 * pipe to its end and only then reaps the process. Failures of that machinery end the benchmark
 * with status 2, while a failing command is handed back in exitStatus for the caller to judge.
 */
#include "ProcessRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

[[noreturn]] void fail(const std::string& what, int error) {
    std::fprintf(stderr, "cells2dxf_bench: %s: %s\n", what.c_str(), std::strerror(error));
    std::exit(2);
}

// Spawn file actions, freed when dropped.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// Returns at end of file, which comes only once no process holds the pipe's write end. The parent
// must therefore close its own copy first, or this never ends.
std::string readAll(int descriptor) {
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = ::read(descriptor, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail("reading the measurement", errno);
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

}  // namespace

Measured runMeasured(const std::string& measurer, const Command& command) {
    // The answers wait in the pipe before the program starts, as printf's would.
    int input[2] = {-1, -1};
    if (!command.input.empty()) {
        if (::pipe2(input, O_CLOEXEC) != 0) fail("pipe", errno);
        // Nothing reads the pipe yet, so a write beyond its capacity would block for good;
        // PIPE_BUF bytes fit in an empty pipe.
        if (command.input.size() > PIPE_BUF ||
            ::write(input[1], command.input.data(), command.input.size()) != static_cast<ssize_t>(command.input.size()))
            fail("writing the answers", errno);
        ::close(input[1]);
    }
    int result[2];
    // Close-on-exec keeps the original descriptors out of the child; the duplicates made on 0 and
    // 1 do not carry the flag.
    if (::pipe2(result, O_CLOEXEC) != 0) fail("pipe", errno);

    FileActions actions;
    if (input[0] >= 0)
        posix_spawn_file_actions_adddup2(actions.get(), input[0], 0);
    else
        posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(actions.get(), result[1], 1);
    posix_spawn_file_actions_addchdir_np(actions.get(), command.folder.c_str());

    std::vector<char*> argv{const_cast<char*>(measurer.c_str())};
    for (const std::string& argument : command.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t process = 0;
    if (const int error = posix_spawn(&process, argv[0], actions.get(), nullptr, argv.data(), environ))
        fail(measurer, error);
    ::close(result[1]);
    if (input[0] >= 0) ::close(input[0]);
    const std::string line = readAll(result[0]);
    ::close(result[0]);
    int status = 0;
    if (::waitpid(process, &status, 0) != process) fail("waitpid", errno);

    long long wallNs = 0, userUs = 0, systemUs = 0, writeCalls = 0;
    long peakKiB = 0;
    int exitStatus = 0;
    // "1500000000 900000 100000 20480 42 3" reads as 1.5 s wall, 0.9 s user, 0.1 s system, 20,480
    // KiB, 42 write calls and status 3. That 3 is the command's own status, apart from the
    // measurer's, which must be 0.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(line.c_str(), "%lld %lld %lld %ld %lld %d", &wallNs, &userUs, &systemUs, &peakKiB, &writeCalls,
                    &exitStatus) != 6)
        fail(measurer + ": no measurement", 0);
    Measured measured;
    measured.wallSeconds = static_cast<double>(wallNs) / 1e9;
    measured.userSeconds = static_cast<double>(userUs) / 1e6;
    measured.systemSeconds = static_cast<double>(systemUs) / 1e6;
    measured.peakKiB = peakKiB;
    measured.writeCalls = static_cast<long>(writeCalls);
    measured.exitStatus = exitStatus;
    return measured;
}
