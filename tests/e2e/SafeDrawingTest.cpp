// The form's drawing replaces the old one only once it is whole. A conversion
// that fails in the middle leaves the old drawing byte for byte, its mode too,
// and no temporary file; two conversions of one drawing at once leave it
// whole; a replaced drawing keeps its mode and owner, a new one gets 0666 less
// the umask; and each item is still one write.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <ios>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/EndToEndSupport.h"
#include "e2e/FormScreen.h"
#include "e2e/TmuxSession.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> bigFiles = {"BIG.DXF", "BIG.PRN"};
const std::vector<std::string> bigAnswers = {"BIG", "", "", "n"};

struct FailureCase {
    const char* name;
    std::string listing;
    std::string setup;   // shell words before the program
    std::string report;  // the error line, or its start where the failing item may vary
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FailedConversion : public testing::TestWithParam<FailureCase> {};

TEST_P(FailedConversion, LeavesTheOldDrawingByteForByteAndNoTemporaryFile) {
    const FailureCase& c = GetParam();
    TestFolder folder;
    folder.write("BIG.PRN", c.listing);
    placeOldDrawing(folder, "BIG.DXF");

    const CommandResult result = runPipedForm(folder, bigAnswers, c.setup);
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find("\n" + c.report), std::string::npos) << result.output;
    expectOldDrawing(folder, "BIG.DXF");
    EXPECT_EQ(folder.names(), bigFiles);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedConversion,
    testing::Values(FailureCase{"BadWidth", "A1: [W1E40] 'a\n", "", errorLine(6, Location::listingWidth)},
                    // 6,000 texts of 3 letters, each 8 bytes more in the store: more than it holds.
                    FailureCase{"TextStoreFull", cellGridListing(3, 1), "", errorLine(14, Location::gridCellText)},
                    // 16 blocks of 512 bytes: the drawing outgrows it, and SIGXFSZ ends nothing.
                    FailureCase{"FileSizeLimit", largeGridListing(), "ulimit -f 16", "Error 61  at pgm-ctr:"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two conversions of one listing into one drawing, at other positions, so
// that their drawings differ: the one to finish last wins, whole.
TEST(ConcurrentConversions, OfOneDrawingLeaveItWholeEveryTime) {
    TestFolder folder;
    // Behind a wrapper such as valgrind a listing of ten columns is as long a conversion.
    folder.write("BIG.PRN", programIsWrapped() ? cellGridListing(1, 1, 10) : largeGridListing());
    const std::vector<std::vector<std::string>> answers = {bigAnswers, {"BIG", "3.5", "2", "n"}};
    std::vector<std::string> wholeDrawings;
    std::string convertBoth;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        ASSERT_EQ(runPipedForm(folder, answers[i]).status, 0);
        wholeDrawings.push_back(folder.read("BIG.DXF"));
        ASSERT_TRUE(isWholeDrawing(wholeDrawings.back()));
        const fs::path typed = folder.harnessPath() / ("answers" + std::to_string(i));
        std::ofstream lines(typed);
        for (const std::string& line : answers[i]) lines << line << "\n";
        convertBoth += programCommand() + " < " + shellQuoted(typed) + " > /dev/null 2>&1 & p" + std::to_string(i) +
                       "=$!; ";
    }
    ASSERT_TRUE(wholeDrawings[0] != wholeDrawings[1]);
    convertBoth += "wait $p0; a=$?; wait $p1; echo $a $?";
    for (int run = 1; run <= 20; ++run) {
        const CommandResult result = runCommand({"sh", "-c", convertBoth}, folder.path());
        ASSERT_EQ(result.output, "0 0\n") << "run " << run;
        const std::string drawing = folder.read("BIG.DXF");
        ASSERT_TRUE(drawing == wholeDrawings[0] || drawing == wholeDrawings[1])
            << "run " << run << ": the drawing is not whole, " << describedDrawing(drawing);
        ASSERT_EQ(folder.names(), bigFiles) << "run " << run;
    }
}

struct ModeCase {
    const char* name;
    int existingMode;  // -1: no drawing yet
    const char* umask;
    int mode;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class ReplacedDrawing : public testing::TestWithParam<ModeCase> {};

// As root, an existing drawing belongs to another user, who keeps it.
TEST_P(ReplacedDrawing, KeepsItsModeAndOwnerAndANewOneHasTheUsualMode) {
    const ModeCase& c = GetParam();
    TestFolder folder;
    folder.write("PLAN.PRN", "A1: 'Item\r\nB1: [W12] ^Qty\r\n");
    const fs::path drawing = folder.path() / "PLAN.DXF";
    const bool giveAway = c.existingMode >= 0 && ::geteuid() == 0;
    if (c.existingMode >= 0) {
        folder.write("PLAN.DXF", "an older drawing\r\n");
        ASSERT_EQ(::chmod(drawing.c_str(), static_cast<mode_t>(c.existingMode)), 0);
        if (giveAway) {
            ASSERT_EQ(::chown(drawing.c_str(), 65534, 65534), 0);
        }
    }

    const CommandResult result = runPipedForm(folder, {"PLAN", "", "", "n"}, std::string("umask ") + c.umask);
    ASSERT_EQ(result.status, 0) << result.output;
    struct stat status {};
    ASSERT_EQ(::stat(drawing.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, static_cast<mode_t>(c.mode)) << std::oct << (status.st_mode & 07777);
    if (giveAway) {
        EXPECT_EQ(status.st_uid, 65534u);
        EXPECT_EQ(status.st_gid, 65534u);
    }
    EXPECT_TRUE(isWholeDrawing(folder.read("PLAN.DXF")));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"PLAN.DXF", "PLAN.PRN"}));
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplacedDrawing,
                         testing::Values(ModeCase{"ExistingReadByTheGroup", 0640, "022", 0640},
                                         ModeCase{"ExistingPrivate", 0600, "000", 0600},
                                         ModeCase{"ExistingReadByAll", 0644, "077", 0644},
                                         ModeCase{"NewUnderUmask022", -1, "022", 0644},
                                         ModeCase{"NewUnderUmask027", -1, "027", 0640},
                                         ModeCase{"NewUnderUmask000", -1, "000", 0666}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CountedRun {
    int status = -1;
    long writes = -1;
};

// The kernel's count of the program's write calls: read from /proc/<pid>/io
// once it has ended but is not yet reaped, so that every call is in it.
CountedRun countWrites(const TestFolder& folder, const fs::path& answers) {
    const std::string work = folder.path();
    const std::string input = answers;
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open(input.c_str(), O_RDONLY);
        const int out = ::open("/dev/null", O_WRONLY);
        ::dup2(in, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        if (::chdir(work.c_str()) != 0) ::_exit(126);
        ::execl(CELLS2DXF_PROGRAM, CELLS2DXF_PROGRAM, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    CountedRun run;
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    std::ifstream io("/proc/" + std::to_string(child) + "/io");
    std::string key;
    long value = 0;
    while (io >> key >> value)
        if (key == "syscw:") run.writes = value;
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// Each non-empty line is two items, its text and its line end; an empty line one.
long itemsOf(const std::string& drawing) {
    long items = 0;
    for (std::size_t start = 0, end; (end = drawing.find("\r\n", start)) != std::string::npos; start = end + 2)
        items += end > start ? 2 : 1;
    return items;
}

TEST(WriteCalls, AConversionWritesEachItemOfTheDrawingOnceAndAFewScreens) {
    if (programIsWrapped()) GTEST_SKIP() << "a wrapper makes write calls of its own; skipped";
    if (!std::ifstream("/proc/self/io")) GTEST_SKIP() << "no /proc/<pid>/io here to count system calls";
    std::vector<long> screenWrites;
    for (const std::string& listing : {std::string("A1: 'Item\r\nB1: [W12] ^Qty\r\n"), largeGridListing()}) {
        TestFolder folder;
        folder.write("BIG.PRN", listing);
        const fs::path answers = folder.harnessPath() / "answers";
        std::ofstream(answers) << "BIG\n\n\nn\n";
        // The sanitizers' run-time writes now and then on its own: the fewest of a few runs.
        long fewest = 1L << 40;
        for (int trial = 0; trial < 3; ++trial) {
            const CountedRun run = countWrites(folder, answers);
            ASSERT_EQ(run.status, 0);
            ASSERT_GE(run.writes, 0) << "no count of writes";
            fewest = std::min(fewest, run.writes);
        }
        const std::string drawing = folder.read("BIG.DXF");
        ASSERT_TRUE(isWholeDrawing(drawing));
        screenWrites.push_back(fewest - itemsOf(drawing));
    }
    // The screen's writes are the same few for a drawing of 20 items and one of 100,000.
    EXPECT_EQ(screenWrites[0], screenWrites[1]);
    EXPECT_GE(screenWrites[0], 1);
    EXPECT_LE(screenWrites[0], 10);
}

}  // namespace
