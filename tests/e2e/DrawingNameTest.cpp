// Which file the form writes. The drawing is never the listing, whatever link
// leads there; a name is never cut, and one the file system cannot take is
// error 64 before any file is opened; another user's link is not followed; a
// new drawing gets the name the form shows, and a long name is shown by its end.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/EndToEndSupport.h"
#include "e2e/FormScreen.h"
#include "e2e/TmuxSession.h"

namespace {

namespace fs = std::filesystem;

// Compared byte for byte after a run, so a listing that was written to shows up.
const std::string listing = "A1: 'Item\r\nB1: [W12] ^Qty\r\n";
// ShownName expects a screen with figures fixed for this one cell; a change here may need one
// there.
const std::string oneCell = "A1: 'Item\r\n";
constexpr unsigned otherUser = 65534;  // nobody

struct SameFileCase {
    const char* name;
    std::function<void(const fs::path&)> leadToTheListing;  // makes a drawing's name that leads to L.PRN
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type; without it a failure would print the bytes of the struct.
void PrintTo(const SameFileCase& c, std::ostream* out) { *out << c.name; }

class DrawingIsTheListing : public testing::TestWithParam<SameFileCase> {};

TEST_P(DrawingIsTheListing, IsError75AndLeavesTheListingAsItWas) {
    TestFolder folder;
    folder.write("L.PRN", listing);
    GetParam().leadToTheListing(folder.path());
    // Taken after the link is made, so the comparison at the end covers the link as well: it must
    // still be there, and no new file beside it.
    const std::vector<std::string> before = folder.names();

    const CommandResult result = runPipedForm(folder, {"L", "", "", "n"});
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find(errorLine(75, Location::drawingIsInput)), std::string::npos) << result.output;
    EXPECT_EQ(folder.read("L.PRN"), listing);
    EXPECT_EQ(folder.names(), before);
}

// A hard link has no target to read: both names are the same file, so comparing resolved paths
// would not reveal it. The relative targets are resolved from the folder the link stands in, not
// from the folder the test runs in.
INSTANTIATE_TEST_SUITE_P(
    Links, DrawingIsTheListing,
    testing::Values(
        SameFileCase{"SymbolicLink", [](const fs::path& d) { fs::create_symlink("L.PRN", d / "L.DXF"); }},
        SameFileCase{"HardLink", [](const fs::path& d) { fs::create_hard_link(d / "L.PRN", d / "L.DXF"); }},
        SameFileCase{"LinkInOtherLetters", [](const fs::path& d) { fs::create_symlink("L.PRN", d / "l.dxf"); }},
        SameFileCase{"LinkToALink",
                     [](const fs::path& d) {
                         fs::create_symlink("L.PRN", d / "between");
                         fs::create_symlink("between", d / "L.DXF");
                     }},
        SameFileCase{"LinkByFullPath", [](const fs::path& d) { fs::create_symlink(d / "L.PRN", d / "L.DXF"); }},
        SameFileCase{"LinkThroughTheFolderAbove",
                     [](const fs::path& d) { fs::create_symlink("../" / d.filename() / "L.PRN", d / "L.DXF"); }}),
    [](const auto& info) { return std::string(info.param.name); });

class LongBaseName : public testing::TestWithParam<int> {};

// A name cut to 255 bytes after .PRN and .DXF are added would name one file
// twice (for 254 and 255 letters), or other files than those typed: that file
// is there, holding a listing, and stays as it was.
TEST_P(LongBaseName, OfMoreThan251LettersIsError64BeforeAnyFileIsOpened) {
    // The parameter is the number of letters in the base name, before the four characters of an
    // extension.
    const std::string base(static_cast<std::size_t>(GetParam()), 'N');
    // 252 letters and .PRN make 256 characters, cut to end in .PR; 254 letters keep just the dot;
    // 255 letters lose the whole extension.
    const std::string cut = (base + ".PRN").substr(0, 255);
    TestFolder folder;
    folder.write(cut, listing);

    const CommandResult result = runPipedForm(folder, {base, "", "", "n"});
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find(errorLine(64, Location::readingFileName)), std::string::npos) << result.output;
    // The cut name alone may be there: a drawing or temporary file under another name would make
    // the list longer.
    EXPECT_EQ(folder.names(), std::vector<std::string>{cut});
    EXPECT_EQ(folder.read(cut), listing);
}

// 252 is the shortest length that fails, as 251 + 4 = 255 still fits; LongestBaseName holds the
// other side of that limit.
INSTANTIATE_TEST_SUITE_P(Letters, LongBaseName, testing::Values(252, 254, 255),
                         [](const auto& info) { return "Of" + std::to_string(info.param); });

TEST(LongestBaseName, Of251LettersConvertsIntoANameOf255) {
    const std::string base(251, 'N');
    TestFolder folder;
    folder.write(base + ".PRN", listing);
    const CommandResult result = runPipedForm(folder, {base, "", "", "n"});
    EXPECT_EQ(result.status, 0) << result.output;
    // The expected names stand in sorted order, .DXF before .PRN.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{base + ".DXF", base + ".PRN"}));
    EXPECT_TRUE(isWholeDrawing(folder.read(base + ".DXF")));
}

// The link is made in the folder "shared" and its target is relative to that, so "../victim" is
// the file beside "shared". With foreign set, the link is given to otherUser; otherwise it stays
// with root, who runs the test.
struct LinkCase {
    const char* name;
    const char* linkName;
    const char* target;
    bool foreign;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class LinkAtTheDrawing : public testing::TestWithParam<LinkCase> {};

// In a folder anyone may write to (mode 1777), a link at the drawing's name,
// run as root: root's own is followed, another user's is refused.
TEST_P(LinkAtTheDrawing, IsFollowedOnlyWhenItIsTheUsersOwnOrRoots) {
    const LinkCase& c = GetParam();
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs root; skipped";
    TestFolder folder;
    const fs::path shared = folder.path() / "shared";
    fs::create_directory(shared);
    // Set after the folder is made, because the mode given to a new folder is narrowed by the
    // umask, while this call sets the bits exactly, the sticky bit among them.
    fs::permissions(shared, fs::perms(01777));
    folder.write("shared/PLAN.PRN", listing);
    folder.write("victim", "root's own file\n");
    const fs::path link = shared / c.linkName;
    fs::create_symlink(c.target, link);
    if (c.foreign) {
        // lchown changes the link itself. chown would follow it, giving away the victim instead,
        // and would fail on the dangling link. An ASSERT, since the case proves nothing if the
        // link still belongs to root.
        ASSERT_EQ(::lchown(link.c_str(), otherUser, otherUser), 0);
    }
    const std::vector<std::string> before = namesIn(shared);

    const CommandResult result = runPipedForm(folder, {"shared/PLAN", "", "", "n"});
    // Checked before read_symlink, which throws if the name is no link. It also shows that the
    // drawing did not take the link's place, even where the link is followed.
    ASSERT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), c.target);
    EXPECT_EQ(namesIn(shared), before);
    // For the dangling link this is the check that matters: "planted" must not have been created
    // through it.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"shared", "victim"}));
    if (c.foreign) {
        EXPECT_EQ(result.status, 1) << result.output;
        EXPECT_NE(result.output.find(errorLine(75, Location::foreignLink)), std::string::npos) << result.output;
        EXPECT_EQ(folder.read("victim"), "root's own file\n");
    } else {
        EXPECT_EQ(result.status, 0) << result.output;
        // The drawing has gone through the link, so the victim's former text is replaced by a
        // whole drawing.
        EXPECT_TRUE(isWholeDrawing(folder.read("victim")));
    }
}

INSTANTIATE_TEST_SUITE_P(Owners, LinkAtTheDrawing,
                         testing::Values(LinkCase{"AnotherUsersLink", "PLAN.DXF", "../victim", true},
                                         LinkCase{"AnotherUsersLinkInOtherLetters", "plan.dxf", "../victim", true},
                                         LinkCase{"AnotherUsersDanglingLink", "PLAN.DXF", "../planted", true},
                                         LinkCase{"RootsOwnLink", "PLAN.DXF", "../victim", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The typed name carries the folder but no extension. The two shown names are what the form
// displays, perhaps shortened, while the names on disk are relative to folderMade.
struct ShownNameCase {
    const char* name;
    std::string folderMade;     // "" for none
    std::string listingOnDisk;  // in the folder
    std::string drawingThere;   // an older drawing, "" for none
    std::string typed;
    std::string listingShown;
    std::string drawingShown;
    std::string drawingOnDisk;
};

void PrintTo(const ShownNameCase& c, std::ostream* out) { *out << c.name; }

class ShownName : public testing::TestWithParam<ShownNameCase> {};

TEST_P(ShownName, IsTheNameOfTheFileAndEndsAtColumn80) {
    const ShownNameCase& c = GetParam();
    TestFolder folder;
    // Stays empty without a folder; a lone "/" would otherwise come before the file name.
    const std::string prefix = c.folderMade.empty() ? "" : c.folderMade + "/";
    if (!c.folderMade.empty()) fs::create_directories(folder.path() / c.folderMade);
    folder.write(prefix + c.listingOnDisk, oneCell);
    if (!c.drawingThere.empty()) folder.write(prefix + c.drawingThere, "an older drawing");

    TmuxSession session(folder);
    session.answerForm(c.typed);
    // The question is 32 characters long, so the cursor rests in column 33 once it is written in
    // full. Waiting for both text and cursor keeps the comparison below from reading a half-drawn
    // screen.
    const PaneScreen atQuestion = session.waitFor(
        [](const PaneScreen& s) {
            return s.row(22).rfind("DO YOU WANT ANOTHER <Y or N> ?? ", 0) == 0 && s.cursorRow == 22 &&
                   s.cursorColumn == 33;
        },
        "the question");
    const std::vector<std::string> expected =
        screenAtQuestion(c.listingShown, c.drawingShown, runningX(0.75f, {9}), " 12 ");
    // Screen rows count from 1, the expected vector from 0.
    for (int row = 1; row <= PaneScreen::rows; ++row)
        EXPECT_EQ(atQuestion.row(row), expected[row - 1]) << "row " << row;
    // The program is still waiting at the question, so this answer has to come before the wait for
    // its end.
    session.answer("n");
    EXPECT_EQ(session.waitForExit(), 0);

    // Sorted because namesIn sorts. The older drawing has no entry of its own: where there is one,
    // it bears the name in drawingOnDisk, so a second drawing in other letters, plan.DXF beside
    // PLAN.DXF, fails the comparison.
    std::vector<std::string> onDisk = {c.listingOnDisk, c.drawingOnDisk};
    std::sort(onDisk.begin(), onDisk.end());
    EXPECT_EQ(namesIn(folder.path() / c.folderMade), onDisk);
    EXPECT_TRUE(isWholeDrawing(folder.read(prefix + c.drawingOnDisk)));
}

const std::string sixtyLetterFolder = "projects/2024/warehouse-bay3/aisle-07/shelf-12/drawings-2024";

// Five folders deep, 229 letters: the name as typed runs on over rows 6, 7 and 8.
std::string deepFolder() {
    // Each part has 45 characters, so five and four slashes make 229. With "/PARTS" 235 are typed
    // from column 45 of row 5: 36 fill that row, then 80, 80 and 39 follow.
    std::string folder;
    for (int shelf = 1; shelf <= 5; ++shelf)
        folder += (shelf > 1 ? "/" : "") + std::string("warehouse-2024-bay-3-aisle-7-shelf-") + std::to_string(shelf) +
                  "-drawings";
    return folder;
}

// A name longer than 36 characters is shown as "..." and its last 33. One letter too many
// therefore hides four: of 37 characters "stoc" goes and "k-2024" is the first part still seen. In
// the first two cases the form shows the letters as typed, while the listing, and an older
// drawing, keep their capitals on disk.
INSTANTIATE_TEST_SUITE_P(
    Names, ShownName,
    testing::Values(
        ShownNameCase{"NewDrawingInSmallLetters", "", "PLAN.PRN", "", "plan", "plan.PRN", "plan.DXF", "plan.DXF"},
        ShownNameCase{"OlderDrawingInCapitals", "", "PLAN.PRN", "PLAN.DXF", "plan", "plan.PRN", "plan.DXF",
                      "PLAN.DXF"},
        // 36 characters from column 45: the row is full.
        ShownNameCase{"FillsTheRow", "", "stock-2024-warehouse-bay3-aisle7.PRN", "",
                      "stock-2024-warehouse-bay3-aisle7", "stock-2024-warehouse-bay3-aisle7.PRN",
                      "stock-2024-warehouse-bay3-aisle7.DXF", "stock-2024-warehouse-bay3-aisle7.DXF"},
        ShownNameCase{"OneLetterTooLong", "", "stock-2024-warehouse-bay3-aisle07.PRN", "",
                      "stock-2024-warehouse-bay3-aisle07", "...k-2024-warehouse-bay3-aisle07.PRN",
                      "...k-2024-warehouse-bay3-aisle07.DXF", "stock-2024-warehouse-bay3-aisle07.DXF"},
        ShownNameCase{"InAFolderOf60Letters", sixtyLetterFolder, "PARTS.PRN", "", sixtyLetterFolder + "/PARTS",
                      ".../shelf-12/drawings-2024/PARTS.PRN", ".../shelf-12/drawings-2024/PARTS.DXF", "PARTS.DXF"},
        ShownNameCase{"InAFolderOf229Letters", deepFolder(), "PARTS.PRN", "", deepFolder() + "/PARTS",
                      "...isle-7-shelf-5-drawings/PARTS.PRN", "...isle-7-shelf-5-drawings/PARTS.DXF", "PARTS.DXF"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
