/*
 * Checks which error number and location an open raises when it cannot succeed, and that the
 * failed open leaves nothing behind. The OpenFailures tests share a prepared folder and collect
 * the raised error as an optional value, which IsError compares. After each of them TearDown
 * compares the text store and the names in the folder with the state before the open.
 * NoFreeDescriptor makes opens fail by lowering a limit of the whole process for the length of a
 * scope. The last test stands apart with a folder of its own and checks how files that did open
 * are closed quietly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "services/TextFile.h"
#include "services/TextFileRaised.h"
#include "services/TextStore.h"
#include "support/TempFolder.h"

namespace {

// Conditions that stop root too: permission bits would not.
class OpenFailures : public testing::Test {
protected:
    void SetUp() override {
        folder.write("PLAN.PRN", "A1: 'x\r\n");
        folder.write("FILE", "not a folder");
        folder.makeFolder("FOLDER.PRN");
        folder.makeFolder("FOLDER.DXF");
    }
    // Runs after each test of the fixture, so every error case also checks for leaks. ElementsAre
    // compares in order, and a new or temporary file in the folder would break the match.
    void TearDown() override {
        EXPECT_EQ(textStore().used(), storeBefore) << "a failed open left room taken";
        EXPECT_THAT(folder.names(), testing::ElementsAre("FILE", "FOLDER.DXF", "FOLDER.PRN", "PLAN.PRN"))
            << "a failed open made a file";
    }

    // The opened file is dropped inside the step, so an open that unexpectedly succeeds gives an
    // empty optional and IsError fails.
    std::optional<RunTimeError> reading(const std::string& name) {
        return raisedBy([&] { TextFile::openForReading(name); });
    }
    std::optional<RunTimeError> writing(const std::string& name) {
        return raisedBy([&] { TextFile::openForWriting(name); });
    }

    TempFolder folder;
    // Initialised when the fixture is constructed, before SetUp and the test body, so it holds the
    // level from before the opens under test.
    std::size_t storeBefore = textStore().used();
};

TEST_F(OpenFailures, AMissingFileIsFiftyThree) {
    EXPECT_THAT(reading(folder.file("NOPLAN.PRN")), IsError(53, Location::openForReading));
    EXPECT_THAT(reading(folder.file("noplan.prn")), IsError(53, Location::openForReading));
}

// A missing folder is told apart from a missing file, which is 53. The name that ends in a slash
// gives 76 as well, although no file name follows the folder.
TEST_F(OpenFailures, AMissingFolderIsSeventySix) {
    EXPECT_THAT(reading(folder.file("NONE/PLAN.PRN")), IsError(76, Location::openForReading));
    EXPECT_THAT(writing(folder.file("NONE/PLAN.DXF")), IsError(76, Location::openForWriting));
    EXPECT_THAT(reading(folder.file("NONE/")), IsError(76, Location::openForReading));
}

TEST_F(OpenFailures, AFileUsedAsAFolderIsSeventySix) {
    EXPECT_THAT(reading(folder.file("FILE/PLAN.PRN")), IsError(76, Location::openForReading));
    EXPECT_THAT(writing(folder.file("FILE/PLAN.DXF")), IsError(76, Location::openForWriting));
}

// The other-case spellings must find the folder and be refused like the exact ones. Were the
// folder passed over in the search, writing would make a new folder.dxf beside it and reading
// would raise 53.
TEST_F(OpenFailures, AFolderIsSeventyFive) {
    EXPECT_THAT(writing(folder.file("FOLDER.DXF")), IsError(75, Location::openForWriting));
    EXPECT_THAT(writing(folder.file("folder.dxf")), IsError(75, Location::openForWriting));
    EXPECT_THAT(writing(folder.file("")), IsError(75, Location::openForWriting));
    EXPECT_THAT(reading(folder.file("FOLDER.PRN")), IsError(75, Location::openForReading));
    EXPECT_THAT(reading(folder.file("folder.prn")), IsError(75, Location::openForReading));
}

// The location is that of the name check, not of the open as in the tests above.
TEST_F(OpenFailures, AnEmptyNameIsSixtyFour) {
    EXPECT_THAT(reading(""), IsError(64, Location::readingFileName));
    EXPECT_THAT(writing(""), IsError(64, Location::writingFileName));
}

// The explicit length 10 is 8 bytes of PLAN.PRN, the NUL and the X. Without it the string would be
// built only up to the NUL and would name the existing file.
TEST_F(OpenFailures, ANameTheSystemCannotTakeWholeIsSixtyFour) {
    // A NUL byte would cut the name short and reach another file.
    EXPECT_THAT(reading(folder.file(std::string("PLAN.PRN\0X", 10))), IsError(64, Location::readingFileName));
    EXPECT_THAT(writing(folder.file(std::string("PLAN.PRN\0X", 10))), IsError(64, Location::writingFileName));
}

// Lowers the open file limit to the descriptors in use now, so no file can be opened.
class NoFreeDescriptor {
public:
    NoFreeDescriptor() {
        getrlimit(RLIMIT_NOFILE, &saved_);
        // dup returns the lowest unused descriptor number. The limit is one more than the highest
        // number allowed, so with 0 to 4 in use dup gives 5, and a limit of 5 leaves no number for
        // a new file.
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        // Starts from the saved limits, so only the soft limit changes. The hard limit stays,
        // which lets the destructor raise the soft one again without privileges.
        rlimit lowered = saved_;
        lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    // A copy would put the limit back a second time, at the end of its own life.
    NoFreeDescriptor(const NoFreeDescriptor&) = delete;
    NoFreeDescriptor& operator=(const NoFreeDescriptor&) = delete;
    ~NoFreeDescriptor() { setrlimit(RLIMIT_NOFILE, &saved_); }

private:
    rlimit saved_{};
};

TEST_F(OpenFailures, TooManyOpenFilesIsSixtySeven) {
    // Only free functions while the limit holds: the sanitizers need a descriptor to check a call on the fixture.
    const std::string exact = folder.file("PLAN.PRN");
    const std::string otherCase = folder.file("plan.prn");
    const std::string drawing = folder.file("NEW.DXF");
    // Declared outside the block so that the results outlive the limit and are compared only after
    // it is lifted.
    std::optional<RunTimeError> forReading, forReadingOtherCase, forWriting;
    {
        NoFreeDescriptor limit;
        forReading = raisedBy([&] { TextFile::openForReading(exact); });
        // PLAN.PRN exists under another spelling, so the answer must be 67 here too, not 53 as if
        // there were no such file.
        forReadingOtherCase = raisedBy([&] { TextFile::openForReading(otherCase); });
        forWriting = raisedBy([&] { TextFile::openForWriting(drawing); });
    }
    EXPECT_THAT(forReading, IsError(67, Location::openForReading));
    EXPECT_THAT(forReadingOtherCase, IsError(67, Location::openForReading));
    EXPECT_THAT(forWriting, IsError(67, Location::openForWriting));
    // An error raised here would fail the test. The returned object is dropped at once, so its
    // room in the store must be free again when TearDown looks.
    TextFile::openForReading(exact);  // the limit is back
}

// The error report's way of closing: a drawing half written never takes the old one's place.
TEST(CloseAllFiles, QuietlyDropsTheDrawingBeingWritten) {
    TempFolder folder;
    folder.write("IN.PRN", "line\r\n");
    folder.write("OUT.DXF", "the old drawing");
    auto listing = TextFile::openForReading(folder.file("IN.PRN"));
    auto drawing = TextFile::openForWriting(folder.file("OUT.DXF"));
    // Leaves the drawing begun but not closed, so there is unfinished output to drop.
    drawing->writeText("  0");
    drawing->endLine();
    closeAllFilesQuietly();
    EXPECT_FALSE(listing->isOpen());
    EXPECT_FALSE(drawing->isOpen());
    EXPECT_EQ(folder.read("OUT.DXF"), "the old drawing");
    EXPECT_EQ(folder.read("IN.PRN"), "line\r\n");
    // Two names only: the unfinished drawing must not stay behind under a temporary name either.
    EXPECT_THAT(folder.names(), testing::ElementsAre("IN.PRN", "OUT.DXF"));
}

}  // namespace
