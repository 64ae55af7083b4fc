/*
 * Runs a run-time error report against an in-memory console and reads the screen back cell by
 * cell. The parameterised test places marker rows and a cursor, issues the report, then checks its
 * text, colours and final cursor position, and which rows moved. A second test checks the spacing
 * around a one-digit number.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "services/ErrorReport.h"

namespace {

// Asking this console for a key throws, so a report that waited for input would fail the test
// instead of hanging it.
Console keylessConsole() {
    return Console([]() -> Key { throw std::logic_error("no keyboard in this test"); });
}

// Trailing blanks are cut; on a blank row the search gives npos, and npos + 1 wraps to 0, leaving
// an empty string.
std::string rowText(const Console& console, int row) {
    std::string text;
    for (int column = 1; column <= Console::columns; ++column) {
        text.push_back(static_cast<char>(console.cell(row, column).byte));
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

struct ReportCase {
    const char* name;
    int row;
    int column;
    int reportRow;
    bool scrolled;
};

std::ostream& operator<<(std::ostream& out, const ReportCase& c) { return out << c.name; }

class ErrorReportLine : public testing::TestWithParam<ReportCase> {};

TEST_P(ErrorReportLine, StandsOnTheNextRowInGreyOnBlack) {
    const ReportCase& c = GetParam();
    Console console = keylessConsole();
    // Colours unlike the expected 7 on 0, so grey on black can only come from the report itself.
    console.setColours(30, 13);
    console.clearScreen();
    console.locate(2, 1);
    console.printText("row two");
    console.locate(25, 1);
    console.printText("row twenty-five");
    console.locate(c.row, c.column);

    reportRunTimeError(console, RunTimeError{errorNumber::fileNotFound, Location::openForReading});

    // The last blank is invisible to rowText, so the cell loop checks it: 26 characters, leaving
    // the cursor in column 27.
    const std::string expected = "Error 53  at pgm-ctr: 301 ";
    EXPECT_EQ(rowText(console, c.reportRow), "Error 53  at pgm-ctr: 301");
    for (int column = 1; column <= static_cast<int>(expected.size()); ++column) {
        EXPECT_EQ(console.cell(c.reportRow, column), (ScreenCell{static_cast<unsigned char>(expected[column - 1]), 7, 0, false}))
            << column;
    }
    // The rest of the row keeps the colours it had; no line end after the report.
    EXPECT_EQ(console.cell(c.reportRow, 30).background, c.scrolled ? 0 : 5);
    EXPECT_EQ(console.cursorRow(), c.reportRow);
    EXPECT_EQ(console.cursorColumn(), static_cast<int>(expected.size()) + 1);
    // A scroll lifts row 2 into row 1 but leaves row 25 in place.
    EXPECT_EQ(rowText(console, 1), c.scrolled ? "row two" : "");
    EXPECT_EQ(rowText(console, 25), "row twenty-five");
    EXPECT_EQ(console.foreground(), 7);
    EXPECT_FALSE(console.blink());
}

// From row 23 the report fits on row 24; from 24 or 25 the screen scrolls and it still lands on
// 24.
INSTANTIATE_TEST_SUITE_P(Places, ErrorReportLine,
                         testing::Values(ReportCase{"MidScreen", 5, 45, 6, false},
                                         ReportCase{"AtColumn1", 10, 1, 11, false},
                                         ReportCase{"OnRow23", 23, 80, 24, false},
                                         ReportCase{"OnRow24Scrolls", 24, 10, 24, true},
                                         ReportCase{"OnRow25Scrolls", 25, 16, 24, true}),
                         [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

TEST(ErrorReport, EachNumberCarriesItsSignBlankAndTrailingBlank) {
    Console console = keylessConsole();
    reportRunTimeError(console, RunTimeError{errorNumber::overflow, Location::storeSingle});
    EXPECT_EQ(rowText(console, 2), "Error 6  at pgm-ctr: 103");
}

}  // namespace
