/*
 * Runs a table read in a forked child, so that the peak memory the system reports belongs to that
 * read alone. The child sends its outcome through a pipe as text, and the parent parses it and
 * adds the figures from wait4. An empty child run just before supplies the memory inherited at the
 * fork, which is subtracted.
 */
#include "sheets/ChildMeasure.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define CELLS2DXF_RUNNING_ON_VALGRIND RUNNING_ON_VALGRIND
#else
#define CELLS2DXF_RUNNING_ON_VALGRIND 0
#endif

#include "listing/CellGrid.h"
#include "services/TextFile.h"

namespace {

const float widthUnit = static_cast<float>(100.0 / (81 * 24));

struct Child {
    std::string report;
    rusage usage{};
    double seconds = 0;
};

// The work runs after the fork, on the child's own copy of memory, so nothing it changes reaches
// the parent except the returned report.
template <class Work>
Child runChild(Work work) {
    int channel[2];
    if (::pipe(channel) != 0) throw std::runtime_error("pipe");
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        ::close(channel[0]);
        const std::string report = work();
        std::size_t written = 0;
        // A pipe may take fewer bytes than offered, so the rest is offered again. _exit then skips
        // the exit handlers and stdio buffers copied from the parent, which could otherwise print
        // twice.
        while (written < report.size()) {
            const ssize_t count = ::write(channel[1], report.data() + written, report.size() - written);
            if (count <= 0) ::_exit(2);
            written += static_cast<std::size_t>(count);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    Child child;
    char piece[4096];
    ssize_t count;
    // Reading comes before waiting: a pipe holds only so much, and a child with a long report
    // would block forever. The loop ends because this process closed its own writing end above.
    while ((count = ::read(channel[0], piece, sizeof piece)) > 0)
        child.report.append(piece, static_cast<std::size_t>(count));
    ::close(channel[0]);
    int status = 0;
    ::wait4(pid, &status, 0, &child.usage);
    child.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the child failed");
    return child;
}

// What a child has from the test when it starts: the test's own memory, which grows as it runs.
double baselineMebibytes() {
    const Child child = runChild([] { return std::string(); });
    // Linux gives ru_maxrss in KiB.
    return static_cast<double>(child.usage.ru_maxrss) / 1024;
}

}  // namespace

MeasuredRead readInChild(const std::string& fileName, SourceFormat format, const SourceOptions& options) {
    const double baseline = baselineMebibytes();
    const Child child = runChild([&] {
        std::ostringstream report;
        try {
            const auto grid = std::make_unique<CellGrid>();
            const std::unique_ptr<TextFile> input = TextFile::openForReading(fileName);
            const std::int64_t outside = readCellSource(*input, format, options, widthUnit, *grid).cellsOutside;
            // Both outcomes start with three numbers, one to a line, so the parent can parse them
            // the same way; an error's detail follows last.
            report << 0 << '\n' << outside << '\n' << grid->cellCount() << '\n';
        } catch (const RunTimeError& error) {
            report << error.number << '\n' << 0 << '\n' << 0 << '\n' << error.detail;
        }
        return report.str();
    });
    MeasuredRead read;
    std::istringstream report(child.report);
    report >> read.errorNumber >> read.outside >> read.cells;
    // Drops the line end after the third number. Reading on up to a NUL then takes the whole
    // detail, line breaks included.
    report.get();
    std::getline(report, read.detail, '\0');
    read.peakMebibytes = static_cast<double>(child.usage.ru_maxrss) / 1024 - baseline;
    read.seconds = child.seconds;
    return read;
}

// Sanitizers are built in and known when compiling, through a GCC macro or Clang's feature test;
// valgrind can only be asked at run time.
bool underInstrumentation() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
    return true;
#endif
#endif
    return CELLS2DXF_RUNNING_ON_VALGRIND != 0;
}

void printMeasure(const std::string& name, const MeasuredRead& read) {
    std::printf(
        "[ measured ] %-40s peak memory +%6.2f MiB, %6.3f s: %s\n", name.c_str(), read.peakMebibytes, read.seconds,
        read.errorNumber == 0 ? "read" : ("error " + std::to_string(read.errorNumber) + ", " + read.detail).c_str());
}
