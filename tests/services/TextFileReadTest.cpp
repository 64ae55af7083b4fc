/*
 * Checks how the bytes of a listing are cut into lines and where its data ends, both in blocks of
 * 128 bytes and in large blocks. A table of byte strings with their expected lines runs through
 * one parameterised test in both ways of reading. That test also follows the room taken in the
 * text store from open to close. Helpers build inputs long enough to put line ends, end marks and
 * long lines at the block borders. The separate tests at the end cover reading without atEnd,
 * changes to the file after the open, and calls in the wrong mode.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "services/TextFile.h"
#include "services/TextFileRaised.h"
#include "services/TextStore.h"
#include "support/TempFolder.h"

namespace {

using Lines = std::vector<std::string>;

// The name becomes part of the test's name, so it may hold only letters and digits and must be
// unique in the table.
struct ReadCase {
    const char* name;
    std::string bytes;
    Lines lines;
};

void PrintTo(const ReadCase& readCase, std::ostream* out) { *out << readCase.name; }

std::string repeated(std::size_t count, char byte) { return std::string(count, byte); }

// A run of distinct bytes, so a line cut in the wrong place shows.
std::string counted(std::size_t count) {
    // The digits repeat every 10 bytes, so counted(255) ends in 4. A line cut one byte early or
    // late would end in another digit.
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text.push_back(static_cast<char>('0' + i % 10));
    return text;
}

// Must stay above readCases, which copies it: objects in one source file are initialised in the
// order of their definitions.
const std::string line255 = counted(255);

// Lines of 30 bytes with CR LF: 320 bytes, the block ends fall inside lines 5 and 9.
std::string tenLines() {
    std::string bytes;
    for (char c = 'a'; c < 'a' + 10; ++c) bytes += repeated(30, c) + "\r\n";
    return bytes;
}
Lines tenLinesRead() {
    Lines lines;
    for (char c = 'a'; c < 'a' + 10; ++c) lines.push_back(repeated(30, c));
    return lines;
}

// 65,500 bytes of lines (98 bytes and CR LF each), then the tail: the command
// line's first block of 65,536 bytes ends 36 bytes into the tail.
std::string afterLargeBlockFiller(const std::string& tail) {
    // Each filler line has its own letter, in turn from a to z, so a lost or doubled line shows in
    // the comparison.
    std::string bytes;
    for (int i = 0; i < 655; ++i) bytes += repeated(98, static_cast<char>('a' + i % 26)) + "\r\n";
    return bytes + tail;
}
Lines largeBlockFillerRead(Lines tail) {
    Lines lines;
    for (int i = 0; i < 655; ++i) lines.push_back(repeated(98, static_cast<char>('a' + i % 26)));
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

// A line ends at CR or LF, and the LFs right after it are passed over, but a CR there ends
// another, empty line. So x, three LFs and y give two lines, while a, LF, CR, b gives a, an empty
// line and b. The byte 0x1A ends the data wherever it stands, and a line delivers at most 255
// bytes. Literals are split after \x1a because a hex escape would otherwise take a following b or
// d as one more digit.
const ReadCase readCases[] = {
    {"Empty", "", {}},
    {"CrLf", "abc\r\n", {"abc"}},
    {"NoLineEnd", "abc", {"abc"}},
    {"MarkAfterLineEnd", "abc\r\n\x1a" "def\r\n", {"abc"}},
    {"MarkInsideLine", "ab\x1a" "cd", {"ab"}},
    {"MarkFirst", "\x1a" "abc\r\n", {}},
    {"CrThenCrLf", "\r\r\n", {"", ""}},
    {"CrThenThreeLf", "\r\n\n\nb", {"", "b"}},
    {"LoneCr", "a\rb\r", {"a", "b"}},
    {"LoneLf", "x\ny\n", {"x", "y"}},
    {"LfAlone", "\n", {""}},
    {"LfRun", "x\n\n\ny", {"x", "y"}},
    {"LfThenCr", "a\n\rb\r\n", {"a", "", "b"}},
    {"EmptyCrLfLine", "a\r\n\r\nb", {"a", "", "b"}},
    {"OtherBytesKept", "\ttab\x80\xff\x01 \x7f", {"\ttab\x80\xff\x01 \x7f"}},
    {"Line255", line255 + "\r\n", {line255}},
    {"Line255ThenNext", line255 + "\r\nnext\r\n", {line255, "next"}},
    {"Line255Lf", line255 + "\n\nnext", {line255, "next"}},
    {"Line255AtEnd", line255, {line255}},
    // The rest of a longer physical line is passed over, its line end with it.
    {"Line256", line255 + "x\r\nnext", {line255, "next"}},
    {"Line600", counted(600), {counted(255)}},
    {"Line600ThenLine", counted(600) + "\r\n\nnext\r\n", {counted(255), "next"}},
    {"LongNoteMakesNoCell", line255 + " see B7 for details\nB1: 'x", {line255, "B1: 'x"}},
    {"CrossingBlocks", tenLines(), tenLinesRead()},
    {"Exactly128", repeated(126, 'a') + "\r\n", {repeated(126, 'a')}},
    {"Exactly128NoLineEnd", repeated(128, 'a'), {repeated(128, 'a')}},
    {"CrLfAcrossBlocks", repeated(127, 'a') + "\r\nb", {repeated(127, 'a'), "b"}},
    {"LfsAcrossBlocks", repeated(126, 'a') + "\r\n\n\n\nb", {repeated(126, 'a'), "b"}},
    {"MarkStartsSecondBlock", repeated(126, 'a') + "\r\n\x1a" "b", {repeated(126, 'a')}},
    {"Exactly256", repeated(126, 'a') + "\r\n" + repeated(126, 'b') + "\r\n", {repeated(126, 'a'), repeated(126, 'b')}},
    {"Exactly256NoLineEnd", repeated(126, 'a') + "\r\n" + repeated(128, 'b'), {repeated(126, 'a'), repeated(128, 'b')}},
    // Byte 65,536 (the tail's 36th, counted from 1) is the last of a large block.
    {"CrLfAcrossLargeBlocks", afterLargeBlockFiller(repeated(35, 'z') + "\r\nend"),
     largeBlockFillerRead({repeated(35, 'z'), "end"})},
    {"LineAcrossLargeBlocks", afterLargeBlockFiller(counted(100) + "\r\n"), largeBlockFillerRead({counted(100)})},
    {"LongLineAcrossLargeBlocks", afterLargeBlockFiller(counted(600) + "\nend"),
     largeBlockFillerRead({counted(255), "end"})},
    {"MarkStartsSecondLargeBlock", afterLargeBlockFiller(repeated(34, 'z') + "\r\n\x1a" "b"),
     largeBlockFillerRead({repeated(34, 'z')})},
};

// Each case in the form's blocks of 128 bytes and in the command line's large ones.
class ReadLines : public testing::TestWithParam<std::tuple<ReadCase, TextFile::Reads>> {
protected:
    TempFolder folder;
};

// The listing is read the way the parser reads it: atEnd before every readLine.
// Either way of reading costs the text store one block of 128 bytes.
TEST_P(ReadLines, DeliversEveryLineThenAnswersAtEnd) {
    const auto& [readCase, reads] = GetParam();
    const std::size_t storeBefore = textStore().used();
    folder.write("IN.PRN", readCase.bytes);
    auto file = TextFile::openForReading(folder.file("IN.PRN"), reads);
    EXPECT_EQ(file->mode(), TextFile::Mode::reading);
    EXPECT_EQ(textStore().used(), storeBefore + TextStore::fileCost(128));
    // Stops after one line too many, so an atEnd that stays false fails the comparison instead of
    // looping without end.
    Lines lines;
    while (!file->atEnd() && lines.size() <= readCase.lines.size()) lines.emplace_back(file->readLine());
    EXPECT_EQ(lines, readCase.lines);
    EXPECT_TRUE(file->atEnd());
    // Reading past the end raises 62 and must not disturb the state: atEnd is asked again
    // afterwards and still answers true.
    EXPECT_THAT(raisedBy([&] { file->readLine(); }), IsError(62, Location::readLine));
    EXPECT_TRUE(file->atEnd());
    file->close();
    // The room is free as soon as close returns, although the file object still exists.
    EXPECT_EQ(textStore().used(), storeBefore);
}

// Runs each case twice. The suffix keeps the names apart: CrLf for blocks of 128 bytes, CrLf_Large
// for the large ones.
INSTANTIATE_TEST_SUITE_P(Bytes, ReadLines,
                         testing::Combine(testing::ValuesIn(readCases),
                                          testing::Values(TextFile::Reads::inBlocks, TextFile::Reads::large)),
                         [](const testing::TestParamInfo<std::tuple<ReadCase, TextFile::Reads>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == TextFile::Reads::large ? "_Large" : "");
                         });

// The first call must deliver a line although nothing asked atEnd before, and the last line counts
// without a line end. Only the third call raises 62.
TEST(Reading, ReadLineWithoutAskingAtEndStillStopsAtTheDataEnd) {
    TempFolder folder;
    folder.write("IN.PRN", "one\r\ntwo");
    auto file = TextFile::openForReading(folder.file("IN.PRN"));
    EXPECT_EQ(file->readLine(), "one");
    EXPECT_EQ(file->readLine(), "two");
    EXPECT_THAT(raisedBy([&] { file->readLine(); }), IsError(62, Location::readLine));
}

TEST(Reading, TheFileIsReadFromTheFirstBlockOnEvenIfItChangesLater) {
    // The first block is read at open: what is written there afterwards is not seen.
    TempFolder folder;
    // Five bytes fit in the first block, so the whole old line is in memory before the file is
    // rewritten.
    folder.write("IN.PRN", "old\r\n");
    auto file = TextFile::openForReading(folder.file("IN.PRN"));
    folder.write("IN.PRN", "new\r\n");
    EXPECT_EQ(file->readLine(), "old");
}

// The number is 54 throughout, and the location names the operation that was refused. A closed
// file is in neither mode, so reading it raises the same errors as reading a drawing.
TEST(Reading, FilesAreUsedOnlyInTheirMode) {
    TempFolder folder;
    folder.write("IN.PRN", "abc\r\n");
    auto reading = TextFile::openForReading(folder.file("IN.PRN"));
    auto writing = TextFile::openForWriting(folder.file("OUT.DXF"));
    EXPECT_THAT(raisedBy([&] { reading->writeText("x"); }), IsError(54, Location::writeTextMode));
    EXPECT_THAT(raisedBy([&] { reading->writeNumber(1); }), IsError(54, Location::writeNumberMode));
    EXPECT_THAT(raisedBy([&] { reading->endLine(); }), IsError(54, Location::endLineMode));
    EXPECT_THAT(raisedBy([&] { writing->readLine(); }), IsError(54, Location::readLineMode));
    EXPECT_THAT(raisedBy([&] { writing->atEnd(); }), IsError(54, Location::atEnd));
    reading->close();
    EXPECT_THAT(raisedBy([&] { reading->readLine(); }), IsError(54, Location::readLineMode));
    EXPECT_THAT(raisedBy([&] { reading->atEnd(); }), IsError(54, Location::atEnd));
    writing->close();
    // The refused calls leave no trace: the listing keeps its bytes, and the drawing, to which
    // nothing was written, is empty after close.
    EXPECT_EQ(folder.read("IN.PRN"), "abc\r\n");
    EXPECT_EQ(folder.read("OUT.DXF"), "");
}

}  // namespace
