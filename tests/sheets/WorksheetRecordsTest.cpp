// The run of records the program walks itself, built here byte by byte in
// 1-2-3's layout: an opcode and a length (little-endian words), then the body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheets/WorksheetRecords.h"

namespace {

// Low byte first, so word(0x0406) is the bytes 06 04. Anything above 0xFFFF loses its upper bits.
std::string word(unsigned value) { return {char(value & 0xFF), char(value >> 8)}; }

// The length is counted from the body, so a record built here agrees with itself; a test that
// wants a broken one cuts the bytes afterwards.
std::string record(unsigned opcode, const std::string& body) { return word(opcode) + word(unsigned(body.size())) + body; }

const std::string bof = record(0x00, word(0x0406));
const std::string eof = record(0x01, "");

// The body takes 7 bytes: the format, column, row and the value 7, so the record is 11 long with
// its header. The column comes before the row here, while the reader's maps are keyed by row and
// then column.
std::string integerCell(unsigned char formatByte, unsigned column, unsigned row) {
    return record(0x0D, std::string(1, char(formatByte)) + word(column) + word(row) + word(7));
}

TEST(WorksheetRecords, TakesFormatsWidthsAndTheDefault) {
    std::string window(31, '\0');
    window[4] = char(0x02);  // fixed, two decimals
    // The closing zero is added apart because a string literal joined to a std::string stops at
    // its first zero. The body reads format 0xFF, column 0, row 1, then the text with its prefix.
    const std::string label = record(0x0F, "\xff" + word(0) + word(1) + "\\-" + std::string(1, '\0'));
    const WorksheetRecords records = readWorksheetRecords(bof + record(0x07, window) + record(0x08, word(2) + "\x0c") +
                                                          integerCell(0x22, 1, 4) + integerCell(0xFF, 3, 0) + label +
                                                          eof);
    EXPECT_TRUE(records.dosRecords);
    EXPECT_EQ(records.damage, "");
    EXPECT_EQ(records.defaultFormat, 0x02);
    const std::map<std::pair<std::int64_t, std::int64_t>, unsigned char> formats{
        {{4, 1}, 0x22}, {{0, 3}, 0xFF}, {{1, 0}, 0xFF}};
    EXPECT_EQ(records.formats, formats);
    EXPECT_EQ(records.labelPrefixes, (std::map<std::pair<std::int64_t, std::int64_t>, char>{{{1, 0}, '\\'}}));
    EXPECT_EQ(records.columnWidths, (std::vector<std::pair<std::int64_t, int>>{{2, 12}}));
}

TEST(WorksheetRecords, NamesAFileCutShort) {
    const std::string whole = bof + integerCell(0x02, 0, 0) + eof;
    struct Cut {
        std::string bytes;
        const char* damage;
    };
    // whole is 6 + 11 + 4 = 21 bytes, so the cuts keep 17, 14, 8 and 5 of them. The 14 end within
    // the integer's body, which is another damage than a missing end record.
    const std::vector<Cut> cuts{
        {whole.substr(0, whole.size() - eof.size()), "the worksheet ends without its end record"},
        {whole.substr(0, whole.size() - eof.size() - 3), "the worksheet ends inside a record"},
        {whole.substr(0, bof.size() + 2), "the worksheet ends without its end record"},  // half a header
        {whole.substr(0, bof.size() - 1), ""},  // not even a BOF: not the program's to judge
    };
    for (const Cut& cut : cuts) EXPECT_EQ(readWorksheetRecords(cut.bytes).damage, cut.damage) << cut.bytes.size();
    EXPECT_EQ(readWorksheetRecords(whole + "anything after the end").damage, "");
}

TEST(WorksheetRecords, LeavesOtherFilesToLibwps) {
    // A BOF of 26 bytes, as 1-2-3 release 3 writes, and no BOF at all.
    for (const std::string& bytes : {record(0x00, std::string(26, '\0')), std::string("PK\3\4 a zip archive")}) {
        const WorksheetRecords records = readWorksheetRecords(bytes);
        EXPECT_FALSE(records.dosRecords);
        EXPECT_EQ(records.damage, "");
        EXPECT_TRUE(records.formats.empty());
    }
}

}  // namespace
