// Input as a hostile user or a slow machine gives it: a listing fed through a
// FIFO a line at a time, lines that only look like cells, a name typed with a
// character the form cannot take, and the program started with its standard
// input closed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/EndToEndSupport.h"
#include "e2e/TmuxSession.h"

namespace {

using namespace std::chrono_literals;

std::vector<std::string> textsOfConversion(const TestFolder& folder, const std::string& baseName) {
    const CommandResult result = runPipedForm(folder, {baseName, "", "", "n"});
    EXPECT_EQ(result.status, 0) << result.output;
    return drawingTexts(folder.read(baseName + ".DXF"));
}

TEST(SlowListing, FedALineAtATimeThroughAFifoIsReadToItsEnd) {
    TestFolder folder;
    ListingFeed feed(folder.path() / "SLOW.PRN");
    std::atomic<bool> converted{false};
    std::thread feeder([&] {
        for (int row = 1; row <= 40 && !converted; ++row) {
            // Each line on its own, once the one before it has been read.
            if (!feed.feed("A" + std::to_string(row) + ": 'r" + std::to_string(row) + "\r\n")) break;
            while (!feed.drained() && !converted) std::this_thread::sleep_for(1ms);
            std::this_thread::sleep_for(5ms);
        }
        feed.close();
    });
    const std::vector<std::string> texts = textsOfConversion(folder, "SLOW");
    converted = true;
    feeder.join();
    std::vector<std::string> expected;
    for (int row = 1; row <= 40; ++row) expected.push_back("r" + std::to_string(row));
    EXPECT_EQ(texts, expected);
}

struct ListingLineCase {
    const char* name;
    std::string line;
    std::vector<std::string> texts;  // the drawing's texts: one for a cell, none for a line passed over
};

void PrintTo(const ListingLineCase& c, std::ostream* out) { *out << c.name; }

// A line of 255 bytes, and what follows it on the same physical line.
std::string longLine(const std::string& start, const std::string& tail) {
    return start + std::string(255 - start.size(), 'x') + tail;
}

class ListingLine : public testing::TestWithParam<ListingLineCase> {};

TEST_P(ListingLine, IsACellOnlyWhenItBeginsWithItsAddress) {
    TestFolder folder;
    folder.write("LINE.PRN", GetParam().line + "\r\n");
    EXPECT_EQ(textsOfConversion(folder, "LINE"), GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ListingLine,
    testing::Values(
        ListingLineCase{"Cell", "B3: [W12] ^Qty", {"Qty"}},
        ListingLineCase{"TwoLetterColumn", "AB12: 'x", {"x"}},
        ListingLineCase{"AfterALeftMargin", "    A1: 'margin", {"margin"}},
        ListingLineCase{"AfterASheetPrefix", "A:B3: 'sheet", {"sheet"}},
        ListingLineCase{"PageHeader", "Page header: Q3 SALES", {}},
        ListingLineCase{"RowZero", "A0: [W12] 'zero", {}},
        ListingLineCase{"RowWithALeadingZero", "A01: 'zero", {}},
        ListingLineCase{"ThreeColumnLetters", "ABC1: 'three", {}},
        ListingLineCase{"SmallLetters", "b3: 'small", {}},
        ListingLineCase{"AddressInsideAText", "Totals for B7: 150", {}},
        ListingLineCase{"NoColonAfterTheAddress", "B7 'no colon", {}},
        // 300 bytes: the note's tail past byte 255 is no line of its own.
        ListingLineCase{"LongNote", longLine("Note: ", " see B7 for details" + std::string(26, '.')), {}},
        ListingLineCase{"LongCellLine", longLine("A1: '", "B7: 'phantom"), {std::string(250, 'x')}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TypedName, ACharacterTheFormCannotTakeSoundsTheBell) {
    TestFolder folder;
    TmuxSession session(folder);
    session.waitForCursor(5, 45, "the base name field");
    const auto shows = [&](const std::string& typed, const std::string& what) {
        session.waitFor(
            [&](const PaneScreen& s) {
                return s.row(5).substr(44, typed.size() + 1) == typed + " " && s.cursorRow == 5 &&
                       s.cursorColumn == 45 + static_cast<int>(typed.size());
            },
            what);
    };
    session.type("pl");
    shows("pl", "the letters typed");
    EXPECT_FALSE(session.bellSounded()) << "the bell sounded for letters the form takes";
    session.type("\xC3\xA4");  // ä
    session.type("n");
    shows("pln", "the letter after the one not taken");
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!session.bellSounded() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(session.bellSounded()) << "the character not taken vanished without a sign";
}

// With descriptor 0 closed the program's own descriptors must not take its
// place: it would wait on itself for a key.
TEST(ClosedStandardInput, InATerminalEndsTheProgramAndGivesTheTerminalBack) {
    TestFolder folder;
    TmuxSession session(folder, "<&-");
    const int status = session.waitForExit(programIsWrapped() ? 60s : 10s);
    EXPECT_GE(status, 0);
    EXPECT_LT(status, 128) << "ended by a signal";
    EXPECT_FALSE(session.sttyBefore().empty());
    EXPECT_EQ(session.sttyAfter(), session.sttyBefore());
}

}  // namespace
