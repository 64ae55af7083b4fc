// Faults met by the real program in a real terminal: the disk filling up in the
// middle of a drawing, a listing that is a folder or vanishes before it is
// opened, and the terminal closed under the program while it waits for a key.
#include <sys/statvfs.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e/EndToEndSupport.h"
#include "e2e/SmallDisk.h"
#include "e2e/TmuxSession.h"

namespace {

namespace fs = std::filesystem;

const std::string smallListing = "A1: 'Qty\r\nB1: [W12] 'Price\r\n";

bool showsText(const PaneScreen& screen, const std::string& text) {
    for (int row = 1; row <= PaneScreen::rows; ++row)
        if (screen.row(row).find(text) != std::string::npos) return true;
    return false;
}

// The drawing a conversion of the listing writes when nothing goes wrong.
std::string drawingOf(const std::string& listing) {
    TestFolder folder;
    folder.write("PLAN.PRN", listing);
    const CommandResult result = runCommand({"sh", "-c", programCommand()}, folder.path(), std::string("PLAN\n\n\nn\n"));
    EXPECT_EQ(result.status, 0) << result.output;
    return folder.read("PLAN.DXF");
}

// Waits for the error line and the program's end, which is exit status 1.
void expectErrorReport(TmuxSession& session, int number) {
    const std::string report = "Error " + std::to_string(number) + "  at pgm-ctr:";
    session.waitFor([&](const PaneScreen& screen) { return showsText(screen, report); }, report);
    EXPECT_EQ(session.waitForExit(), 1);
}

TEST(DiskFull, InTheMiddleOfTheDrawingIsError61AndLeavesTheOldDrawing) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root; skipped";
    TestFolder folder;
    // 16 KB: the listing takes two pages, the old drawing one, the new one needs about ten.
    const SmallDisk disk(folder.path() / "disk", "16k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs (" << disk.failure() << "); skipped";
    const std::string listing = fourColumnListing();
    folder.write("disk/BIG.PRN", listing);
    folder.write("disk/BIG.DXF", "the drawing of last week\r\n");
    ASSERT_EQ(::chmod((folder.path() / "disk/BIG.DXF").c_str(), 0640), 0);

    TmuxSession session(folder);
    session.answerForm("disk/BIG");
    expectErrorReport(session, 61);

    EXPECT_EQ(folder.read("disk/BIG.DXF"), "the drawing of last week\r\n");
    EXPECT_EQ(fs::status(folder.path() / "disk/BIG.DXF").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(folder.read("disk/BIG.PRN"), listing);
    std::vector<std::string> onDisk;
    for (const auto& entry : fs::directory_iterator(folder.path() / "disk")) onDisk.push_back(entry.path().filename());
    std::sort(onDisk.begin(), onDisk.end());
    EXPECT_EQ(onDisk, (std::vector<std::string>{"BIG.DXF", "BIG.PRN"})) << "a temporary file was left behind";
}

TEST(DiskFull, ADrawingOnDevFullIsError61) {
    TestFolder folder;
    folder.write("FULL.PRN", smallListing);
    // A device cannot be replaced whole: it is written as it stands.
    fs::create_symlink("/dev/full", folder.path() / "FULL.DXF");

    TmuxSession session(folder);
    session.answerForm("FULL");
    expectErrorReport(session, 61);
    EXPECT_TRUE(fs::is_symlink(folder.path() / "FULL.DXF"));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"FULL.DXF", "FULL.PRN"}));
}

TEST(ListingFault, AFolderNamedLikeTheListingIsError75AndLeavesTheDrawing) {
    TestFolder folder;
    fs::create_directory(folder.path() / "PLAN.PRN");
    folder.write("PLAN.DXF", "an older drawing");

    TmuxSession session(folder);
    session.answerForm("PLAN");
    expectErrorReport(session, 75);
    EXPECT_EQ(folder.read("PLAN.DXF"), "an older drawing");
}

TEST(ListingFault, AListingThatVanishesBeforeTheLastAnswerIsError53AndLeavesTheDrawing) {
    TestFolder folder;
    folder.write("PLAN.PRN", smallListing);
    folder.write("PLAN.DXF", "an older drawing");

    TmuxSession session(folder);
    session.waitForCursor(5, 45, "the base name field");
    session.answer("PLAN");
    session.waitForCursor(13, 45, "the X field");
    session.answer("");
    session.waitForCursor(15, 45, "the Y field");
    fs::remove(folder.path() / "PLAN.PRN");
    session.answer("");
    expectErrorReport(session, 53);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"PLAN.DXF"});
    EXPECT_EQ(folder.read("PLAN.DXF"), "an older drawing");
}

struct HangupCase {
    const char* name;
    bool atQuestion;  // else at the first field of the form
};

class TerminalClosed : public testing::TestWithParam<HangupCase> {};

TEST_P(TerminalClosed, EndsTheProgramAndLeavesOnlyWhatWasWritten) {
    TestFolder folder;
    folder.write("PLAN.PRN", smallListing);
    auto session = std::make_unique<TmuxSession>(folder);
    if (GetParam().atQuestion) {
        session->answerForm("PLAN");
        session->waitFor([](const PaneScreen& s) { return showsText(s, "DO YOU WANT ANOTHER <Y or N> ??"); },
                         "the question");
    } else {
        session->waitForCursor(5, 45, "the base name field");
    }
    ASSERT_EQ(programProcesses(folder).size(), 1u) << "the program is not running in the test folder";

    session.reset();  // the terminal goes away: the program gets SIGHUP
    EXPECT_TRUE(programEndsWithin(folder, std::chrono::seconds(30))) << "the program outlived its terminal";
    if (GetParam().atQuestion) {
        EXPECT_EQ(folder.names(), (std::vector<std::string>{"PLAN.DXF", "PLAN.PRN"}));
        EXPECT_EQ(folder.read("PLAN.DXF"), drawingOf(smallListing));
    } else {
        EXPECT_EQ(folder.names(), std::vector<std::string>{"PLAN.PRN"});
    }
    EXPECT_EQ(folder.read("PLAN.PRN"), smallListing);
}

INSTANTIATE_TEST_SUITE_P(WhileWaitingForAKey, TerminalClosed,
                         testing::Values(HangupCase{"AtTheForm", false}, HangupCase{"AtTheQuestion", true}),
                         [](const testing::TestParamInfo<HangupCase>& info) { return info.param.name; });

}  // namespace
