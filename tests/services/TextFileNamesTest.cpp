/*
 * Checks how a typed name is matched to a file on the disk, for reading and for writing, and which
 * names are refused before the disk is touched. The tests build small folders with chosen
 * spellings and then look at what was read, what was replaced and which names the folder holds
 * afterwards. FindForReading runs a table of spellings in which the content of a file tells which
 * one was opened. The writing tests go through writeWhole, apart from the one that asks for the
 * exact spelling.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "services/TextFile.h"
#include "services/TextFileRaised.h"
#include "support/TempFolder.h"

namespace {

using testing::ElementsAre;

// The text is copied while the temporary file object still lives, so the result does not depend on
// the file after the return.
std::string firstLine(const std::string& name) { return std::string(TextFile::openForReading(name)->readLine()); }

struct FindCase {
    std::vector<const char*> files;  // each holds its own name as its one line
    const char* typed;
    const char* found;
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter in its
// messages.
void PrintTo(const FindCase& findCase, std::ostream* out) { *out << findCase.typed << " finds " << findCase.found; }

class FindForReading : public testing::TestWithParam<FindCase> {};

TEST_P(FindForReading, TakesTheExactThenTheCapitalThenTheFirstOtherSpelling) {
    TempFolder folder;
    for (const char* name : GetParam().files) folder.write(name, std::string(name) + "\r\n");
    EXPECT_EQ(firstLine(folder.file(GetParam().typed)), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, FindForReading,
    testing::Values(FindCase{{"plan.prn"}, "plan.PRN", "plan.prn"}, FindCase{{"PLAN.PRN"}, "plan.PRN", "PLAN.PRN"},
                    FindCase{{"Plan.Prn"}, "plan.PRN", "Plan.Prn"}, FindCase{{"plan.PRN"}, "plan.PRN", "plan.PRN"},
                    FindCase{{"PLAN.PRN", "plan.PRN", "Plan.Prn"}, "plan.PRN", "plan.PRN"},
                    FindCase{{"PLAN.PRN", "Plan.Prn"}, "plan.PRN", "PLAN.PRN"},
                    FindCase{{"plAn.prn", "pLAN.PRN", "Plan.prn"}, "plan.PRN", "Plan.prn"},
                    FindCase{{"plan.prn", "plan.prn.old", "xplan.prn"}, "PLAN.PRN", "plan.prn"},
                    // only a to z have two cases: other bytes must match exactly
                    FindCase{{"\xc9t\xc9.PRN", "\xe9T\xe9.PRN"}, "\xe9t\xe9.prn", "\xe9T\xe9.PRN"},
                    FindCase{{"a[1].prn"}, "A[1].PRN", "a[1].prn"}));

// Each pair differs only in bit 0x20, like a letter and its capital: 0xC9 and 0xE9, and the
// underscore (0x5F) and 0x7F. Folding case by that bit alone would match them wrongly, so both
// opens must end in 53.
TEST(FileNames, OnlyAToZAreMatchedWithoutRegardToCase) {
    TempFolder folder;
    folder.write("\xc9T\xc9.PRN", "x\r\n");
    folder.write("PLAN_.PRN", "x\r\n");
    EXPECT_THAT(raisedBy([&] { TextFile::openForReading(folder.file("\xe9t\xe9.prn")); }),
                IsError(53, Location::openForReading));
    EXPECT_THAT(raisedBy([&] { TextFile::openForReading(folder.file("plan\x7f.prn")); }),
                IsError(53, Location::openForReading));
}

// Only the last part of a path is searched for other spellings. Sub/plan.PRN finds PLAN.PRN, but
// sub/plan.PRN stops at the folder with 76, and writing does not make a folder SUB.
TEST(FileNames, FoldersAreUsedAsTyped) {
    TempFolder folder;
    folder.makeFolder("Sub");
    folder.write("Sub/PLAN.PRN", "inside\r\n");
    EXPECT_EQ(firstLine(folder.file("Sub/plan.PRN")), "inside");
    EXPECT_THAT(raisedBy([&] { TextFile::openForReading(folder.file("sub/plan.PRN")); }),
                IsError(76, Location::openForReading));
    EXPECT_THAT(raisedBy([&] { TextFile::openForWriting(folder.file("SUB/plan.DXF")); }),
                IsError(76, Location::openForWriting));
    EXPECT_THAT(folder.names(), ElementsAre("Sub"));
}

// Closes explicitly, so an error raised by close reaches the calling test and the callers look at
// a finished drawing.
void writeWhole(const std::string& name, const std::string& text) {
    const auto file = TextFile::openForWriting(name);
    file->writeText(text);
    file->close();
}

// The name the form shows is the name on the disk.
TEST(FileNames, ANewDrawingTakesTheNameAsGiven) {
    TempFolder folder;
    writeWhole(folder.file("plan.DXF"), "new");
    EXPECT_THAT(folder.names(), ElementsAre("plan.DXF"));
    EXPECT_EQ(folder.read("plan.DXF"), "new");
}

// The name on the disk stays as it was, not as typed, and no second file appears. The new text is
// shorter than the old, so a remainder of the old one would show.
TEST(FileNames, AnExistingDrawingOfAnySpellingIsReplaced) {
    for (const char* existing : {"plan.dxf", "Plan.Dxf", "plan.DXF", "PLAN.DXF"}) {
        TempFolder folder;
        folder.write(existing, "an older drawing, longer than the new one\r\n");
        writeWhole(folder.file("plan.DXF"), "new");
        EXPECT_THAT(folder.names(), ElementsAre(existing));
        EXPECT_EQ(folder.read(existing), "new") << existing;
    }
}

// Neither file is the exact or the all-capital spelling, so byte order decides and Plan.dxf is
// replaced.
TEST(FileNames, WritingPicksTheSameSpellingAsReading) {
    TempFolder folder;
    folder.write("pLAN.DXF", "old");
    folder.write("Plan.dxf", "old");
    writeWhole(folder.file("plan.DXF"), "new");
    EXPECT_EQ(folder.read("Plan.dxf"), "new");
    EXPECT_EQ(folder.read("pLAN.DXF"), "old");
}

// With Spelling::exact the search for other spellings is left out, so plan.dxf is made beside
// PLAN.DXF instead of replacing it.
TEST(FileNames, AnExactNameReplacesNoOtherSpelling) {
    TempFolder folder;
    folder.write("PLAN.DXF", "old");
    const auto file = TextFile::openForWriting(folder.file("plan.dxf"), TextFile::Writes::eachItem,
                                               TextFile::Spelling::exact);
    file->writeText("new");
    file->close();
    EXPECT_EQ(folder.read("PLAN.DXF"), "old");
    EXPECT_EQ(folder.read("plan.dxf"), "new");
}

// The masks 022, 077 and 0 must give 0644, 0600 and 0666.
TEST(FileNames, ANewFileHasModeSixSixSixLessTheUmask) {
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}}) {
        TempFolder folder;
        // The umask belongs to the whole process, so it is put back before the assertions, one of
        // which can leave the test early.
        const mode_t saved = ::umask(mask);
        writeWhole(folder.file("plan.DXF"), "");
        ::umask(saved);
        struct stat status {};
        ASSERT_EQ(::stat(folder.file("plan.DXF").c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
    }
}

// Parts of 200 bytes between slashes, to the given length.
std::string pathOfLength(std::size_t length) {
    // A slash falls on index 200, 401 and so on. For 4,095 bytes that is 20 parts with their
    // slashes (4,020 bytes) and 75 more, so the path does not end in a slash and no part is over
    // 255 bytes.
    std::string path;
    while (path.size() < length) path += path.size() % 201 == 200 ? '/' : 'a';
    return path;
}

// Names are never cut: a cut name can be another file (the listing itself).
TEST(FileNames, ANameTheFileSystemCannotTakeIsRefusedWhole) {
    TempFolder folder;
    const std::string own255(255, 'N');
    folder.write(own255, "found\r\n");
    EXPECT_EQ(firstLine(folder.file(own255)), "found");

    struct Case {
        std::string name;
        bool usable;
    };
    // The limits are 255 bytes for each part and 4,095 for the whole path. Two parts of 255 pass
    // together, while one part of 256 fails even in the middle of a path.
    const Case cases[] = {
        {own255, true},
        {own255 + "/" + own255, true},
        {std::string(256, 'N'), false},
        {own255 + ".PRN", false},
        {"a/" + std::string(256, 'N') + "/b", false},
        {pathOfLength(4095), true},
        {pathOfLength(4096), false},
        {"", false},
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) {
        const auto raised = raisedBy([&] { requireUsableFileName(c.name, Location::readingFileName); });
        if (c.usable) {
            EXPECT_FALSE(raised) << c.name.size() << " bytes";
        } else {
            EXPECT_THAT(raised, IsError(64, Location::readingFileName)) << c.name.size() << " bytes";
        }
    }
    // The last part has 259 bytes, and its first 255 are the name of the existing file. A cut name
    // would therefore open that file, or replace it, instead of raising 64.
    const std::string tooLong = folder.file(own255 + ".PRN");
    EXPECT_THAT(raisedBy([&] { TextFile::openForReading(tooLong); }), IsError(64, Location::readingFileName));
    EXPECT_THAT(raisedBy([&] { TextFile::openForWriting(tooLong); }), IsError(64, Location::writingFileName));
    EXPECT_THAT(folder.names(), ElementsAre(own255));
}

TEST(FileNames, DeviceNamesAreOrdinaryNames) {
    TempFolder folder;
    writeWhole(folder.file("lpt1:"), "paper");
    EXPECT_EQ(folder.read("lpt1:"), "paper");
}

}  // namespace
