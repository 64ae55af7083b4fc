// The command line replaces a drawing only when the new one is whole: real
// faults (a full disk, a missing listing, the program killed while it reads a
// listing from a FIFO) leave the old drawing byte for byte; a replaced drawing
// keeps its permissions and owner, and a link of the user's own stays a link.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/EndToEndSupport.h"
#include "e2e/SmallDisk.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string oldDrawing = "the old drawing\r\n";
const std::string worked = "A1: ^Qty\r\nB1: [W12] ^Price\r\n";

TEST(CommandLineSafeReplacement, AFullDiskKeepsTheOldDrawingAndLeavesNoTemporaryFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root; skipped";
    TestFolder folder;
    // 16 KB: the listing takes two pages and the old drawing one; the new drawing needs about ten.
    const SmallDisk disk(folder.path() / "disk", "16k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs (" << disk.failure() << "); skipped";
    folder.write("disk/BIG.PRN", fourColumnListing());
    folder.write("disk/BIG.DXF", oldDrawing);

    const ProgramRun run = runProgram(folder, {"disk/BIG"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "cells2dxf: disk/BIG.DXF: the disk is full (error 61)\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(folder.read("disk/BIG.DXF"), oldDrawing);
    EXPECT_EQ(namesIn(folder.path() / "disk"), (std::vector<std::string>{"BIG.DXF", "BIG.PRN"}));
}

TEST(CommandLineSafeReplacement, APictureThatFindsTheDiskFullIsNamedAndReplacesNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root; skipped";
    TestFolder folder;
    // Two pages: the old picture takes one, the new one needs several.
    const SmallDisk disk(folder.path() / "disk", "8k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs (" << disk.failure() << "); skipped";
    folder.write("big.prn", fourColumnListing());
    folder.write("big.dxf", oldDrawing);
    folder.write("disk/big.svg", "the old picture");

    const ProgramRun run = runProgram(folder, {"--svg=disk/big.svg", "big.prn"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "cells2dxf: disk/big.svg: the disk is full (error 61)\n");
    EXPECT_EQ(folder.read("disk/big.svg"), "the old picture");
    EXPECT_EQ(folder.read("big.dxf"), oldDrawing);
    EXPECT_EQ(namesIn(folder.path() / "disk"), std::vector<std::string>{"big.svg"});
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"big.dxf", "big.prn", "disk"}));
}

// The picture is whole before the drawing's last flush: a run replaces its
// outputs only once both are whole.
TEST(CommandLineSafeReplacement, ADrawingThatFindsTheDiskFullLeavesTheOldPictureToo) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root; skipped";
    TestFolder folder;
    const SmallDisk disk(folder.path() / "disk", "8k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs (" << disk.failure() << "); skipped";
    folder.write("big.prn", fourColumnListing());
    folder.write("big.svg", "the old picture");
    folder.write("disk/big.dxf", oldDrawing);

    const ProgramRun run = runProgram(folder, {"-o", "disk/big.dxf", "--svg=big.svg", "big.prn"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "cells2dxf: disk/big.dxf: the disk is full (error 61)\n");
    EXPECT_EQ(folder.read("big.svg"), "the old picture");
    EXPECT_EQ(folder.read("disk/big.dxf"), oldDrawing);
    EXPECT_EQ(namesIn(folder.path() / "disk"), std::vector<std::string>{"big.dxf"});
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"big.prn", "big.svg", "disk"}));
}

TEST(CommandLineSafeReplacement, AMissingListingKeepsTheOldDrawing) {
    TestFolder folder;
    folder.write("PLAN.DXF", oldDrawing);
    const ProgramRun run = runProgram(folder, {"PLAN"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "cells2dxf: PLAN.PRN: the listing does not exist (error 53)\n");
    EXPECT_EQ(folder.read("PLAN.DXF"), oldDrawing);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"PLAN.DXF"});
}

// Opens the FIFO for writing once the program has opened it for reading.
int openFifoWhenRead(const fs::path& fifo) {
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    for (;;) {
        const int descriptor = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor >= 0) {
            ::fcntl(descriptor, F_SETFL, 0);  // blocking writes from here on
            return descriptor;
        }
        if (errno != ENXIO || std::chrono::steady_clock::now() > deadline) return -1;
        std::this_thread::sleep_for(5ms);
    }
}

void writeAll(int descriptor, const std::string& bytes) {
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) continue;
        ASSERT_GT(count, 0) << std::strerror(errno);
        written += static_cast<std::size_t>(count);
    }
}

// Cells far beyond the grid, so the listing can be long: about 1.2 MB.
std::string longListing() {
    std::string listing = worked;
    for (int row = 1; row <= 100000; ++row) listing += "E" + std::to_string(1000 + row) + ": 'far\r\n";
    return listing;
}

struct Ending {
    int signal;
    bool temporaryFileMayStay;  // only a signal that cannot be caught leaves one
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ::strsignal(ending.signal); }

class EndedMidConversion : public testing::TestWithParam<Ending> {};

TEST_P(EndedMidConversion, KeepsTheOldDrawing) {
    const Ending& ending = GetParam();
    TestFolder folder;
    const fs::path fifo = folder.path() / "big.prn";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    folder.write("big.dxf", oldDrawing);
    const pid_t program = startProgram(folder, {"big.prn"});
    const int feed = openFifoWhenRead(fifo);
    ASSERT_GE(feed, 0) << "the program never opened the listing";
    const std::string listing = longListing();
    writeAll(feed, listing.substr(0, listing.size() / 2));

    // The drawing is opened right after the listing: its temporary file shows that the program is under way.
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (folder.names().size() < 3 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(folder.names().size(), 3u) << "no temporary drawing appeared";
    ASSERT_EQ(::kill(program, ending.signal), 0);
    EXPECT_EQ(waitForProgram(program), 128 + ending.signal);
    ::close(feed);

    EXPECT_EQ(folder.read("big.dxf"), oldDrawing);
    std::vector<std::string> names = folder.names();
    if (ending.temporaryFileMayStay && names.size() == 3) {
        EXPECT_TRUE(names.front().starts_with(".cells2dxf-")) << names.front();
        names.erase(names.begin());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"big.dxf", "big.prn"}));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedMidConversion,
                         testing::Values(Ending{SIGKILL, true}, Ending{SIGTERM, false}, Ending{SIGINT, false},
                                         Ending{SIGHUP, false}),
                         [](const testing::TestParamInfo<Ending>& info) {
                             return std::string(sigabbrev_np(info.param.signal));
                         });

TEST(CommandLineSafeReplacement, AReplacedDrawingKeepsItsPermissionsAndOwner) {
    TestFolder folder;
    folder.write("plan.prn", worked);
    folder.write("plan.dxf", oldDrawing);
    const fs::path drawing = folder.path() / "plan.dxf";
    ASSERT_EQ(::chmod(drawing.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(drawing.c_str(), 65534, 65534), 0);
    }

    const ProgramRun run = runProgram(folder, {"-q", "plan.prn"});
    ASSERT_EQ(run.status, 0) << run.err;
    struct stat status {};
    ASSERT_EQ(::stat(drawing.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(status.st_uid, 65534u);
        EXPECT_EQ(status.st_gid, 65534u);
    }
    EXPECT_EQ(folder.read("plan.dxf"), drawingOfListing(worked));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"plan.dxf", "plan.prn"}));
}

TEST(CommandLineSafeReplacement, AnOwnLinkIsFollowedAndStaysALink) {
    TestFolder folder;
    folder.write("plan.prn", worked);
    fs::create_directory(folder.path() / "kept");
    folder.write("kept/plan.dxf", oldDrawing);
    fs::create_symlink("kept/plan.dxf", folder.path() / "plan.dxf");

    const ProgramRun run = runProgram(folder, {"-q", "plan.prn"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(fs::is_symlink(folder.path() / "plan.dxf"));
    EXPECT_EQ(fs::read_symlink(folder.path() / "plan.dxf"), "kept/plan.dxf");
    EXPECT_EQ(folder.read("kept/plan.dxf"), drawingOfListing(worked));
    EXPECT_EQ(namesIn(folder.path() / "kept"), std::vector<std::string>{"plan.dxf"});
}

}  // namespace
