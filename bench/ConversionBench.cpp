// Converts a listing of 5,200 one-character cells (columns A to AZ, rows 1 to
// 100) through the system's own steps, and sets it beside the floor: a plain
// loop that makes the same write calls with the same bytes into a fresh file.
//
// One untimed pass runs the conversion under ptrace and records every write
// call it makes (file descriptor, bytes). Then, for a number of rounds, the
// conversion and the plain loop each run in a forked child: the child times
// itself and counts its write calls (/proc/self/io), the parent reads the
// child's peak resident memory from wait4. The table shows the medians.
//
//   cells2dxf_bench [rounds] [folder]     (15 rounds in a fresh folder under /tmp)
#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "control/ConversionDriver.h"
#include "control/ConversionSettings.h"
#include "control/ScaleTable.h"
#include "listing/CellGrid.h"

namespace {

constexpr const char* baseName = "BENCH";
constexpr const char* listingName = "BENCH.PRN";
constexpr const char* drawingName = "BENCH.DXF";
constexpr const char* replayName = "REPLAY.DXF";
constexpr const char* runsName = "WRITES.BIN";  // the recorded write calls

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "cells2dxf_bench: %s: %s\n", what.c_str(), errno ? std::strerror(errno) : "failed");
    std::exit(2);
}

std::string columnLetters(int column) {
    if (column <= 26) return std::string(1, static_cast<char>('A' + column - 1));
    return std::string("A") + static_cast<char>('A' + column - 27);
}

// 52 columns by 100 rows, every cell a one-character label.
void writeListing() {
    std::string listing;
    for (int column = 1; column <= 52; ++column)
        for (int row = 1; row <= 100; ++row)
            listing += columnLetters(column) + std::to_string(row) + ": '" +
                       static_cast<char>('a' + (row + column) % 26) + "\r\n";
    std::ofstream(listingName, std::ios::binary) << listing;
}

std::string fileBytes(const char* name) {
    std::ifstream file(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Write calls of this process so far; -1 where the kernel keeps no count.
long writeCallsSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long value;
    while (io >> key >> value)
        if (key == "syscw:") return value;
    return -1;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One conversion, step by step as the driver runs it once the form is answered.
int convert() {
    try {
        const ScaleTable table;
        ConversionSettings settings = makeStartupSettings();
        takeBaseName(settings, baseName);
        applyScale(settings, table, "1", "y");
        const auto grid = std::make_unique<CellGrid>();
        convertListing(settings, *grid);
        return 0;
    } catch (const RunTimeError& error) {
        std::fprintf(stderr, "cells2dxf_bench: the conversion failed: error %d at %d\n", error.number,
                     static_cast<int>(error.location));
        return 1;
    }
}

struct RecordedWrites {
    long drawingWrites = 0;  // write calls on descriptors above 2
    long consoleWrites = 0;  // write calls on 0, 1 and 2
    long otherCalls = 0;     // writev, pwrite and the like
};

// Runs one conversion under ptrace and keeps every write call on a file in runsName:
// for each, its length (4 bytes) and its bytes.
RecordedWrites recordConversion() {
    const pid_t child = fork();
    if (child < 0) fail("fork");
    if (child == 0) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        _exit(convert());
    }
    int status;
    if (waitpid(child, &status, 0) < 0 || !WIFSTOPPED(status)) fail("starting the traced conversion");
    if (ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) < 0)
        fail("ptrace (the recording pass needs it)");

    std::FILE* runs = std::fopen(runsName, "wb");
    if (!runs) fail(runsName);
    RecordedWrites recorded;
    bool inside = false;
    long callNumber = -1;
    int descriptor = -1;
    std::vector<char> bytes;
    int signal = 0;
    for (;;) {
        if (ptrace(PTRACE_SYSCALL, child, nullptr, signal) < 0) fail("ptrace");
        signal = 0;
        if (waitpid(child, &status, 0) < 0) fail("waitpid");
        if (WIFEXITED(status) || WIFSIGNALED(status)) break;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);
            continue;
        }
        user_regs_struct regs;
        if (ptrace(PTRACE_GETREGS, child, nullptr, &regs) < 0) fail("ptrace");
        if (!inside) {
            callNumber = static_cast<long>(regs.orig_rax);
            if (callNumber == SYS_write) {
                descriptor = static_cast<int>(regs.rdi);
                bytes.resize(regs.rdx);
                iovec local{bytes.data(), bytes.size()};
                iovec remote{reinterpret_cast<void*>(regs.rsi), bytes.size()};
                if (!bytes.empty() && process_vm_readv(child, &local, 1, &remote, 1, 0) < 0)
                    fail("reading the traced conversion's memory");
            } else if (callNumber == SYS_writev || callNumber == SYS_pwrite64 || callNumber == SYS_pwritev ||
                       callNumber == SYS_pwritev2 || callNumber == SYS_sendfile ||
                       callNumber == SYS_copy_file_range) {
                ++recorded.otherCalls;
            }
        } else if (callNumber == SYS_write) {
            const long written = static_cast<long>(regs.rax);
            if (descriptor <= 2) {
                ++recorded.consoleWrites;
            } else {
                ++recorded.drawingWrites;
                const auto length = static_cast<std::uint32_t>(std::max(written, 0L));
                std::fwrite(&length, sizeof length, 1, runs);
                std::fwrite(bytes.data(), 1, length, runs);
            }
        }
        inside = !inside;
    }
    std::fclose(runs);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("the traced conversion ended badly");
    return recorded;
}

// The recorded write calls as one buffer: each call's length (4 bytes), then its bytes.
std::vector<char> loadRuns() {
    const int fd = open(runsName, O_RDONLY);
    if (fd < 0) return {};
    std::vector<char> runs(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)));
    const bool whole = pread(fd, runs.data(), runs.size(), 0) == static_cast<ssize_t>(runs.size());
    close(fd);
    return whole ? runs : std::vector<char>{};
}

template <typename Each>
void forEachRun(const std::vector<char>& runs, Each each) {
    for (std::size_t at = 0; at + 4 <= runs.size();) {
        std::uint32_t length;
        std::memcpy(&length, runs.data() + at, sizeof length);
        each(runs.data() + at + 4, length);
        at += 4 + length;
    }
}

// The floor: the recorded write calls, replayed one by one with write(2). The
// record is streamed through a small buffer, so the loop holds little memory.
int replay() {
    const int runs = open(runsName, O_RDONLY);
    const int fd = open(replayName, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (runs < 0 || fd < 0) return 1;
    static char buffer[64 * 1024];
    std::size_t held = 0;
    for (;;) {
        const ssize_t got = read(runs, buffer + held, sizeof buffer - held);
        if (got < 0) return 1;
        held += static_cast<std::size_t>(got);
        std::size_t at = 0;
        for (;;) {
            std::uint32_t length;
            if (held - at < sizeof length) break;
            std::memcpy(&length, buffer + at, sizeof length);
            if (length > sizeof buffer - sizeof length) return 1;
            if (held - at - sizeof length < length) break;
            if (write(fd, buffer + at + sizeof length, length) != static_cast<ssize_t>(length)) return 1;
            at += sizeof length + length;
        }
        std::memmove(buffer, buffer + at, held - at);
        held -= at;
        if (got == 0) break;
    }
    close(runs);
    return close(fd) == 0 && held == 0 ? 0 : 1;
}

struct Measured {
    double seconds = 0;
    double cpuSeconds = 0;  // user and system
    long writeCalls = 0;
    long peakKiB = 0;
};

double secondsOf(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

// Runs the work in a forked child that times itself; the peak comes from wait4.
Measured inChild(int (*work)(), const char* freshFile) {
    unlink(freshFile);
    int channel[2];
    if (pipe(channel) < 0) fail("pipe");
    const pid_t child = fork();
    if (child < 0) fail("fork");
    if (child == 0) {
        close(channel[0]);
        const long callsBefore = writeCallsSoFar();
        const auto start = std::chrono::steady_clock::now();
        const int result = work();
        Measured measured;
        measured.seconds = secondsSince(start);
        const long callsAfter = writeCallsSoFar();
        measured.writeCalls = callsBefore < 0 ? -1 : callsAfter - callsBefore;
        if (write(channel[1], &measured, sizeof measured) != sizeof measured) _exit(3);
        _exit(result);
    }
    close(channel[1]);
    Measured measured;
    const bool told = read(channel[0], &measured, sizeof measured) == sizeof measured;
    close(channel[0]);
    int status;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) < 0) fail("wait4");
    if (!told || !WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("a measured run ended badly");
    measured.peakKiB = usage.ru_maxrss;
    measured.cpuSeconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
    return measured;
}

template <typename T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string withThousands(long value) {
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return digits;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    std::string folder;
    const bool createdFolder = argc <= 2;
    if (!createdFolder) {
        folder = argv[2];
    } else {
        char pattern[] = "/tmp/cells2dxf-bench.XXXXXX";
        if (!mkdtemp(pattern)) fail("mkdtemp");
        folder = pattern;
    }
    if (chdir(folder.c_str()) < 0) fail(folder);
    writeListing();

    const RecordedWrites recorded = recordConversion();
    {
        std::string replayed;
        forEachRun(loadRuns(), [&](const char* bytes, std::uint32_t length) { replayed.append(bytes, length); });
        if (replayed != fileBytes(drawingName)) fail("the recorded writes do not add up to the drawing");
    }

    std::vector<double> conversionSeconds, loopSeconds, conversionCpu, loopCpu, ratios;
    std::vector<long> conversionPeak, loopPeak, conversionCalls, loopCalls;
    for (int round = 0; round < rounds; ++round) {
        // Each goes first in every other round, so neither always meets a cold or a warm machine.
        Measured conversion, loop;
        if (round % 2 == 0) {
            conversion = inChild(convert, drawingName);
            loop = inChild(replay, replayName);
        } else {
            loop = inChild(replay, replayName);
            conversion = inChild(convert, drawingName);
        }
        conversionSeconds.push_back(conversion.seconds);
        loopSeconds.push_back(loop.seconds);
        ratios.push_back(conversion.seconds / loop.seconds);
        conversionCpu.push_back(conversion.cpuSeconds);
        loopCpu.push_back(loop.cpuSeconds);
        conversionPeak.push_back(conversion.peakKiB);
        loopPeak.push_back(loop.peakKiB);
        conversionCalls.push_back(conversion.writeCalls);
        loopCalls.push_back(loop.writeCalls);
    }
    const std::string drawing = fileBytes(drawingName);
    if (fileBytes(replayName) != drawing) fail("the plain loop's file differs from the drawing");

    // The ratio of each round's pair, run back to back, then their median: a busy
    // machine slows a pair alike more often than it slows one of the two.
    const double timeRatio = median(ratios);
    const double peakAbove = static_cast<double>(median(conversionPeak) - median(loopPeak)) / 1024;
    const long lines = std::count(drawing.begin(), drawing.end(), '\n');
    std::printf("cells2dxf benchmark: 5,200 one-character cells (A1 to AZ100), drawing of %s bytes in %s lines\n",
                withThousands(static_cast<long>(drawing.size())).c_str(), withThousands(lines).c_str());
    std::printf("medians of %d rounds, each run in a fresh child process, files in %s;\n", rounds, folder.c_str());
    std::printf("the time ratio is the median of the rounds' ratios (lowest %.3f, highest %.3f)\n\n",
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    std::printf("| | conversion | plain loop | conversion / loop | goal |\n");
    std::printf("|---|---|---|---|---|\n");
    std::printf("| wall time | %.1f ms | %.1f ms | %.3f | under 1.15 |\n", median(conversionSeconds) * 1000,
                median(loopSeconds) * 1000, timeRatio);
    std::printf("| CPU time, user and system | %.1f ms | %.1f ms | %.3f | |\n", median(conversionCpu) * 1000,
                median(loopCpu) * 1000, median(conversionCpu) / median(loopCpu));
    std::printf("| write calls | %s | %s | | one per item |\n", withThousands(median(conversionCalls)).c_str(),
                withThousands(median(loopCalls)).c_str());
    std::printf("| peak memory | %.2f MiB | %.2f MiB | %+.2f MiB | at most +2 MiB |\n",
                static_cast<double>(median(conversionPeak)) / 1024, static_cast<double>(median(loopPeak)) / 1024,
                peakAbove);
    std::printf("\nrecorded pass: %s write calls on the drawing, %ld on the console, %ld other writing calls\n",
                withThousands(recorded.drawingWrites).c_str(), recorded.consoleWrites, recorded.otherCalls);
    if (createdFolder) {
        for (const char* name : {listingName, drawingName, replayName, runsName}) unlink(name);
        rmdir(folder.c_str());
    }
    const bool met = timeRatio < 1.15 && peakAbove <= 2.0;
    std::printf("goals %s\n", met ? "met" : "MISSED");
    return 0;
}
