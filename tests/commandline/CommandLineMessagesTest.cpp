// The command line's texts: names that can never put a control byte on the
// terminal, the words of errors, the report line, and help that fits a screen.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "commandline/CommandLineMessages.h"

namespace {

// One case: the raw bytes of a name and the exact text expected for them.
struct Shown {
    std::string name;
    std::string shown;
};

class ShownName : public testing::TestWithParam<Shown> {};

TEST_P(ShownName, IsPlainQuotedOrEscaped) { EXPECT_EQ(shownName(GetParam().name), GetParam().shown); }

// Three forms are expected: plain, single quotes, and $'...' with octal escapes, so byte 1B
// becomes \033. A quote inside single quotes closes them, stands escaped and opens them again.
// Some literals are split in two because a hex escape takes every hex digit that follows: without
// the split, \x9f would swallow the e of the name.
INSTANTIATE_TEST_SUITE_P(
    Names, ShownName,
    testing::Values(Shown{"drawings/PLAN.PRN", "drawings/PLAN.PRN"}, Shown{"a-b_c+d,e:f@g%h=i^j~k", "a-b_c+d,e:f@g%h=i^j~k"},
                    Shown{"Gr\xc3\xb6\xc3\x9f" "e.prn", "Gr\xc3\xb6\xc3\x9f" "e.prn"},  // UTF-8 text stays
                    Shown{"", "''"}, Shown{"my plan.prn", "'my plan.prn'"}, Shown{"it's.prn", "'it'\\''s.prn'"},
                    Shown{"a\\b", "'a\\b'"}, Shown{"$HOME", "'$HOME'"},
                    // Control bytes, bytes that are no UTF-8 and C1 controls are escaped.
                    Shown{"a\x1b[31mb", "$'a\\033[31mb'"}, Shown{"tab\there\n", "$'tab\\there\\n'"},
                    Shown{"\xff.prn", "$'\\377.prn'"}, Shown{"csi\xc2\x9b" "2J", "$'csi\\302\\2332J'"},
                    Shown{"\xc3\x28", "$'\\303('"},      // a lead byte without its continuation
                    Shown{"\xc0\xaf", "$'\\300\\257'"},  // an overlong slash
                    Shown{"\xed\xa0\x80", "$'\\355\\240\\200'"},  // a surrogate
                    Shown{"q'\\\x7f", "$'q\\'\\\\\\177'"}));

TEST(PrintableText, ReplacesEveryControlByteOfAFilesText) {
    // ESC, BEL and the lone byte 9B each become one question mark, while the two bytes of the
    // a-umlaut stay. What followed the ESC remains as harmless plain characters.
    EXPECT_EQ(printableText("no sheet \"\x1b]0;x\x07\"; the sheets are Pl\xc3\xa4ne, \x9b"),
              "no sheet \"?]0;x?\"; the sheets are Pl\xc3\xa4ne, ?");
}

TEST(ErrorMessage, NamesTheProgramTheFileAndTheErrorNumber) {
    // The same error goes through two roles, which shows that the role chooses between "the
    // listing" and "the file".
    const RunTimeError missing{errorNumber::fileNotFound, Location::openForReading};
    EXPECT_EQ(errorMessage("PLAN.PRN", FileRole::listing, missing),
              "cells2dxf: PLAN.PRN: the listing does not exist (error 53)");
    EXPECT_EQ(errorMessage("book.xlsx", FileRole::otherInput, missing),
              "cells2dxf: book.xlsx: the file does not exist (error 53)");
    EXPECT_EQ(errorMessage("x.dxf", FileRole::output, RunTimeError{errorNumber::diskFull, Location::flushFile}),
              "cells2dxf: x.dxf: the disk is full (error 61)");
    // Here the location adds the reason after "access denied"; flushFile above adds nothing.
    EXPECT_EQ(errorMessage("p.prn", FileRole::output,
                           RunTimeError{errorNumber::accessDenied, Location::drawingIsInput}),
              "cells2dxf: p.prn: access denied: it is the input being read (error 75)");
    // A reader's detail is the words, never with a control byte.
    EXPECT_EQ(errorMessage("b.xlsx", FileRole::otherInput,
                           RunTimeError{errorNumber::badFileContent, Location::sourceFormat, "not a ZIP\x1b[2J"}),
              "cells2dxf: b.xlsx: not a ZIP?[2J (error 13)");
}

TEST(ReportLine, GivesCountsAndThePositionInTheNumberText) {
    ConversionReport report;
    report.input = "PLAN.PRN";
    report.drawing = "PLAN.DXF";
    report.cells = 2;
    report.columns = 2;
    report.rows = 1;
    // Has more digits than the report prints: the expected text is rounded to 16 significant
    // digits, so ...00390625 ends in ...004.
    report.lowerRightX = 1.83024692535400390625f;
    report.lowerRightY = 12;
    EXPECT_EQ(reportLine(report), "PLAN.PRN -> PLAN.DXF: 2 cells, 2 columns x 1 row, lower right X 1.830246925354004 Y 12");
    // Turns each count's singular and plural around, and checks that a fraction below 1 loses its
    // leading zero.
    report.cells = 1;
    report.columns = 1;
    report.rows = 3;
    report.lowerRightX = 0.5f;
    report.lowerRightY = -6;
    EXPECT_EQ(reportLine(report), "PLAN.PRN -> PLAN.DXF: 1 cell, 1 column x 3 rows, lower right X .5 Y -6");
    // BH is column 60 (2 * 26 + 8), the last of the classic grid.
    EXPECT_EQ(outsideCellsWarning("PLAN.PRN", 1), "cells2dxf: PLAN.PRN: warning: 1 cell beyond row 100 or column BH not drawn");
    EXPECT_EQ(outsideCellsWarning("PLAN.PRN", 40000),
              "cells2dxf: PLAN.PRN: warning: 40000 cells beyond row 100 or column BH not drawn");
}

TEST(Help, FitsOneScreenOfEightyColumns) {
    std::istringstream lines{std::string(helpText())};
    int count = 0;
    // The size counts bytes. The final line end adds no empty line to the count.
    for (std::string line; std::getline(lines, line); ++count) EXPECT_LE(line.size(), 80u) << line;
    // Fewer than 24 lines leave a row for the prompt on a 24-row terminal.
    EXPECT_LT(count, 24);
    EXPECT_TRUE(helpText().starts_with("Usage: cells2dxf [OPTION]... FILE...\n"));
    EXPECT_TRUE(helpText().ends_with("\n"));
}

}  // namespace
