// Writing a file: into a temporary file beside it, item by item (or gathered
// into large writes), and only a whole file, closed, takes the name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <string>
#include <vector>

#include "services/TextFile.h"
#include "services/TextFileRaised.h"
#include "services/TextStore.h"
#include "support/TempFolder.h"

namespace {

using testing::ElementsAre;

// Each test gets a fresh folder and a note of the store's use before it opened anything. TearDown
// runs once the test's own locals are gone, so room still held after the quiet close was released
// neither by closing a file nor by destroying it.
class Writing : public testing::Test {
protected:
    void TearDown() override {
        closeAllFilesQuietly();
        EXPECT_EQ(textStore().used(), storeBefore) << "an open file's room was not given back";
    }

    // The temporary files in the folder, which the drawing is written into until it is closed.
    std::vector<std::string> temporaryNames() const {
        std::vector<std::string> names;
        for (const std::string& name : folder.names())
            if (name.rfind(".cells2dxf-", 0) == 0) names.push_back(name);
        return names;
    }
    std::string temporaryBytes() const {
        const std::vector<std::string> names = temporaryNames();
        // EXPECT, because an ASSERT returns without a value and cannot stand in a function that
        // returns a string. The run goes on after a failure, so the next line has to cope with an
        // empty list.
        EXPECT_EQ(names.size(), 1u);
        return names.empty() ? std::string() : folder.read(names[0]);
    }

    TempFolder folder;
    std::size_t storeBefore = textStore().used();
};

TEST_F(Writing, EachItemReachesTheTemporaryFileAtOnceAndTheNameOnlyAtClose) {
    auto file = TextFile::openForWriting(folder.file("OUT.DXF"));
    EXPECT_EQ(file->mode(), TextFile::Mode::writing);
    EXPECT_FALSE(folder.exists("OUT.DXF"));
    EXPECT_EQ(temporaryBytes(), "");
    file->writeText("  0");
    EXPECT_EQ(temporaryBytes(), "  0");
    file->endLine();
    EXPECT_EQ(temporaryBytes(), "  0\r\n");
    // -0.375 is exactly -3/8, so widening it from float adds no digits. The minus stands where a
    // positive number has its leading blank, no zero precedes the point, and one blank follows.
    file->writeNumber(static_cast<Extended>(-0.375f));
    EXPECT_EQ(temporaryBytes(), "  0\r\n-.375 ");
    file->writeText("");
    // The explicit length keeps the NUL inside the text; without it the string would end after the
    // first byte.
    file->writeText(std::string("\x1a\0\xff", 3));
    file->endLine();
    file->close();
    EXPECT_FALSE(file->isOpen());
    EXPECT_THAT(folder.names(), ElementsAre("OUT.DXF"));
    // 16 bytes: 5 for the first line, 6 for the number and its blank, 3 raw bytes and 2 for the
    // last line end. The empty text added none.
    EXPECT_EQ(folder.read("OUT.DXF"), std::string("  0\r\n-.375 \x1a\0\xff\r\n", 16));
}

TEST_F(Writing, BufferedWritesReachTheFileInLargeRunsWithTheSameBytes) {
    auto file = TextFile::openForWriting(folder.file("OUT.DXF"), TextFile::Writes::buffered);
    std::string expected;
    for (int i = 0; i < 1000; ++i) {
        file->writeNumber(static_cast<Extended>(i));
        file->endLine();
        expected += " " + std::to_string(i) + " \r\n";
    }
    EXPECT_EQ(temporaryBytes(), "");  // under 64 KiB: nothing handed on yet
    // The thousand lines make 6890 bytes, 2890 digits and 4 more bytes a line. Steps of 10 then
    // end at exactly 70000, past 64 KiB.
    while (expected.size() < 70000) {
        file->writeText("0123456789");
        expected += "0123456789";
    }
    // Where a run is cut is left open: the bytes handed on so far must be a prefix of the expected
    // ones. At most 4464 of the 70000 may still wait for the close.
    EXPECT_EQ(temporaryBytes(), expected.substr(0, temporaryBytes().size()));
    EXPECT_GE(temporaryBytes().size(), 64u * 1024);
    file->close();
    EXPECT_THAT(folder.names(), ElementsAre("OUT.DXF"));
    EXPECT_EQ(folder.read("OUT.DXF"), expected);
}

TEST_F(Writing, AnExistingFileStaysAsItWasUntilTheNewOneIsClosed) {
    for (const TextFile::Writes writes : {TextFile::Writes::eachItem, TextFile::Writes::buffered}) {
        // Written anew in each round, as the round before left EOF under this name. The old text
        // is longer than the new one, so overwriting in place would leave a tail behind.
        folder.write("OUT.DXF", "an older and much longer drawing\r\n");
        auto file = TextFile::openForWriting(folder.file("OUT.DXF"), writes);
        file->writeText("EOF");
        EXPECT_EQ(folder.read("OUT.DXF"), "an older and much longer drawing\r\n");
        file->close();
        EXPECT_EQ(folder.read("OUT.DXF"), "EOF");
        EXPECT_THAT(temporaryNames(), ElementsAre());
    }
}

TEST_F(Writing, ADroppedFileIsRemovedAndTheOldOneStays) {
    folder.write("OLD.DXF", "old");
    // The returned owner is a temporary that dies at the end of the statement, so the file is
    // destroyed without a close. That must remove the temporary file and leave the name alone.
    TextFile::openForWriting(folder.file("OLD.DXF"))->writeText("new");
    TextFile::openForWriting(folder.file("NEW.DXF"), TextFile::Writes::buffered)->writeText("new");
    EXPECT_EQ(textStore().used(), storeBefore);
    EXPECT_THAT(folder.names(), ElementsAre("OLD.DXF"));
    EXPECT_EQ(folder.read("OLD.DXF"), "old");
}

TEST_F(Writing, AnOpenFileHoldsItsRoomInTheTextStore) {
    for (const TextFile::Writes writes : {TextFile::Writes::eachItem, TextFile::Writes::buffered}) {
        auto file = TextFile::openForWriting(folder.file("OUT.DXF"), writes);
        // Both ways of writing cost the same room: the bytes gathered for large writes are not
        // charged to the store.
        EXPECT_EQ(textStore().used(), storeBefore + TextStore::fileCost(1));
        file->close();
        EXPECT_EQ(textStore().used(), storeBefore);
        file->close();  // a second close changes nothing
        EXPECT_EQ(textStore().used(), storeBefore);
    }
}

TEST_F(Writing, CloseAllFilesClosesEveryOpenFile) {
    auto first = TextFile::openForWriting(folder.file("A.DXF"));
    auto second = TextFile::openForWriting(folder.file("B.DXF"));
    auto third = TextFile::openForWriting(folder.file("C.DXF"), TextFile::Writes::buffered);
    third->writeText("c");
    // Closed beforehand, so that closeAllFiles has to pass over a file that is already closed and
    // still finish the other two.
    second->close();
    closeAllFiles();
    EXPECT_FALSE(first->isOpen());
    EXPECT_FALSE(third->isOpen());
    EXPECT_THAT(folder.names(), ElementsAre("A.DXF", "B.DXF", "C.DXF"));
    EXPECT_EQ(folder.read("C.DXF"), "c");
    closeAllFiles();  // nothing left to close
}

TEST_F(Writing, AClosedFileTakesNoMoreItems) {
    auto file = TextFile::openForWriting(folder.file("OUT.DXF"));
    file->close();
    EXPECT_THAT(raisedBy([&] { file->writeText("x"); }), IsError(54, Location::writeTextMode));
    EXPECT_THAT(raisedBy([&] { file->endLine(); }), IsError(54, Location::endLineMode));
    EXPECT_THAT(raisedBy([&] { file->writeNumber(1); }), IsError(54, Location::writeNumberMode));
}

// A device cannot be replaced: it is written as it stands.
TEST_F(Writing, AWriteToAFullDeviceIsErrorSixtyOne) {
    // On Linux this device refuses every write for lack of space. Each item is written at once, so
    // each call fails by itself and names its own location.
    auto file = TextFile::openForWriting("/dev/full");
    EXPECT_THAT(raisedBy([&] { file->writeText("0"); }), IsError(61, Location::writeText));
    EXPECT_THAT(raisedBy([&] { file->endLine(); }), IsError(61, Location::endLine));
    EXPECT_THAT(raisedBy([&] { file->writeNumber(12); }), IsError(61, Location::writeNumber));
    auto buffered = TextFile::openForWriting("/dev/full", TextFile::Writes::buffered);
    // Only gathered, so it succeeds; the device is first met when close flushes, and the error
    // carries that location.
    buffered->writeText("0");
    EXPECT_THAT(raisedBy([&] { buffered->close(); }), IsError(61, Location::flushFile));
}

TEST_F(Writing, ReachesDevicesByTheirNames) {
    auto file = TextFile::openForWriting("/dev/null");
    file->writeText("anything");
    file->endLine();
    file->close();
    // The word struct is needed because stat is also the name of a function. The check shows that
    // close did not put a regular file in the device's place.
    struct stat status {};
    ASSERT_EQ(::stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

// A file size limit stops root as well as anyone: the file can take 20 bytes.
// The program ignores SIGXFSZ, so the write fails instead of ending it.
class SizeLimit {
public:
    // Lowers only the soft limit. The hard one stays, so the destructor can raise the soft limit
    // again without privileges. The limit holds for every file the process writes, not just the
    // one under test.
    explicit SizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    SizeLimit(const SizeLimit&) = delete;
    SizeLimit& operator=(const SizeLimit&) = delete;
    ~SizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

TEST_F(Writing, AShortWriteIsErrorSixtyOneAndTheOldFileStays) {
    folder.write("OUT.DXF", "the old drawing, which must survive");
    auto file = TextFile::openForWriting(folder.file("OUT.DXF"));
    {
        // The two lines take 5 and 9 bytes, 14 of the 20. ENTITIES needs 8 where 6 are left, so
        // the write comes up short, and the line end after it fails too.
        SizeLimit limit(20);
        file->writeText("  0");
        file->endLine();
        file->writeText("SECTION");
        file->endLine();
        EXPECT_THAT(raisedBy([&] { file->writeText("ENTITIES"); }), IsError(61, Location::writeText));
        EXPECT_THAT(raisedBy([&] { file->endLine(); }), IsError(61, Location::endLine));
    }
    closeAllFilesQuietly();
    EXPECT_EQ(folder.read("OUT.DXF"), "the old drawing, which must survive");
    EXPECT_THAT(folder.names(), ElementsAre("OUT.DXF"));
}

TEST_F(Writing, BufferedWritesMeetTheFullDiskAtTheLatestWhenFlushed) {
    folder.write("OUT.DXF", "old");
    auto file = TextFile::openForWriting(folder.file("OUT.DXF"), TextFile::Writes::buffered);
    {
        SizeLimit limit(20);
        // 30 bytes are over the limit but far below a full buffer, so this call raises nothing.
        file->writeText(std::string(30, 'x'));
        EXPECT_THAT(raisedBy([&] { file->close(); }), IsError(61, Location::flushFile));
    }
    EXPECT_EQ(folder.read("OUT.DXF"), "old");
    // The failed close has already removed the temporary file, although the object is still alive
    // here.
    EXPECT_THAT(folder.names(), ElementsAre("OUT.DXF"));
}

}  // namespace
