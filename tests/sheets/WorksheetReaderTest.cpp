// The reader on the worksheet fixtures (tests/fixtures/worksheets.md says how
// each was made and what LibreOffice and wks2csv show for it). The texts
// expected are 1-2-3's for the values and formats the generator wrote; where
// LibreOffice shows them otherwise, the case says so.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "services/RunTimeError.h"
#include "sheets/WorksheetReader.h"

namespace {

std::string fixture(const char* name) {
    std::ifstream in(std::string(CELLS2DXF_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

RunTimeError failure(const std::string& bytes, std::string_view encoding = "437") {
    try {
        readDosWorksheet(bytes, encoding);
    } catch (const RunTimeError& error) {
        return error;
    }
    ADD_FAILURE() << "read without an error";
    return {};
}

#if CELLS2DXF_WORKSHEET_MODULE

// "A1'Name" for a label (its prefix after the reference), "B2=12.50" for a value.
std::vector<std::string> shown(const DosWorksheetTable& table) {
    std::vector<std::string> cells;
    for (const DosWorksheetCell& cell : table.cells) {
        std::string reference(1, char('A' + cell.column - 1));
        reference += std::to_string(cell.row);
        cells.push_back(reference + (cell.labelPrefix ? cell.labelPrefix : '=') + cell.text);
    }
    return cells;
}

const std::vector<std::pair<std::int64_t, int>> labelWidths{{1, 12}, {3, 15}};

// LibreOffice shows C2 $1234.50, B3 -$7.00, B5 15 March 23, B6 -1,234.
const std::vector<std::string> labelCells{
    "A1'Name", "B1\"Qty",      "C1^Price",    "A2'Bolt",   "B2=12.50",     "C2=$1,234.50",
    "A3'Nut",  "B3=($7.00)",   "C3=1,234,567", "A4'Rate",  "B4=12.5%",     "C4=1.23E-04",
    "A5'Due",  "B5=15-Mar-23", "C5=42",        "A6'Café ¢", "B6=(1,234)", "C6=50.00"};

// The same cells after the BOF of 1-2-3 release 2, of release 1A (which
// libwps takes for a Works spreadsheet) and of Quattro Pro, whose labels carry
// a length byte after the prefix.
TEST(WorksheetReader, ReadsThe123WorksAndQuattroProWorksheets) {
    for (const char* name : {"labels.wk1", "labels.wks", "labels.wq1"}) {
        const DosWorksheetTable table = readDosWorksheet(fixture(name));
        EXPECT_EQ(shown(table), labelCells) << name;
        EXPECT_EQ(table.columnChars, labelWidths) << name;
    }
}

// Every special format, the sheet's default (fixed with two decimals, from
// WINDOW1), a protected cell, a repeating label and a function in the Text
// format. LibreOffice shows B1 and C1 TRUE, B2 to B10 as "15 March 23",
// "15 March", "March 23", "3/15/23", "3/15", "9:05:30 AM", "9:05 AM",
// "09:05:30", "09:05", B11 8, B12 99, B13 3.14159, A15 "=" once, B15 102.14159.
// 1-2-3 repeats the label \= to fill column A, 10 characters wide (its COLW).
TEST(WorksheetReader, ShowsEverySpecialFormat) {
    const DosWorksheetTable table = readDosWorksheet(fixture("formats.wk1"));
    EXPECT_EQ(shown(table),
              (std::vector<std::string>{"A1'+/-",     "B1=+++",         "C1=--",      "A2'D1",    "B2=15-Mar-23",
                                        "A3'D2",      "B3=15-Mar",      "A4'D3",      "B4=Mar-23", "A5'D4",
                                        "B5=03/15/23", "A6'D5",         "B6=03/15",   "A7'D6",    "B7=09:05:30 AM",
                                        "A8'D7",      "B8=09:05 AM",    "A9'D8",      "B9=09:05:30", "A10'D9",
                                        "B10=09:05",  "A11'Text",       "B11=+B1+5",  "A12'Hidden", "A13'Default",
                                        "B13=3.14",   "A14'Protected",  "B14=2.3",    "A15\\==========",  "B15=@SUM($B$12..$B$13)"}));
    EXPECT_EQ(table.columnChars, (std::vector<std::pair<std::int64_t, int>>{{1, 10}, {2, 14}}));
}

// A6 holds the bytes 82 and 9B: é and ¢ in code page 437, é and ø in 850,
// ‚ and › in Windows-1252 (what LibreOffice and wks2csv show with each).
TEST(WorksheetReader, ReadsTextsInTheCharacterSetNamed) {
    const std::string bytes = fixture("labels.wk1");
    const std::vector<std::pair<const char*, const char*>> cases{
        {"", "Café ¢"}, {"437", "Café ¢"}, {"CP850", "Café ø"}, {"cp1252", "Caf‚ ›"}};
    for (const auto& [encoding, text] : cases) {
        const DosWorksheetTable table = readDosWorksheet(bytes, encoding);
        ASSERT_GE(table.cells.size(), 16u);
        EXPECT_EQ(table.cells[15].text, text) << encoding;
    }
}

TEST(WorksheetReader, RefusesWhatItCannotRead) {
    struct Refusal {
        const char* name;
        std::string bytes;
        const char* detail;
    };
    const std::vector<Refusal> refusals{
        // LibreOffice and wks2csv show the first two rows and a half; the records stop inside C3's.
        {"truncated", fixture("truncated.wk1"), "the worksheet ends inside a record"},
        // LibreOffice: "source file could not be loaded"; wks2csv: "Parse Exception!".
        {"password", fixture("password.wk1"), "the worksheet is protected by a password, and cells2dxf reads none"},
        {"empty", "", "the file is no worksheet that libwps reads"},
        {"text", "A1: 'Name\r\n", "the file is no worksheet that libwps reads"},
    };
    for (const Refusal& refusal : refusals) {
        const RunTimeError error = failure(refusal.bytes);
        EXPECT_EQ(error.number, errorNumber::badFileContent) << refusal.name;
        EXPECT_EQ(error.location, Location::worksheetContent) << refusal.name;
        EXPECT_EQ(error.detail, refusal.detail) << refusal.name;
    }
}

#else

// Built without libwps: the module is not there, and a worksheet is an error
// that names the package to install.
TEST(WorksheetReader, NamesThePackageWithoutTheModule) {
    const RunTimeError error = failure(fixture("labels.wk1"));
    EXPECT_EQ(error.number, errorNumber::systemFailure);
    EXPECT_NE(error.detail.find("libwps-0.4-4"), std::string::npos) << error.detail;
}

#endif

TEST(WorksheetReader, RefusesAnUnknownCharacterSet) {
    for (const char* encoding : {"UTF-8", "CP", "4370", "latin1"}) {
        const RunTimeError error = failure(fixture("labels.wk1"), encoding);
        EXPECT_EQ(error.number, errorNumber::argumentOutOfRange) << encoding;
        EXPECT_EQ(error.location, Location::worksheetEncoding) << encoding;
        EXPECT_EQ(error.detail, std::string("no character set of a worksheet is called ") + encoding);
    }
}

}  // namespace
