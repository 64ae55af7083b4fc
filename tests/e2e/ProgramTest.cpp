// The real program in an 80x25 terminal, typed at as a user would.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/EndToEndSupport.h"
#include "e2e/FormScreen.h"
#include "e2e/TmuxSession.h"
#include "services/NumberText.h"

namespace {

constexpr int magenta = 5;
// 32 characters with the closing blank, so the cursor waits in column 33 and 48 columns of an
// 80-column row are left for the answer.
constexpr const char* question = "DO YOU WANT ANOTHER <Y or N> ?? ";

// The columns from first to last, both included and counted from 1. A run whose last column is
// below its first covers nothing.
struct ColourRun {
    int row;
    int firstColumn;
    int lastColumn;
    int foreground;
    int background = magenta;
};

// Looks at the cells the runs name and no others. Blanks count too, as a cleared cell still has
// both colours, and a blinking cell fails whatever its colours.
void expectColours(const PaneScreen& screen, const std::vector<ColourRun>& runs) {
    for (const ColourRun& run : runs)
        for (int column = run.firstColumn; column <= run.lastColumn; ++column) {
            const PaneCell& cell = screen.at(run.row, column);
            if (cell.foreground != run.foreground || cell.background != run.background || cell.blink) {
                ADD_FAILURE() << "row " << run.row << ", column " << column << ": " << cell.foreground << " on "
                              << cell.background << (cell.blink ? " blinking" : "") << ", not " << run.foreground
                              << " on " << run.background;
                break;  // one report a run
            }
        }
}

// One TEXT entity of a drawing: its value lines as written.
// A complete drawing: the section header first, the trailer last.
void expectCompleteDrawing(const std::string& bytes) {
    const std::vector<std::string> lines = drawingLines(bytes);
    // The ranges below take four lines from each end and would step outside a shorter vector. The
    // ASSERT ends this function only; the calling test goes on.
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{" 0 ", "SECTION", " 2 ", "ENTITIES"}));
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{" 0 ", "ENDSEC", " 0 ", "EOF"}));
}

// One folder and one session in it. A test writes its listing first, then calls start, fillForm
// and waitForQuestion in that order, as each counts on the state the one before it brings about.
// convertOnce is that whole path with the closing n.
class Program : public testing::Test {
protected:
    void start() {
        session.emplace(folder);
        waitForForm("the form");
    }

    // After an answer of y the cursor alone is not enough, as parts of the last conversion's
    // screen may still stand. Its listing name would fill columns 45 to 52 (PLAN.PRN has eight
    // characters) and its report row 17, so both must be blank, and the form's lowest label, in
    // row 15, must be drawn.
    PaneScreen waitForForm(const std::string& what) {
        return session->waitFor(
            [](const PaneScreen& s) {
                return s.cursorRow == 5 && s.cursorColumn == 45 && s.row(5).substr(44, 8) == std::string(8, ' ') &&
                       s.row(15).substr(4, 26) == "UPPER LEFT GRID POSITION Y" && s.row(17) == expectedRow();
            },
            what);
    }

    // Answers the form, each answer once its field waits.
    void fillForm(const std::string& name, const std::string& x = "", const std::string& y = "") {
        // The caller must have seen the form, as nothing here waits for the name field. After the
        // Y answer nothing is awaited either, because the run may go on to the question or end
        // with an error line.
        session->answer(name);
        session->waitForCursor(13, 45, "the X field");
        session->answer(x);
        session->waitForCursor(15, 45, "the Y field");
        session->answer(y);
    }

    PaneScreen waitForQuestion() {
        return session->waitFor(
            [](const PaneScreen& s) {
                // The row needs only to begin with the question, whatever follows it; the cursor
                // in column 33 shows that no answer has been typed yet.
                return s.row(22).rfind(question, 0) == 0 && s.cursorRow == 22 && s.cursorColumn == 33;
            },
            "the question");
    }

    // Converts one listing with the defaults and declines another.
    PaneScreen convertOnce(const std::string& name) {
        start();
        fillForm(name);
        const PaneScreen atQuestion = waitForQuestion();
        session->answer("n");
        EXPECT_EQ(session->waitForExit(), 0);
        return atQuestion;
    }

    // Declared before session and so destroyed after it: the session is built on this folder.
    TestFolder folder;
    std::optional<TmuxSession> session;
};

// Two columns by two rows. Column A names no width and counts 9 characters, column B has [W12] and
// counts 12, hence the {9, 12} given to runningX for this listing.
const std::string planListing = "A1: 'Item\r\nB1: [W12] ^Qty\r\nA2: 'Bolts\r\nB2: [W12] 150\r\n";

TEST_F(Program, DrawsTheWholeFormBeforeTheFirstAnswer) {
    folder.write("PLAN.PRN", planListing);
    session.emplace(folder);
    const PaneScreen screen = waitForForm("the form");
    const std::vector<std::string> expected = {
        expectedRow({{23, "LOTUS TO C.A.D. (.DXF) FILE CONVERSION"}}),
        expectedRow(),
        expectedRow(),
        expectedRow(),
        expectedRow({{5, "FILE INPUT NAME (A:*******.PRN):"}}),
        expectedRow({{10, "Type the name of the LOTUS CELL file."}}),
        expectedRow({{5, "DRAWING FILE NAME (A:*******.DXF):"}}),
        expectedRow({{10, "The file extention will automatically be added."}}),
        expectedRow({{5, "DRAWING SCALE (select number below):"}}),
        expectedRow(),
        expectedRow({{5, "SHOULD TEXT BE BOXED (Yes or No):"}}),
        expectedRow(),
        expectedRow({{5, "UPPER LEFT GRID POSITION X"}}),
        expectedRow(),
        expectedRow({{5, "UPPER LEFT GRID POSITION Y"}}),
    };
    for (int row = 1; row <= PaneScreen::rows; ++row)
        EXPECT_EQ(screen.row(row), row <= 15 ? expected[row - 1] : expectedRow()) << "row " << row;
    std::vector<ColourRun> runs = {{5, 5, 21, 12}, {5, 22, 30, 14}, {5, 31, 36, 12}, {6, 10, 46, 2},
                                   {7, 5, 23, 12}, {7, 24, 32, 14}, {7, 33, 38, 12}, {8, 10, 56, 2},
                                   {9, 5, 17, 12}, {9, 18, 40, 14}, {11, 5, 24, 12}, {11, 25, 37, 14},
                                   {13, 5, 30, 12}, {15, 5, 30, 12}};
    // Cleared in 11 on 13: the rest of the screen is light cyan on magenta, row 25 included.
    for (const int row : {1, 2, 3, 4, 10, 12, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25})
        runs.push_back({row, 1, 80, 11});
    expectColours(screen, runs);

    fillForm("PLAN");
    const PaneScreen atQuestion = waitForQuestion();
    // Y: two rows down from 12.75.
    const std::vector<std::string> atTheQuestion =
        screenAtQuestion("PLAN.PRN", "PLAN.DXF", runningX(0.75f, {9, 12}), " 12 ");
    for (int row = 1; row <= PaneScreen::rows; ++row)
        EXPECT_EQ(atQuestion.row(row), atTheQuestion[row - 1]) << "row " << row;
    // The label's 27 characters and two blanks start in column 5 and end in column 33, so the
    // number's last character, its closing blank, stands in column 33 plus its length.
    const int reportEnd = 33 + static_cast<int>(runningX(0.75f, {9, 12}).size());
    // Rows 6 and 8 read as blanks by now, but their cells must be in 14 from column 10 to 78, well
    // past the ends of the hints at 46 and 56, while columns 79 and 80 keep the 11 of the cleared
    // screen. Comparing the text cannot show that.
    expectColours(atQuestion, {{5, 45, 52, 14}, {6, 10, 78, 14}, {6, 79, 80, 11}, {7, 45, 52, 14}, {8, 10, 78, 14},
                               {13, 33, 40, 14}, {15, 33, 42, 14}, {17, 5, reportEnd, 14}, {19, 5, 36, 14},
                               {22, 1, 32, 14}, {22, 33, 80, 11}, {9, 5, 17, 12}, {25, 1, 80, 11}});
    session->answer("n");
    EXPECT_EQ(session->waitForExit(), 0);
    expectCompleteDrawing(folder.read("PLAN.DXF"));
}

struct BaseNameCase {
    const char* name;
    const char* typed;
    const char* listing;
    const char* drawing;
};

// GoogleTest finds this through the argument's type and prints the name in its messages; without
// it a failing case would show as raw bytes.
void PrintTo(const BaseNameCase& c, std::ostream* out) { *out << c.name; }

class BaseName : public Program, public testing::WithParamInterface<BaseNameCase> {};

TEST_P(BaseName, NamesBothFilesFromTheOneTypedName) {
    const BaseNameCase& c = GetParam();
    // The cell's text carries the listing's own name, so the drawing proves which file was read
    // and not just that some file was.
    folder.write(c.listing, "A1: 'From " + std::string(c.listing) + "\r\n");
    const PaneScreen atQuestion = convertOnce(c.typed);
    EXPECT_EQ(atQuestion.row(5).substr(44), expectedRow({{1, c.listing}}).substr(0, 36));
    EXPECT_EQ(atQuestion.row(7).substr(44), expectedRow({{1, c.drawing}}).substr(0, 36));
    ASSERT_TRUE(folder.holds(c.drawing));
    const std::vector<DrawnText> texts = drawnTexts(folder.read(c.drawing));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, std::string("From ") + c.listing);
}

INSTANTIATE_TEST_SUITE_P(Typed, BaseName,
                         testing::Values(BaseNameCase{"Plain", "PLAN", "PLAN.PRN", "PLAN.DXF"},
                                         BaseNameCase{"WithExtension", "PLAN.PRN", "PLAN.PRN.PRN", "PLAN.PRN.DXF"},
                                         BaseNameCase{"Empty", "", ".PRN", ".DXF"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PositionCase {
    const char* name;
    const char* typed;
    float x;
};

void PrintTo(const PositionCase& c, std::ostream* out) { *out << c.name; }

class XAnswer : public Program, public testing::WithParamInterface<PositionCase> {};

TEST_P(XAnswer, PlacesTheFirstColumn) {
    const PositionCase& c = GetParam();
    folder.write("PLAN.PRN", "A1: 'Item\r\n");
    start();
    fillForm("PLAN", c.typed);
    const PaneScreen atQuestion = waitForQuestion();
    // The answer stays on the screen as typed even when it is not used: the word left is still
    // shown from column 45 while the drawing starts at .75.
    EXPECT_EQ(atQuestion.row(13), expectedRow({{5, "UPPER LEFT GRID POSITION X"}, {33, "( .75 ):"}, {45, c.typed}}));
    EXPECT_EQ(atQuestion.row(17), expectedRow({{5, "LOWER RIGHT GRID POSITION X  " + runningX(c.x, {9})}}));
    session->answer("n");
    EXPECT_EQ(session->waitForExit(), 0);
    const std::vector<DrawnText> texts = drawnTexts(folder.read("PLAN.DXF"));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x, formatNumber(static_cast<Extended>(c.x)));
    EXPECT_EQ(texts[0].y, " 12.75 ");
}

// Zero and a word end up at the default .75, just like an empty answer, while -2 and 3.5 are
// taken. So typing 0 does not place the grid at 0.
INSTANTIATE_TEST_SUITE_P(Typed, XAnswer,
                         testing::Values(PositionCase{"Empty", "", 0.75f}, PositionCase{"Zero", "0", 0.75f},
                                         PositionCase{"Word", "left", 0.75f}, PositionCase{"MinusTwo", "-2", -2.0f},
                                         PositionCase{"ThreeAndAHalf", "3.5", 3.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* name;
    const char* typed;
    bool another;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class QuestionAnswer : public Program, public testing::WithParamInterface<AnswerCase> {};

TEST_P(QuestionAnswer, OnlyYOrCapitalYStartsAnother) {
    const AnswerCase& c = GetParam();
    folder.write("PLAN.PRN", planListing);
    start();
    fillForm("PLAN");
    waitForQuestion();
    session->answer(c.typed);
    if (c.another) {
        waitForForm("the form of another conversion");
        fillForm("PLAN");
        waitForQuestion();
        session->answer("n");
    }
    EXPECT_EQ(session->waitForExit(), 0);
    if (!c.another) {
        // The row must hold the question, exactly what was typed and then blanks to the edge: for
        // yes, 48 - 3 = 45 of them.
        const PaneScreen screen = session->scrollback();
        EXPECT_GT(screen.findRow(question + std::string(c.typed) + std::string(48 - std::string(c.typed).size(), ' ')), 0)
            << screen.text();
    }
}

// Leading blanks and what follows a comma do not count, so "  y" and "y,more" both start another
// conversion. A blank after the y does count and makes it a different answer, as yes is.
INSTANTIATE_TEST_SUITE_P(Typed, QuestionAnswer,
                         testing::Values(AnswerCase{"y", "y", true}, AnswerCase{"CapitalY", "Y", true},
                                         AnswerCase{"LeadingBlanks", "  y", true},
                                         AnswerCase{"CommaAndMore", "y,more", true},
                                         AnswerCase{"Yes", "yes", false}, AnswerCase{"TrailingBlank", "y ", false},
                                         AnswerCase{"n", "n", false}, AnswerCase{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Program, SecondConversionStartsAfresh) {
    folder.write("FIRST.PRN", "A1: 'One\r\nB1: 'Two\r\nA2: 'Three\r\nC3: [W20] 'Four\r\n");
    folder.write("SECOND.PRN", "A1: 'Only\r\n");
    start();
    // The first run has other positions, three columns and a wide column C; any of them carried
    // over would show in the second report or drawing.
    fillForm("FIRST", "3.5", "2");
    waitForQuestion();
    session->answer("y");

    const PaneScreen fresh = waitForForm("the second form");
    EXPECT_EQ(fresh.row(5), expectedRow({{5, "FILE INPUT NAME (A:*******.PRN):"}}));
    EXPECT_EQ(fresh.row(6), expectedRow({{10, "Type the name of the LOTUS CELL file."}}));
    EXPECT_EQ(fresh.row(22), expectedRow());
    session->answer("SECOND");
    const PaneScreen defaults = session->waitForCursor(13, 45, "the X field");
    EXPECT_EQ(defaults.row(13), expectedRow({{5, "UPPER LEFT GRID POSITION X"}, {33, "( .75 ):"}}));
    EXPECT_EQ(defaults.row(15), expectedRow({{5, "UPPER LEFT GRID POSITION Y"}, {33, "( 12.75 ):"}}));
    session->answer("");
    session->waitForCursor(15, 45, "the Y field");
    session->answer("");
    const PaneScreen report = waitForQuestion();
    EXPECT_EQ(report.row(17), expectedRow({{5, "LOWER RIGHT GRID POSITION X  " + runningX(0.75f, {9})}}));
    EXPECT_EQ(report.row(19), expectedRow({{5, "LOWER RIGHT GRID POSITION Y   12 "}}));
    session->answer("n");
    EXPECT_EQ(session->waitForExit(), 0);

    const std::vector<DrawnText> first = drawnTexts(folder.read("FIRST.DXF"));
    // Four cells make nine texts: the drawing covers the whole rectangle up to C3, and the places
    // without a cell get a text as well.
    ASSERT_EQ(first.size(), 9u);  // columns A to C by rows 1 to 3
    EXPECT_EQ(first[0].text, "One");
    EXPECT_EQ(first[0].x, " 3.5 ");
    EXPECT_EQ(first[0].y, " 2 ");
    const std::vector<DrawnText> second = drawnTexts(folder.read("SECOND.DXF"));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].text, "Only");
    EXPECT_EQ(second[0].x, " .75 ");
    EXPECT_EQ(second[0].y, " 12.75 ");
    expectCompleteDrawing(folder.read("SECOND.DXF"));
}

struct ReportCase {
    const char* name;
    std::string listing;
    std::string rowX;
    std::string rowY;
    std::string row21;
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

std::string rowsOneToTwenty() {
    std::string listing;
    for (int row = 1; row <= 20; ++row) listing += "A" + std::to_string(row) + ": 'Row " + std::to_string(row) + "\r\n";
    return listing;
}

class Report : public Program, public testing::WithParamInterface<ReportCase> {};

TEST_P(Report, ShowsTheLowerRightPosition) {
    const ReportCase& c = GetParam();
    folder.write("PLAN.PRN", c.listing);
    const PaneScreen atQuestion = convertOnce("PLAN");
    EXPECT_EQ(atQuestion.row(17), expectedRow({{5, "LOWER RIGHT GRID POSITION X  " + c.rowX}}));
    EXPECT_EQ(atQuestion.row(19), expectedRow({{5, "LOWER RIGHT GRID POSITION Y  " + c.rowY}}));
    EXPECT_EQ(atQuestion.row(21), c.row21.empty() ? expectedRow() : expectedRow({{5, c.row21}}));
    // With an empty row21 the run goes from column 5 to 4 and checks nothing; the row's text has
    // been compared above.
    expectColours(atQuestion, {{21, 5, 4 + static_cast<int>(c.row21.size()), 14}});
    expectCompleteDrawing(folder.read("PLAN.DXF"));
}

// The floor for Y is taken of a sum that starts at 12.75 + 0.5 = 13.25. With no row it gives 13;
// one row already takes the sum below 13, so the listing whose only cell inside the grid is A1
// reports 12. A101, BI1 and JZ7 lie past row 100 or column BH: they make the 3 in row 21 and move
// neither X nor Y.
INSTANTIATE_TEST_SUITE_P(
    Listings, Report,
    testing::Values(
        // floor(12.75 - 20 * rowPitch + 0.5): the bottom edge of row 20.
        ReportCase{"RowsOneToTwenty", rowsOneToTwenty(), runningX(0.75f, {9}), " 6 ", ""},
        // No cell: X stays at the upper left, Y is the upper left rounded.
        ReportCase{"NoCell", "\r\n\r\n", " .75 ", " 13 ", ""},
        ReportCase{"CellsOutsideTheGrid", "A1: 'In\r\nA101: 'Below\r\nBI1: 'Right\r\nJZ7: 'Far\r\n",
                   runningX(0.75f, {9}), " 12 ", "CELLS BEYOND ROW 100 OR COLUMN BH   3 "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Program, MissingListingEndsWithTheErrorLineAndKeepsTheDrawing) {
    const std::string existing = " 0 \r\nSECTION\r\n 2 \r\nENTITIES\r\n 0 \r\nENDSEC\r\n 0 \r\nEOF\r\n";
    folder.write("PLAN.DXF", existing);
    start();
    fillForm("PLAN");
    EXPECT_EQ(session->waitForExit(), 1);
    // The Y answer's line end left the cursor on the row below it; the report makes one more.
    const PaneScreen screen = session->scrollback();
    // The report's rows are counted from the one with the Y answer, because the scrollback can
    // hold more above the form than the pane shows.
    const int answerRow = screen.findRow("    UPPER LEFT GRID POSITION Y  ( 12.75 ):");
    ASSERT_GT(answerRow, 0) << screen.text();
    const std::string report = "Error 53  at pgm-ctr:" + formatNumber(static_cast<int>(Location::openForReading));
    EXPECT_EQ(screen.row(answerRow + 1), expectedRow());
    EXPECT_EQ(screen.row(answerRow + 2), expectedRow({{1, report}}));
    expectColours(screen, {{answerRow + 2, 1, static_cast<int>(report.size()), 7, 0}});
    EXPECT_EQ(folder.read("PLAN.DXF"), existing);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"PLAN.DXF"});
}

struct EndCase {
    const char* name;
    bool listingThere;
    bool interrupt;
    int status;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class TerminalMode : public Program, public testing::WithParamInterface<EndCase> {};

TEST_P(TerminalMode, IsTheSameAfterTheProgramEnds) {
    const EndCase& c = GetParam();
    if (c.listingThere) folder.write("PLAN.PRN", planListing);
    start();
    if (c.interrupt) {
        session->type("PL");
        // Ctrl-C is sent once the letters are seen, so that it meets the program in the middle of
        // an answer and not while it is still starting.
        session->waitFor([](const PaneScreen& s) { return s.row(5).substr(44, 2) == "PL"; }, "the typed letters");
        session->press("C-c");
    } else {
        fillForm("PLAN");
        if (c.listingThere) {
            waitForQuestion();
            session->answer("n");
        }
    }
    EXPECT_EQ(session->waitForExit(), c.status);
    // Two empty texts would be equal too, so the comparison below means something only when the
    // settings were really recorded.
    EXPECT_FALSE(session->sttyBefore().empty());
    EXPECT_EQ(session->sttyAfter(), session->sttyBefore());
    // The form stays in view: the fresh row for the prompt scrolls nothing away.
    EXPECT_EQ(session->screen().row(1), expectedRow({{23, "LOTUS TO C.A.D. (.DXF) FILE CONVERSION"}}));
}

// 130 is the shell's number for an end by Ctrl-C: 128 plus 2, the number of SIGINT.
INSTANTIATE_TEST_SUITE_P(Ends, TerminalMode,
                         testing::Values(EndCase{"NormalEnd", true, false, 0}, EndCase{"ErrorReport", false, false, 1},
                                         EndCase{"CtrlC", true, true, 130}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a terminal: typed lines from a pipe, the final screen as plain text.
TEST(PipedRun, ConvertsAndLeavesAPlainLog) {
    TestFolder folder;
    folder.write("PLAN.PRN", planListing);
    // The doubled backslashes leave the line ends to printf: PLAN, two empty answers for X and Y,
    // and n. A pipeline's status is that of its last command, so the 0 checked next is the
    // program's and not printf's.
    const CommandResult result = runCommand(
        {"sh", "-c", "printf 'PLAN\\n\\n\\nn\\n' | " + programCommand() + " > log.txt"}, folder.path());
    EXPECT_EQ(result.status, 0) << result.output;
    expectCompleteDrawing(folder.read("PLAN.DXF"));
    EXPECT_EQ(drawnTexts(folder.read("PLAN.DXF")).size(), 4u);

    std::string lowerRightX = runningX(0.75f, {9, 12});
    lowerRightX.pop_back();  // the log drops the blanks that end a row
    // Rows 1 to 22, one line each and without colour codes. Rows 6 and 8 are empty because the
    // hints are cleared by then, and the n read from the pipe stands behind the question.
    const std::string expected =
        "                      LOTUS TO C.A.D. (.DXF) FILE CONVERSION\n"
        "\n\n\n"
        "    FILE INPUT NAME (A:*******.PRN):        PLAN.PRN\n"
        "\n"
        "    DRAWING FILE NAME (A:*******.DXF):      PLAN.DXF\n"
        "\n"
        "    DRAWING SCALE (select number below):\n"
        "\n"
        "    SHOULD TEXT BE BOXED (Yes or No):\n"
        "\n"
        "    UPPER LEFT GRID POSITION X  ( .75 ):\n"
        "\n"
        "    UPPER LEFT GRID POSITION Y  ( 12.75 ):\n"
        "\n"
        "    LOWER RIGHT GRID POSITION X  " + lowerRightX + "\n"
        "\n"
        "    LOWER RIGHT GRID POSITION Y   12\n"
        "\n\n"
        "DO YOU WANT ANOTHER <Y or N> ?? n\n";
    EXPECT_EQ(folder.read("log.txt"), expected);
}

}  // namespace
