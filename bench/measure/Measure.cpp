// Runs one program the way /usr/bin/time does and tells what it cost:
//
//   cells2dxf_measure PROGRAM [ARGUMENT]...
//
// The program gets this process's standard input and error, its standard output
// goes to /dev/null. When it has ended, one line goes to standard output:
//
//   wall-ns user-us system-us peak-KiB write-calls exit-status
//
// Peak memory comes from wait4. A process that runs another carries its own peak
// into the other's: the kernel keeps the largest resident size of the process
// across exec, the size before it included. This program is that process, and it
// holds only the C library, so what it brings is below any program's own peak;
// started from the benchmark itself, every program would show the benchmark's.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

long long nowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long long microseconds(const timeval& time) { return static_cast<long long>(time.tv_sec) * 1000000LL + time.tv_usec; }

// The write calls of an ended process not yet reaped; -1 where the kernel keeps no count.
long long writeCallsOf(pid_t process) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/io", static_cast<int>(process));
    std::FILE* io = std::fopen(path, "r");
    if (io == nullptr) return -1;
    long long calls = -1;
    char key[32];
    long long value;
    while (std::fscanf(io, "%31s %lld", key, &value) == 2)
        if (std::strcmp(key, "syscw:") == 0) calls = value;
    std::fclose(io);
    return calls;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: cells2dxf_measure PROGRAM [ARGUMENT]...\n");
        return 2;
    }
    const long long start = nowNs();
    const pid_t process = fork();
    if (process < 0) {
        std::fprintf(stderr, "cells2dxf_measure: fork: %s\n", std::strerror(errno));
        return 2;
    }
    if (process == 0) {
        const int nothing = open("/dev/null", O_WRONLY);
        if (nothing < 0 || dup2(nothing, 1) < 0) _exit(126);
        close(nothing);
        execv(argv[1], argv + 1);
        std::fprintf(stderr, "cells2dxf_measure: %s: %s\n", argv[1], std::strerror(errno));
        _exit(127);
    }
    siginfo_t ended{};
    if (waitid(P_PID, static_cast<id_t>(process), &ended, WEXITED | WNOWAIT) != 0) {
        std::fprintf(stderr, "cells2dxf_measure: waitid: %s\n", std::strerror(errno));
        return 2;
    }
    const long long wall = nowNs() - start;
    const long long writeCalls = writeCallsOf(process);
    int status = 0;
    rusage usage{};
    if (wait4(process, &status, 0, &usage) != process) {
        std::fprintf(stderr, "cells2dxf_measure: wait4: %s\n", std::strerror(errno));
        return 2;
    }
    std::printf("%lld %lld %lld %ld %lld %d\n", wall, microseconds(usage.ru_utime), microseconds(usage.ru_stime),
                usage.ru_maxrss, writeCalls, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 0;
}
