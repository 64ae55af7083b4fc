/*
 * These tests check the accounting of the one text store that StoredText objects and open files
 * share. Assigning a text or opening a file takes room, and replacing, emptying, destroying or
 * closing gives it back. A request that does not fit raises error 14 and changes nothing. Because
 * the store outlives a single test, expectations are relative to its use at the start, and each
 * test must leave that figure as it found it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "services/TextFile.h"
#include "services/TextFileRaised.h"
#include "services/TextStore.h"
#include "support/TempFolder.h"

namespace {

class Store : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(textStore().used(), before); }

    std::size_t room() const { return TextStore::capacity - textStore().used(); }

    std::size_t before = textStore().used();
};

// Replacing a text gives its old room back: after the 11 bytes of Qty, 255 letters bring the total
// to 263, not 274.
TEST_F(Store, ATextTakesItsLengthPlusEightAndAnEmptyOneNothing) {
    StoredText text;
    text.assign("");
    EXPECT_EQ(textStore().used(), before);
    text.assign("Qty");
    EXPECT_EQ(textStore().used(), before + 11);
    text.assign(std::string(255, 'x'));
    EXPECT_EQ(textStore().used(), before + 263);
    EXPECT_EQ(text.text(), std::string(255, 'x'));
    text.assign("");
    EXPECT_EQ(textStore().used(), before);
}

TEST_F(Store, TextsOfAboutSeventyKilobytesFindNoRoom) {
    // 70 texts of 1000 bytes: the store takes 64 of them.
    std::array<StoredText, 70> texts;
    std::size_t held = 0;
    std::optional<RunTimeError> error;
    for (StoredText& text : texts) {
        error = raisedBy([&] { text.assign(std::string(1000, 'c'), Location::storeText); });
        // Stopping at the first refusal makes held both the count of stored texts and the index of
        // the refused one.
        if (error) break;
        ++held;
    }
    EXPECT_THAT(error, IsError(14, Location::storeText));
    // Each text costs 1000 + 8 bytes, so 64 of them take 64512, and a 65th would need 65520.
    EXPECT_EQ(held, (TextStore::capacity - before) / 1008);
    EXPECT_EQ(held, 64u) << "with nothing else in the store";
    EXPECT_LE(textStore().used(), TextStore::capacity);
    EXPECT_EQ(texts[held].text(), "") << "a text that found no room is left as it was";
}

TEST_F(Store, ReplacedAndDroppedTextsGiveTheirRoomBack) {
    std::vector<StoredText> texts(64);
    for (StoredText& text : texts) text.assign(std::string(1000, 'a'));
    StoredText extra;
    EXPECT_THAT(raisedBy([&] { extra.assign(std::string(1000, 'b')); }), IsError(14, Location::storeText));

    // Halving every text frees room for many more.
    for (StoredText& text : texts) text.assign(std::string(500, 'a'));
    // The halved texts cost 64 * 508 = 32512 bytes and these as much again, 65024 together.
    // Another 1008 would pass the capacity.
    std::vector<StoredText> more(64);
    for (StoredText& text : more) text.assign(std::string(500, 'b'));
    EXPECT_THAT(raisedBy([&] { extra.assign(std::string(1000, 'b')); }), IsError(14, Location::storeText));

    // Emptied texts take nothing.
    for (StoredText& text : more) text.assign("");
    extra.assign(std::string(1000, 'b'));
    EXPECT_EQ(extra.text(), std::string(1000, 'b'));

    // A longer text that finds no room keeps the old one.
    EXPECT_THAT(raisedBy([&] { texts[0].assign(std::string(room() + 501, 'z')); }), IsError(14, Location::storeText));
    EXPECT_EQ(texts[0].text(), std::string(500, 'a'));
    // Replacing frees the old 508 bytes, so a text of room() + 500 with its 8 fits to the last
    // byte. The refused one above was a single byte longer.
    texts[0].assign(std::string(room() + 500, 'z'));
    EXPECT_EQ(room(), 0u);
}

TEST_F(Store, OpenFilesTakeTheirBuffersAndGiveThemBackWhenClosed) {
    TempFolder folder;
    folder.write("IN.PRN", "x\r\n");
    {
        auto listing = TextFile::openForReading(folder.file("IN.PRN"));
        EXPECT_EQ(textStore().used(), before + 168);
        auto drawing = TextFile::openForWriting(folder.file("OUT.DXF"));
        EXPECT_EQ(textStore().used(), before + 168 + 41);
        listing->close();
        EXPECT_EQ(textStore().used(), before + 41);
        closeAllFiles();
        EXPECT_EQ(textStore().used(), before);
    }
    {
        // With 100 bytes left a file for reading (168) finds no room and is not opened; one for writing (41) is.
        StoredText filler;
        // The filler pays 8 bytes besides its length, hence both subtractions.
        filler.assign(std::string(room() - 8 - 100, 'x'));
        EXPECT_THAT(raisedBy([&] { TextFile::openForReading(folder.file("IN.PRN")); }),
                    IsError(14, Location::storeFileBuffer));
        // The refused open has taken no room.
        EXPECT_EQ(room(), 100u);
        auto drawing = TextFile::openForWriting(folder.file("OUT.DXF"));
        EXPECT_EQ(room(), 59u);
    }
}

}  // namespace
