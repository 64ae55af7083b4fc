/*
 * Runs EntryForm on a Console fed with scripted keys and compares the rows, colours and cursor it
 * leaves, and the settings it fills, with what is expected. The console asks ScriptedKeys for a
 * key whenever the form waits; onWait runs just before that key is handed over, so a test can look
 * at a half-answered form. The other checks follow once fill has returned. onWait must be set
 * before fill, and the tests that use it keep a checked flag, since a wait that never comes would
 * skip its expectations unnoticed. The report tests build their ConversionResult by hand through
 * reportOf.
 */
#include "form/EntryForm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a conversion that reached that corner would report.
ConversionResult reportOf(const ConversionSettings& settings, LowerRightPosition lowerRight,
                          std::int64_t cellsOutsideGrid) {
    ConversionResult result;
    result.lowerRight = lowerRight;
    // Worked out from the settings as they stand at the call, so a test fills the form, or sets
    // scale and upper left Y, first. With an upper left Y of 12.75 and 20 rows spanned it is 12.75
    // - 20 * .32143125, about 6.32, which the report shows as 6.
    result.reportedLowerRightY = reportedLowerRightY(settings, lowerRight);
    result.cellsOutsideGrid = cellsOutsideGrid;
    return result;
}

// Keys typed line by line; each line ends with Enter. A test may look at the
// screen each time the line editor waits for a key.
class ScriptedKeys {
public:
    // A line costs its length plus one key: PLAN, an empty line and 4 become 5 + 1 + 2 = 8 keys.
    // The tests pick a wait by this count: 5 taken is the X answer, and 7 is the question after
    // PLAN and two empty lines.
    explicit ScriptedKeys(std::vector<std::string> lines) {
        for (const std::string& line : lines) {
            for (const char c : line) keys_.push_back(Key{Key::Kind::printable, static_cast<unsigned char>(c)});
            keys_.push_back(Key{Key::Kind::enter, 0});
        }
    }

    std::function<void(int)> onWait;  // called with the number of keys taken so far

    // The consoles reach this through a lambda that refers to the object, so it has to outlive
    // their last read. onWait runs first, while taken_ still counts only the keys given before.
    Key next() {
        if (onWait) onWait(static_cast<int>(taken_));
        // A form that asks too often fails the test but still gets an Enter, so that it can finish
        // and nothing is read past the end of keys_. taken_ does not move here.
        if (taken_ == keys_.size()) {
            ADD_FAILURE() << "the form asked for more keys than were typed";
            return Key{Key::Kind::enter, 0};
        }
        return keys_[taken_++];
    }

    // Catches a form that stops asking too early; one that asks too often is reported in next.
    bool allTaken() const { return taken_ == keys_.size(); }

private:
    std::vector<Key> keys_;
    std::size_t taken_ = 0;
};

// The console counts columns from 1 and the string from 0, so column 45 is character 44. That is
// why the tests cut an answer out with substr(44, 36), columns 45 to 80.
std::string rowText(const Console& console, int row) {
    std::string text;
    for (int column = 1; column <= Console::columns; ++column) text += static_cast<char>(console.cell(row, column).byte);
    return text;
}

// The row as it should read: blanks with texts at their columns.
std::string expectedRow(std::vector<std::pair<int, std::string>> pieces) {
    // Each text replaces as many blanks as it has characters, so the row stays 80 long provided
    // the text ends by column 80. Where pieces overlap, the later one wins.
    std::string row(Console::columns, ' ');
    for (const auto& [column, text] : pieces) row.replace(column - 1, text.size(), text);
    return row;
}

// Both columns belong to the run and count from 1: {5, 45, 52, 14} covers the eight characters of
// PLAN.PRN.
struct ColourRun {
    int row;
    int firstColumn;
    int lastColumn;
    int foreground;
};

// Cells outside the runs are not looked at. The background is 5 in every run, as the form's 13 is
// held in the cells as 5 (13 - 8), and none of the cells may blink.
void expectColours(const Console& console, const std::vector<ColourRun>& runs) {
    for (const ColourRun& run : runs)
        for (int column = run.firstColumn; column <= run.lastColumn; ++column) {
            const ScreenCell& cell = console.cell(run.row, column);
            EXPECT_EQ(cell.foreground, run.foreground) << "row " << run.row << ", column " << column;
            EXPECT_EQ(cell.background, 5) << "row " << run.row << ", column " << column;
            EXPECT_FALSE(cell.blink);
        }
}

struct FilledForm {
    ConversionSettings settings = makeStartupSettings();
    std::vector<std::string> screenAtFirstWait;
};

TEST(EntryForm, DrawsTheWholeFormBeforeTheFirstAnswer) {
    ScriptedKeys keys({"PLAN", "", ""});
    Console console([&] { return keys.next(); });
    bool checked = false;
    keys.onWait = [&](int taken) {
        // Only the first wait is of interest; at later ones typed text already stands on the
        // screen.
        if (taken != 0) return;
        checked = true;
        EXPECT_EQ(console.cursorRow(), 5);
        EXPECT_EQ(console.cursorColumn(), 45);
        const std::vector<std::string> expected = {
            expectedRow({{23, "LOTUS TO C.A.D. (.DXF) FILE CONVERSION"}}),
            expectedRow({}),
            expectedRow({}),
            expectedRow({}),
            expectedRow({{5, "FILE INPUT NAME (A:*******.PRN):"}}),
            expectedRow({{10, "Type the name of the LOTUS CELL file."}}),
            expectedRow({{5, "DRAWING FILE NAME (A:*******.DXF):"}}),
            expectedRow({{10, "The file extention will automatically be added."}}),
            expectedRow({{5, "DRAWING SCALE (select number below):"}}),
            expectedRow({}),
            expectedRow({{5, "SHOULD TEXT BE BOXED (Yes or No):"}}),
            expectedRow({}),
            expectedRow({{5, "UPPER LEFT GRID POSITION X"}}),
            expectedRow({}),
            expectedRow({{5, "UPPER LEFT GRID POSITION Y"}}),
        };
        // Rows 16 to 25 have to be blank, and the condition keeps row - 1 within the fifteen rows
        // listed. In the colours that follow, the label of row 5 falls into three runs: 17
        // characters up to the bracket in 12 (columns 5 to 21), the 9 of A:******* in 14 (22 to
        // 30) and the last 6 in 12 (31 to 36).
        for (int row = 1; row <= Console::rows; ++row)
            EXPECT_EQ(rowText(console, row), row <= 15 ? expected[row - 1] : expectedRow({})) << "row " << row;
        // Cleared in 11 on 13: every cell not written stands in light cyan on magenta.
        expectColours(console, {{1, 1, 80, 11}, {5, 1, 4, 11}, {5, 5, 21, 12}, {5, 22, 30, 14}, {5, 31, 36, 12},
                                {5, 37, 80, 11}, {6, 10, 46, 2}, {7, 5, 23, 12}, {7, 24, 32, 14}, {7, 33, 38, 12},
                                {8, 10, 56, 2}, {9, 5, 17, 12}, {9, 18, 40, 14}, {11, 5, 24, 12}, {11, 25, 37, 14},
                                {13, 5, 30, 12}, {15, 5, 30, 12}, {25, 1, 80, 11}});
    };
    ConversionSettings settings = makeStartupSettings();
    EntryForm(console).fill(settings, ScaleTable());
    EXPECT_TRUE(checked);
    EXPECT_TRUE(keys.allTaken());
}

TEST(EntryForm, ShowsTheNamesAndDefaultsAndRemovesTheHelp) {
    // X is left empty and Y answered with 4, so the final screen shows one default taken and one
    // typed value standing beside its default.
    ScriptedKeys keys({"PLAN", "", "4"});
    Console console([&] { return keys.next(); });
    bool checked = false;
    keys.onWait = [&](int taken) {
        if (taken != 5) return;  // waiting for the X answer
        checked = true;
        EXPECT_EQ(console.cursorRow(), 13);
        EXPECT_EQ(console.cursorColumn(), 45);
    };
    ConversionSettings settings = makeStartupSettings();
    EntryForm(console).fill(settings, ScaleTable());
    EXPECT_TRUE(checked);
    EXPECT_EQ(rowText(console, 5), expectedRow({{5, "FILE INPUT NAME (A:*******.PRN):"}, {45, "PLAN.PRN"}}));
    EXPECT_EQ(rowText(console, 6), expectedRow({}));
    EXPECT_EQ(rowText(console, 7), expectedRow({{5, "DRAWING FILE NAME (A:*******.DXF):"}, {45, "PLAN.DXF"}}));
    EXPECT_EQ(rowText(console, 8), expectedRow({}));
    EXPECT_EQ(rowText(console, 13), expectedRow({{5, "UPPER LEFT GRID POSITION X"}, {33, "( .75 ):"}}));
    EXPECT_EQ(rowText(console, 15), expectedRow({{5, "UPPER LEFT GRID POSITION Y"}, {33, "( 12.75 ):"}, {45, "4"}}));
    // Rows 6 and 8 read as blank, but columns 10 to 78 are in 14 and not in the 11 of the cleared
    // screen: the help is overwritten with blanks in the current colour, and columns 79 and 80 are
    // not touched.
    expectColours(console, {{5, 45, 52, 14}, {6, 10, 78, 14}, {6, 79, 80, 11}, {7, 45, 52, 14}, {8, 10, 78, 14},
                            {13, 33, 40, 14}, {15, 33, 42, 14}, {15, 45, 45, 14}});
    EXPECT_EQ(console.cursorRow(), 16);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST(EntryForm, BaseNameIsTakenAsTyped) {
    struct Case {
        const char* typed;
        const char* listing;
        const char* drawing;
    };
    // An extension that was typed is not recognised, so PLAN.PRN gets a second one, and an empty
    // name is not refused but leaves the bare extensions.
    for (const Case& c : {Case{"PLAN", "PLAN.PRN", "PLAN.DXF"}, Case{"PLAN.PRN", "PLAN.PRN.PRN", "PLAN.PRN.DXF"},
                          Case{"", ".PRN", ".DXF"}}) {
        ScriptedKeys keys({c.typed, "", ""});
        Console console([&] { return keys.next(); });
        ConversionSettings settings = makeStartupSettings();
        EntryForm(console).fill(settings, ScaleTable());
        EXPECT_EQ(settings.listingFileName, c.listing);
        EXPECT_EQ(settings.drawingFileName, c.drawing);
        // Compares everything up to column 80, so that characters left behind after the name would
        // show.
        EXPECT_EQ(rowText(console, 5).substr(44, 36), expectedRow({{1, c.listing}}).substr(0, 36));
        EXPECT_EQ(rowText(console, 7).substr(44, 36), expectedRow({{1, c.drawing}}).substr(0, 36));
    }
}

// A name that does not fit from column 45 to column 80 is shown with its
// beginning left out, ending at column 80; the echo of a long name, which ran
// on over the rows below, is gone and the label it crossed is whole again.
TEST(EntryForm, LongNamesEndAtColumn80AndLeaveTheRowsBelowAsTheyWere) {
    const std::string label5 = "FILE INPUT NAME (A:*******.PRN):";
    const std::string label7 = "DRAWING FILE NAME (A:*******.DXF):";
    struct Case {
        std::string typed;
        std::string shownListing;
    };
    const std::string path60 = "projects/2024/warehouse-bay3/drawings-for-the-site-team/PART";
    const std::string long255 = std::string(250, 'n') + "/PART";
    // There are 36 columns from 45 to 80. 32 characters and .PRN fill them exactly; 33 would need
    // 37, so the first four give way to three dots: 3 + 29 + 4 = 36. The echo of 255 characters
    // takes 36 columns of row 5, all 80 of rows 6 and 7 and 59 of row 8, and so crosses the label
    // of row 7.
    for (const Case& c : {Case{std::string(32, 'N'), std::string(32, 'N') + ".PRN"},
                          Case{std::string(33, 'N'), "..." + std::string(29, 'N') + ".PRN"},
                          Case{path60, "..." + path60.substr(path60.size() - 29) + ".PRN"},
                          Case{long255, "..." + long255.substr(long255.size() - 29) + ".PRN"}}) {
        ScriptedKeys keys({c.typed, "", ""});
        Console console([&] { return keys.next(); });
        ConversionSettings settings = makeStartupSettings();
        EntryForm(console).fill(settings, ScaleTable());
        // Both extensions have four characters, so the two names are shortened at the same place.
        const std::string shownDrawing = c.shownListing.substr(0, c.shownListing.size() - 4) + ".DXF";
        // Checks the table above before the screen: 32 typed give 36 shown, and anything longer
        // also stops at 36.
        ASSERT_EQ(c.shownListing.size(), std::min<std::size_t>(36, c.typed.size() + 4));
        EXPECT_EQ(rowText(console, 5), expectedRow({{5, label5}, {45, c.shownListing}})) << c.typed.size();
        EXPECT_EQ(rowText(console, 6), expectedRow({})) << c.typed.size();
        EXPECT_EQ(rowText(console, 7), expectedRow({{5, label7}, {45, shownDrawing}})) << c.typed.size();
        EXPECT_EQ(rowText(console, 8), expectedRow({})) << c.typed.size();
        EXPECT_EQ(rowText(console, 9), expectedRow({{5, "DRAWING SCALE (select number below):"}}));
        // Only the display is shortened. The settings keep the whole name, 259 characters in the
        // longest case.
        EXPECT_EQ(settings.listingFileName, c.typed + ".PRN");
        EXPECT_EQ(settings.drawingFileName, c.typed + ".DXF");
        // The label has to get its three runs of colour back, not only its characters.
        expectColours(console, {{7, 5, 23, 12}, {7, 24, 32, 14}, {7, 33, 38, 12}, {7, 45, 80, 14}});
    }
}

TEST(EntryForm, PositionAnswersOfValueZeroKeepTheDefaults) {
    struct Case {
        const char* typed;
        float x;
    };
    // The value decides, not whether something was typed: "left" counts as 0 and brings the
    // default just as an empty answer does. All these numbers are exact in binary, so they can be
    // compared with EXPECT_EQ.
    for (const Case& c : {Case{"", 0.75f}, Case{"0", 0.75f}, Case{"left", 0.75f}, Case{"-2", -2.0f},
                          Case{"3.5", 3.5f}}) {
        ScriptedKeys keys({"PLAN", c.typed, c.typed});
        Console console([&] { return keys.next(); });
        ConversionSettings settings = makeStartupSettings();
        EntryForm(console).fill(settings, ScaleTable());
        EXPECT_EQ(settings.upperLeftX, c.x) << '"' << c.typed << '"';
        // An x of .75 marks the cases where the default stood, and Y then has its own, 12.75.
        // Otherwise both fields took the same typed number.
        EXPECT_EQ(settings.upperLeftY, c.x == 0.75f ? 12.75f : c.x) << '"' << c.typed << '"';
        // What was typed stays on the screen even when the default is used in its place.
        EXPECT_EQ(rowText(console, 13).substr(44), expectedRow({{1, c.typed}}).substr(0, 36));
    }
}

TEST(EntryForm, PositionBeyondTheSingleRangeIsError6) {
    // A single reaches about 3.4E38, so 1E39 does not fit. X is left empty so that only Y can
    // fail, and the location in the error tells the two answers apart.
    ScriptedKeys keys({"PLAN", "", "1E39"});
    Console console([&] { return keys.next(); });
    ConversionSettings settings = makeStartupSettings();
    try {
        EntryForm(console).fill(settings, ScaleTable());
        FAIL() << "no error raised";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number, 6);
        EXPECT_EQ(error.location, Location::answerUpperLeftY);
    }
}

// The report and the question after a form answered PLAN, default, default.
class ReportTest : public testing::Test {
protected:
    // The lambda is called only when the form reads, after all members have been built. keys is
    // declared before console and is therefore destroyed after it.
    ReportTest() : console([this] { return keys.next(); }) {}

    void fillForm() {
        EntryForm(console).fill(settings, ScaleTable());
    }

    // The final n is for askForAnother; a test that does not ask leaves its two keys untaken.
    ScriptedKeys keys{{"PLAN", "", "", "n"}};
    Console console;
    ConversionSettings settings = makeStartupSettings();
};

TEST_F(ReportTest, ReportsTheLowerRightPositionAndAsks) {
    bool checked = false;
    keys.onWait = [&](int taken) {
        if (taken != 7) return;  // waiting for the question's answer
        checked = true;
        EXPECT_EQ(rowText(console, 17), expectedRow({{5, "LOWER RIGHT GRID POSITION X   4.5 "}}));
        EXPECT_EQ(rowText(console, 19), expectedRow({{5, "LOWER RIGHT GRID POSITION Y   6 "}}));
        EXPECT_EQ(rowText(console, 21), expectedRow({}));
        EXPECT_EQ(rowText(console, 22), expectedRow({{1, "DO YOU WANT ANOTHER <Y or N> ?? "}}));
        expectColours(console, {{17, 5, 38, 14}, {19, 5, 36, 14}, {22, 1, 32, 14}, {22, 33, 80, 11}});
        EXPECT_EQ(console.cursorRow(), 22);
        EXPECT_EQ(console.cursorColumn(), 33);
        // The form stays while the question is asked.
        EXPECT_EQ(rowText(console, 13).substr(4, 36), "UPPER LEFT GRID POSITION X  ( .75 ):");
    };
    fillForm();
    // A second EntryForm on the same console carries on below the answers of the first: the report
    // builds on the console and the result, not on the form object that did the filling.
    EntryForm form(console);
    form.showReport(reportOf(settings, LowerRightPosition{4.5f, 20}, 0));
    EXPECT_FALSE(form.askForAnother());
    EXPECT_TRUE(checked);
}

TEST(EntryFormReport, YIsTheBottomEdgeOfTheLastRowRoundedHalfUp) {
    struct Case {
        float upperLeftY;
        int rowsSpanned;
        const char* shown;
    };
    // rowPitch is about .32143125; 12.75 - 20 rows is 6.32, an empty grid leaves 12.75.
    for (const Case& c : {Case{12.75f, 20, " 6 "}, Case{12.75f, 0, " 13 "}, Case{12.75f, 1, " 12 "},
                          Case{12.75f, 100, "-19 "}, Case{1.25f, 5, " 0 "},
                          // Halves go up, also below zero: not to even, not away from zero.
                          Case{2.5f, 0, " 3 "}, Case{-2.5f, 0, "-2 "}, Case{0.5f, 0, " 1 "}}) {
        ConversionSettings reported = makeStartupSettings();
        applyScale(reported, ScaleTable(), "1", "y");
        // Set after applyScale and before reportOf, so that the value of the case is the one the
        // report is worked out from.
        reported.upperLeftY = c.upperLeftY;
        Console quiet([] { return Key{Key::Kind::enter, 0}; });
        quiet.locate(1, 1);
        EntryForm(quiet).showReport(reportOf(reported, LowerRightPosition{0.75f, c.rowsSpanned}, 0));
        EXPECT_EQ(rowText(quiet, 19), expectedRow({{5, std::string("LOWER RIGHT GRID POSITION Y  ") + c.shown}}))
            << c.upperLeftY << " with " << c.rowsSpanned << " rows";
    }
}

TEST_F(ReportTest, CountsTheCellsOutsideTheGridOnRow21) {
    fillForm();
    EntryForm form(console);
    form.showReport(reportOf(settings, LowerRightPosition{0.75f, 0}, 3));
    // This row appears because the count is 3; with a count of 0, as in the test before, it stays
    // blank. The cursor ends on row 22 either way, where the question begins.
    EXPECT_EQ(rowText(console, 21), expectedRow({{5, "CELLS BEYOND ROW 100 OR COLUMN BH   3 "}}));
    expectColours(console, {{21, 5, 42, 14}});
    EXPECT_EQ(console.cursorRow(), 22);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST(EntryFormQuestion, OnlyYOrCapitalYWholeAndExactAsksForAnother) {
    struct Case {
        const char* typed;
        bool another;
    };
    // The answer is read as one field of a line: leading blanks and enclosing quotes are dropped
    // and a comma ends it, so "y,more" is y and " ,y" is empty. A trailing blank belongs to the
    // field, which makes "y " a no.
    for (const Case& c : {Case{"y", true}, Case{"Y", true}, Case{"  y", true}, Case{"y,more", true},
                          Case{"\"y\"", true}, Case{"yes", false}, Case{"y ", false}, Case{"n", false},
                          Case{"", false}, Case{"N", false}, Case{" ,y", false}}) {
        ScriptedKeys keys({c.typed});
        Console console([&] { return keys.next(); });
        EXPECT_EQ(EntryForm(console).askForAnother(), c.another) << '"' << c.typed << '"';
    }
}

}  // namespace
