// Signals that end the program in the middle of a conversion, sent to the
// real program in a real terminal: the old drawing stays byte for byte, no
// temporary file is left, and the terminal is as it was before the program.
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/EndToEndSupport.h"
#include "e2e/TmuxSession.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

enum class Phase { readingListing, writingDrawing };
enum class Delivery { key, kill, closedTerminal };

struct Ending {
    const char* name;
    int signal;
    Delivery delivery;
    Phase phase;
    const char* key = "";  // the tmux key that sends the signal
};

void PrintTo(const Ending& e, std::ostream* out) { *out << e.name; }

// Whether the signal waits, not yet delivered, for the process.
bool signalPending(int process, int signal) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        std::string mask;
        fields >> key >> mask;
        if ((key == "SigPnd:" || key == "ShdPnd:") && (std::stoull(mask, nullptr, 16) >> (signal - 1) & 1) != 0)
            return true;
    }
    return false;
}

bool stopped(int process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto end = line.rfind(')');
    return end != std::string::npos && line.size() > end + 2 && line[end + 2] == 'T';
}

// The size of the drawing being written, wherever it is written: a temporary
// file beside it or its own name.
std::uintmax_t drawingSoFar(const fs::path& folder, const std::string& name) {
    std::uintmax_t size = 0;
    std::error_code error;
    std::vector<std::string> names = temporaryDrawings(folder);
    names.push_back(name);
    for (const std::string& written : names) {
        const std::uintmax_t bytes = fs::file_size(folder / written, error);
        if (!error) size = std::max(size, bytes);
    }
    return size;
}

class InterruptedConversion : public testing::TestWithParam<Ending> {};

// The listing comes through a FIFO held open, so the program is certainly in
// the middle of reading it once it has taken all that was fed; or the program
// is stopped (SIGSTOP) once its drawing has grown, and goes on when the signal
// is waiting.
TEST_P(InterruptedConversion, LeavesTheOldDrawingNoTemporaryFileAndTheTerminalAsItWas) {
    const Ending& e = GetParam();
    if (e.signal == SIGRTMAX && programIsWrapped())
        GTEST_SKIP() << "valgrind keeps the highest real-time signal for itself; skipped";
    if (e.signal == SIGSYS && programIsWrapped())
        GTEST_SKIP() << "valgrind takes SIGSYS for itself; skipped";
    TestFolder folder;
    placeOldDrawing(folder, "BIG.DXF");
    const std::string listing = largeGridListing();
    std::optional<ListingFeed> feed;
    if (e.phase == Phase::readingListing) {
        feed.emplace(folder.path() / "BIG.PRN");
    } else {
        folder.write("BIG.PRN", listing);
    }

    auto session = std::make_unique<TmuxSession>(folder);
    session->waitForCursor(5, 45, "the base name field");
    const std::vector<int> processes = programProcesses(folder);
    ASSERT_EQ(processes.size(), 1u) << "the program is not running in the test folder";
    const int program = processes.front();
    session->answerForm("BIG");

    if (e.phase == Phase::readingListing) {
        ASSERT_TRUE(feed->feed(listing)) << "the program did not read the listing";
        ASSERT_TRUE(waitUntil([&] { return feed->drained(); }, 15s)) << "the program did not read the listing";
    } else {
        ASSERT_TRUE(waitUntil([&] { return drawingSoFar(folder.path(), "BIG.DXF") >= 64 * 1024; }, 30s))
            << "the drawing did not grow";
        ASSERT_EQ(::kill(program, SIGSTOP), 0);
        ASSERT_TRUE(waitUntil([&] { return stopped(program); }, 15s));
        if (isWholeDrawing(folder.read("BIG.DXF"))) {
            ::kill(program, SIGCONT);
            FAIL() << "the drawing was finished before the signal";
        }
    }

    switch (e.delivery) {
    case Delivery::key:
        session->press(e.key);
        break;
    case Delivery::kill:
        ASSERT_EQ(::kill(program, e.signal), 0);
        break;
    case Delivery::closedTerminal:
        session.reset();
        break;
    }
    if (e.phase == Phase::writingDrawing) {
        EXPECT_TRUE(waitUntil([&] { return signalPending(program, e.signal); }, 15s)) << "the signal never came";
        ::kill(program, SIGCONT);
    }

    if (e.delivery == Delivery::closedTerminal) {
        EXPECT_TRUE(programEndsWithin(folder, 30s)) << "the program outlived its terminal";
    } else {
        EXPECT_EQ(session->waitForExit(), 128 + e.signal);
        EXPECT_FALSE(session->sttyBefore().empty());
        EXPECT_EQ(session->sttyAfter(), session->sttyBefore()) << "the terminal was not given back";
    }
    feed.reset();
    expectOldDrawing(folder, "BIG.DXF");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"BIG.DXF", "BIG.PRN"}));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, InterruptedConversion,
    testing::Values(Ending{"CtrlC", SIGINT, Delivery::key, Phase::readingListing, "C-c"},
                    Ending{"SIGTERM", SIGTERM, Delivery::kill, Phase::readingListing},
                    Ending{"SIGHUP", SIGHUP, Delivery::kill, Phase::readingListing},
                    Ending{"ClosedTerminal", SIGHUP, Delivery::closedTerminal, Phase::readingListing},
                    Ending{"SIGUSR1", SIGUSR1, Delivery::kill, Phase::readingListing},
                    Ending{"SIGUSR2", SIGUSR2, Delivery::kill, Phase::readingListing},
                    Ending{"SIGALRM", SIGALRM, Delivery::kill, Phase::readingListing},
                    Ending{"SIGVTALRM", SIGVTALRM, Delivery::kill, Phase::readingListing},
                    Ending{"SIGPROF", SIGPROF, Delivery::kill, Phase::readingListing},
                    Ending{"SIGXCPU", SIGXCPU, Delivery::kill, Phase::readingListing},
                    // The other signals whose default action ends the process.
                    Ending{"CtrlBackslash", SIGQUIT, Delivery::key, Phase::readingListing, "C-\\"},
                    Ending{"SIGPIPE", SIGPIPE, Delivery::kill, Phase::readingListing},
                    Ending{"SIGABRT", SIGABRT, Delivery::kill, Phase::readingListing},
                    Ending{"SIGIO", SIGIO, Delivery::kill, Phase::readingListing},
                    Ending{"SIGPWR", SIGPWR, Delivery::kill, Phase::readingListing},
                    Ending{"SIGSYS", SIGSYS, Delivery::kill, Phase::readingListing},
                    Ending{"SIGRTMIN", SIGRTMIN, Delivery::kill, Phase::readingListing},
                    Ending{"SIGRTMAX", SIGRTMAX, Delivery::kill, Phase::readingListing},
                    Ending{"CtrlCWhileWriting", SIGINT, Delivery::key, Phase::writingDrawing, "C-c"},
                    Ending{"SIGTERMWhileWriting", SIGTERM, Delivery::kill, Phase::writingDrawing},
                    Ending{"SIGHUPWhileWriting", SIGHUP, Delivery::kill, Phase::writingDrawing}),
    [](const auto& info) { return std::string(info.param.name); });

// A signal ignored since the program started (nohup's SIGHUP) stays ignored:
// sent while the command line reads its listing, it ends nothing, and the
// drawing is written whole once the listing ends.
TEST(IgnoredSignal, StaysIgnoredAndTheConversionEnds) {
    TestFolder folder;
    std::optional<ListingFeed> feed(std::in_place, folder.path() / "BIG.PRN");
    const pid_t program = startProgram(folder, {"-q", "-o", "BIG.DXF", "BIG.PRN"}, {SIGHUP});
    const std::string listing = largeGridListing();
    ASSERT_TRUE(feed->feed(listing.substr(0, listing.size() / 2))) << "the program did not read the listing";
    ASSERT_TRUE(waitUntil([&] { return feed->drained(); }, 15s)) << "the program did not read the listing";
    ASSERT_EQ(::kill(program, SIGHUP), 0);
    ASSERT_TRUE(feed->feed(listing.substr(listing.size() / 2))) << "the program stopped reading";
    feed.reset();
    EXPECT_EQ(waitForProgram(program), 0);
    EXPECT_TRUE(isWholeDrawing(folder.read("BIG.DXF")));
}

}  // namespace
