// What a drawing replaces, and what it never does: the listing under another
// name, a file the user may not write, a file another user's link points at.
// Its permissions are the old file's; a signal that ends the program leaves
// no temporary file behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "services/TextFile.h"
#include "services/TextFileRaised.h"
#include "support/TempFolder.h"

namespace {

using testing::ElementsAre;

// Serves as user id and group id, both for the owner of foreign links and for the child process
// that gives up root.
constexpr uid_t nobody = 65534;

void writeWhole(const std::string& name, const std::string& text) {
    const auto file = TextFile::openForWriting(name);
    file->writeText(text);
    file->close();
}

// Uses lstat, which describes a link itself and not its target, so the callers can see whether a
// link is still a link. If the call fails, the expectation is recorded and the zeroed status is
// returned.
struct stat statusOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

// The drawing's name can lead to the listing: by a link of either kind, or by its own spelling.
TEST(Replacing, TheListingIsNeverTheDrawing) {
    TempFolder folder;
    const std::string listingBytes = "A1: 'Qty\r\n";
    folder.write("L.PRN", listingBytes);
    // The target is relative to the folder of the link, so the plain name is enough.
    ASSERT_EQ(::symlink("L.PRN", folder.file("SOFT.DXF").c_str()), 0);
    ASSERT_EQ(::link(folder.file("L.PRN").c_str(), folder.file("HARD.DXF").c_str()), 0);
    ASSERT_EQ(::symlink("SOFT.DXF", folder.file("CHAIN.DXF").c_str()), 0);
    const auto listing = TextFile::openForReading(folder.file("L.PRN"));
    // The names reach the listing through a symbolic link, another spelling of that link, a hard
    // link, a link to a link, its own name and another spelling of that. Comparing names would not
    // catch the links, and the hard link has no target to follow: it is simply a second name of
    // the same file.
    for (const char* name : {"SOFT.DXF", "soft.dxf", "HARD.DXF", "CHAIN.DXF", "L.PRN", "l.prn"}) {
        EXPECT_THAT(raisedBy([&] { TextFile::openForWriting(folder.file(name)); }),
                    IsError(75, Location::drawingIsInput))
            << name;
    }
    listing->close();
    EXPECT_EQ(folder.read("L.PRN"), listingBytes);
    EXPECT_THAT(folder.names(), ElementsAre("CHAIN.DXF", "HARD.DXF", "L.PRN", "SOFT.DXF"));
    // Once the listing is closed the same names are drawings like any other.
    writeWhole(folder.file("HARD.DXF"), "drawing");
    // HARD.DXF and L.PRN were one file until now. The drawing must take over the name with a new
    // file, because writing into the old one would change L.PRN as well.
    EXPECT_EQ(folder.read("L.PRN"), listingBytes);
    EXPECT_EQ(folder.read("HARD.DXF"), "drawing");
}

// The typed plan.dxf first finds the link PLAN.DXF by spelling, then the link leads to
// real/PLAN.DXF. The new file must be put in place at the target: put at the link's own name, it
// would replace the link. A dangling link is followed too, and its target is made.
TEST(Replacing, YourOwnLinkIsFollowedAndStays) {
    TempFolder folder;
    folder.makeFolder("real");
    folder.write("real/PLAN.DXF", "old");
    ASSERT_EQ(::symlink("real/PLAN.DXF", folder.file("PLAN.DXF").c_str()), 0);
    ASSERT_EQ(::symlink("real/NEW.DXF", folder.file("NEW.DXF").c_str()), 0);  // dangling
    writeWhole(folder.file("plan.dxf"), "new");
    writeWhole(folder.file("NEW.DXF"), "made");
    EXPECT_TRUE(S_ISLNK(statusOf(folder.file("PLAN.DXF")).st_mode));
    EXPECT_TRUE(S_ISLNK(statusOf(folder.file("NEW.DXF")).st_mode));
    EXPECT_EQ(folder.read("real/PLAN.DXF"), "new");
    EXPECT_EQ(folder.read("real/NEW.DXF"), "made");
    EXPECT_THAT(folder.names(), ElementsAre("NEW.DXF", "PLAN.DXF", "real"));
}

TEST(Replacing, AnotherUsersLinkIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs root";
    TempFolder folder;
    folder.write("TARGET", "someone else's file");
    for (const char* link : {"PLAN.DXF", "DANGLING.DXF"}) {
        // One link has a target and the other does not. Neither may be followed: TARGET keeps its
        // text and no file MADE appears among the names.
        ASSERT_EQ(::symlink(std::string(link) == "PLAN.DXF" ? "TARGET" : "MADE", folder.file(link).c_str()), 0);
        // lchown changes the owner of the link itself, where chown would follow it to the target.
        ASSERT_EQ(::lchown(folder.file(link).c_str(), nobody, nobody), 0);
        EXPECT_THAT(raisedBy([&] { TextFile::openForWriting(folder.file(link)); }),
                    IsError(75, Location::foreignLink))
            << link;
    }
    EXPECT_EQ(folder.read("TARGET"), "someone else's file");
    EXPECT_THAT(folder.names(), ElementsAre("DANGLING.DXF", "PLAN.DXF", "TARGET"));
}

// The link to the folder must be refused like the folder itself.
TEST(Replacing, AFolderIsRefused) {
    TempFolder folder;
    folder.makeFolder("PLAN.DXF");
    ASSERT_EQ(::symlink("PLAN.DXF", folder.file("LINK.DXF").c_str()), 0);
    for (const char* name : {"PLAN.DXF", "LINK.DXF"})
        EXPECT_THAT(raisedBy([&] { TextFile::openForWriting(folder.file(name)); }),
                    IsError(75, Location::openForWriting));
}

TEST(Replacing, TheOldFilesPermissionsAndOwnersAreKept) {
    TempFolder folder;
    for (const mode_t mode : {mode_t{0640}, mode_t{0604}, mode_t{0660}, mode_t{0755}}) {
        folder.write("PLAN.DXF", "old");
        // chmod sets the bits without regard to the umask. A replacement that got its mode only at
        // creation would lose some: under a umask of 022, 0660 would become 0640.
        ASSERT_EQ(::chmod(folder.file("PLAN.DXF").c_str(), mode), 0);
        if (::geteuid() == 0) {
            // Only root may give a file to another user, so the owners are checked only when the
            // test runs as root.
            ASSERT_EQ(::chown(folder.file("PLAN.DXF").c_str(), 1234, 5678), 0);
        }
        writeWhole(folder.file("PLAN.DXF"), "new");
        const struct stat status = statusOf(folder.file("PLAN.DXF"));
        // The mask 07777 also takes in the set-user, set-group and sticky bits, so none of these
        // may appear on the new file.
        EXPECT_EQ(status.st_mode & 07777, mode);
        if (::geteuid() == 0) {
            EXPECT_EQ(status.st_uid, 1234u);
            EXPECT_EQ(status.st_gid, 5678u);
        }
        EXPECT_EQ(folder.read("PLAN.DXF"), "new");
    }
}

// Run as another user when the test runs as root, whom permission bits do not stop.
template <class Step>
int inChildAsNobody(Step step) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, since after setuid the process may no longer change it. The step's
        // result becomes the exit status, and _exit skips the destructors and exit handlers that
        // the child shares with the test process.
        if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(90);
        ::_exit(step());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that did not exit by itself counts as 100. With 90 for a failed change of user, a
    // step should return neither value.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(Replacing, AFileTheUserMayNotWriteIsRefused) {
    TempFolder folder;
    // Lets any user make and rename files in the folder, so that the refusal must come from the
    // mode 0444 of the file and not from the folder.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    folder.write("PLAN.DXF", "read only");
    ASSERT_EQ(::chmod(folder.file("PLAN.DXF").c_str(), 0444), 0);
    // A failed expectation in the child would not reach the parent, so the child compares the
    // error itself and reports 0 or 1.
    const int status = inChildAsNobody([&] {
        const auto raised = raisedBy([&] { TextFile::openForWriting(folder.file("PLAN.DXF")); });
        return raised && raised->number == 75 && raised->location == Location::openForWriting ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(folder.read("PLAN.DXF"), "read only");
    EXPECT_THAT(folder.names(), ElementsAre("PLAN.DXF"));
}

TEST(Replacing, ASignalThatEndsTheProgramLeavesNoTemporaryFile) {
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGALRM}) {
        TempFolder folder;
        folder.write("PLAN.DXF", "old");
        const pid_t child = ::fork();
        if (child == 0) {
            // The destructor of this object does not run in the child, whether the signal ends it
            // or _exit does. The temporary file must therefore be removed while the signal is
            // handled.
            auto file = TextFile::openForWriting(folder.file("PLAN.DXF"));
            file->writeText("half a drawing");
            ::raise(signalNumber);
            ::_exit(91);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must die of the signal itself, so that its parent sees the true cause. The
        // exit status 91 would mean that the child survived the signal.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << signalNumber;
        EXPECT_THAT(folder.names(), ElementsAre("PLAN.DXF")) << signalNumber;
        EXPECT_EQ(folder.read("PLAN.DXF"), "old");
    }
}

// The type that the language lets a signal handler write and the interrupted code read.
volatile sig_atomic_t userSignals = 0;
extern "C" void countUserSignal(int) { userSignals = userSignals + 1; }

// A signal that something else in the process handles (a fuzzer's timer, say)
// is its own: it neither ends the program nor takes the drawing being written.
TEST(Replacing, ASignalWithAHandlerOfItsOwnLeavesTheDrawingBeingWritten) {
    TempFolder folder;
    const pid_t child = ::fork();
    if (child == 0) {
        // Installed before the open, so the open finds this signal already handled.
        std::signal(SIGUSR2, countUserSignal);
        auto file = TextFile::openForWriting(folder.file("PLAN.DXF"));
        file->writeText("whole");
        ::raise(SIGUSR2);
        // The drawing is still complete after the signal, and close puts it in place. The status
        // is then 0 only if the handler ran exactly once.
        file->close();
        ::_exit(userSignals == 1 ? 0 : 92);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_THAT(folder.names(), ElementsAre("PLAN.DXF"));
    EXPECT_EQ(folder.read("PLAN.DXF"), "whole");
}

}  // namespace
