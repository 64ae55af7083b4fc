#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include "services/TextFile.h"
#include "services/TextStore.h"
#include "support/TempFolder.h"
#include "services/TextFileRaised.h"

namespace {

class Writing : public testing::Test {
protected:
    void TearDown() override {
        closeAllFilesQuietly();
        EXPECT_EQ(textStore().used(), storeBefore) << "an open file's room was not given back";
    }

    TempFolder folder;
    std::size_t storeBefore = textStore().used();
};

TEST_F(Writing, EachItemReachesTheFileAtOnceAndNothingIsAddedAtClose) {
    auto file = TextFile::openForWriting(folder.file("OUT.DXF"));
    EXPECT_EQ(file->mode(), TextFile::Mode::writing);
    EXPECT_EQ(folder.read("OUT.DXF"), "");
    file->writeText("  0");
    EXPECT_EQ(folder.read("OUT.DXF"), "  0");
    file->endLine();
    EXPECT_EQ(folder.read("OUT.DXF"), "  0\r\n");
    file->writeNumber(static_cast<Extended>(-0.375f));
    EXPECT_EQ(folder.read("OUT.DXF"), "  0\r\n-.375 ");
    file->writeText("");
    file->writeText(std::string("\x1a\0\xff", 3));
    file->endLine();
    file->close();
    EXPECT_FALSE(file->isOpen());
    EXPECT_EQ(folder.read("OUT.DXF"), std::string("  0\r\n-.375 \x1a\0\xff\r\n", 16));
}

TEST_F(Writing, AnExistingFileIsEmptiedAndWrittenFromItsStart) {
    folder.write("OUT.DXF", "an older and much longer drawing\r\n");
    auto file = TextFile::openForWriting(folder.file("OUT.DXF"));
    EXPECT_EQ(folder.read("OUT.DXF"), "");
    file->writeText("EOF");
    file->close();
    EXPECT_EQ(folder.read("OUT.DXF"), "EOF");
}

TEST_F(Writing, AnOpenFileHoldsItsRoomInTheTextStore) {
    auto file = TextFile::openForWriting(folder.file("OUT.DXF"));
    EXPECT_EQ(textStore().used(), storeBefore + TextStore::fileCost(1));
    file->close();
    EXPECT_EQ(textStore().used(), storeBefore);
    file->close();  // a second close changes nothing
    EXPECT_EQ(textStore().used(), storeBefore);
}

TEST_F(Writing, CloseAllFilesClosesEveryOpenFile) {
    auto first = TextFile::openForWriting(folder.file("A.DXF"));
    auto second = TextFile::openForWriting(folder.file("B.DXF"));
    auto third = TextFile::openForWriting(folder.file("C.DXF"));
    second->close();
    closeAllFiles();
    EXPECT_FALSE(first->isOpen());
    EXPECT_FALSE(third->isOpen());
    closeAllFiles();  // nothing left to close
}

TEST_F(Writing, ADroppedFileIsClosed) {
    TextFile::openForWriting(folder.file("OUT.DXF"))->writeText("kept");
    EXPECT_EQ(textStore().used(), storeBefore);
    EXPECT_EQ(folder.read("OUT.DXF"), "kept");
}

TEST_F(Writing, AClosedFileTakesNoMoreItems) {
    auto file = TextFile::openForWriting(folder.file("OUT.DXF"));
    file->close();
    EXPECT_THAT(raisedBy([&] { file->writeText("x"); }), IsError(54, Location::writeTextMode));
    EXPECT_THAT(raisedBy([&] { file->endLine(); }), IsError(54, Location::endLineMode));
    EXPECT_THAT(raisedBy([&] { file->writeNumber(1); }), IsError(54, Location::writeNumberMode));
}

TEST_F(Writing, AWriteToAFullDeviceIsErrorSixtyOne) {
    auto file = TextFile::openForWriting("/dev/full");
    EXPECT_THAT(raisedBy([&] { file->writeText("0"); }), IsError(61, Location::writeText));
    EXPECT_THAT(raisedBy([&] { file->endLine(); }), IsError(61, Location::endLine));
    EXPECT_THAT(raisedBy([&] { file->writeNumber(12); }), IsError(61, Location::writeNumber));
}

// A file size limit stops root as well as anyone: the file can take 20 bytes.
class SizeLimit {
public:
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

TEST_F(Writing, AShortWriteIsErrorSixtyOneAndTheFileKeepsWhatItTook) {
    auto file = TextFile::openForWriting(folder.file("OUT.DXF"));
    {
        SizeLimit limit(20);
        file->writeText("  0");
        file->endLine();
        file->writeText("SECTION");
        file->endLine();
        EXPECT_THAT(raisedBy([&] { file->writeText("ENTITIES"); }), IsError(61, Location::writeText));
        EXPECT_THAT(raisedBy([&] { file->endLine(); }), IsError(61, Location::endLine));
    }
    closeAllFiles();
    // 14 bytes of whole items, then the 6 of ENTITIES that fitted.
    EXPECT_EQ(folder.read("OUT.DXF"), "  0\r\nSECTION\r\nENTITI");
}

TEST_F(Writing, ReachesDevicesByTheirNames) {
    auto file = TextFile::openForWriting("/dev/null");
    file->writeText("anything");
    file->endLine();
}

}  // namespace
