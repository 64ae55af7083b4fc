// Telling a DOS worksheet by its first record. Which BOF versions count is
// what libwps reads: wks2csv (libwps-tools 0.4.13) converted a one-cell
// worksheet after the BOFs 0x0404, 0x0405, 0x0406 and 0x5120, and said
// "Unsupported file format!" after 0x0400, 0x0407, 0x5121 and 0x1001.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sheets/DosWorksheetSignature.h"

namespace {

std::string fixtureStart(const char* name) {
    std::ifstream in(std::string(CELLS2DXF_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), {}).substr(0, 16);
}

std::string bof(unsigned length, unsigned version) {
    const char bytes[] = {0, 0, static_cast<char>(length & 0xFF), static_cast<char>(length >> 8),
                          static_cast<char>(version & 0xFF), static_cast<char>(version >> 8)};
    return std::string(bytes, sizeof bytes) + std::string("\x06\x00\x08\x00", 4);
}

TEST(DosWorksheetSignature, TellsTheWorksheetsLibwpsReadsByTheirBof) {
    for (const char* name : {"labels.wk1", "labels.wks", "labels.wq1", "formats.wk1", "password.wk1"})
        EXPECT_TRUE(looksLikeDosWorksheet(fixtureStart(name))) << name;
    for (const unsigned version : {0x0404u, 0x0405u, 0x0406u, 0x5120u})
        EXPECT_TRUE(looksLikeDosWorksheet(bof(2, version))) << std::hex << version;
    for (const unsigned version : {0x0400u, 0x0407u, 0x5121u, 0x1001u})
        EXPECT_FALSE(looksLikeDosWorksheet(bof(2, version))) << std::hex << version;
}

TEST(DosWorksheetSignature, RefusesOtherStarts) {
    const std::vector<std::pair<const char*, std::string>> others{
        {"empty", ""},
        {"the BOF cut short", bof(2, 0x0406).substr(0, 5)},
        {"a BOF of another length (1-2-3 release 3's is 26 bytes)", bof(26, 0x1000)},
        {"another first record", std::string("\x01\x00\x02\x00\x06\x04", 6)},
        {"a listing", "A1: 'Name\r\n"},
        {"a ZIP package", std::string("PK\x03\x04\x14\x00", 6)},
    };
    for (const auto& [what, bytes] : others) EXPECT_FALSE(looksLikeDosWorksheet(bytes)) << what;
}

}  // namespace
