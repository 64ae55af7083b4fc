// The installed program and its manual page, as a user finds them after
// `cmake --install` into a prefix of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/TmuxSession.h"

namespace {

namespace fs = std::filesystem;

// A zero status means the shell resolved the name. The name is joined to the command unquoted, so
// it must be one plain word.
bool onPath(const std::string& program) {
    return runCommand({"sh", "-c", "command -v " + program}, fs::current_path()).status == 0;
}

TEST(Install, PutsTheProgramAndAManualPageThatManShows) {
    if (!onPath("cmake") || !onPath("man")) GTEST_SKIP() << "cmake or man is not installed; skipped";
    TestFolder folder;
    const fs::path prefix = folder.path() / "prefix";
    // The --prefix given here overrides the one the build was configured with, so the files land
    // inside the test folder.
    const CommandResult install =
        runCommand({"cmake", "--install", CELLS2DXF_BINARY_DIR, "--prefix", prefix.string()}, folder.path());
    ASSERT_EQ(install.status, 0) << install.output;

    const fs::path program = prefix / "bin" / "cells2dxf";
    const fs::path page = prefix / "share" / "man" / "man1" / "cells2dxf.1";
    ASSERT_TRUE(fs::exists(program));
    ASSERT_TRUE(fs::exists(page));

    const CommandResult version = runCommand({program.string(), "--version"}, folder.path());
    EXPECT_EQ(version.status, 0);
    ASSERT_TRUE(version.output.starts_with("cells2dxf ")) << version.output;
    // Only the first line, without its line end, is kept. It is looked up in the page below, so
    // program and page must state the same version.
    const std::string versionWords = version.output.substr(0, version.output.find('\n'));

    // The page as man shows it, with no complaint from the formatter.
    const std::string warnings = (folder.harnessPath() / "warnings").string();
    // The fixed width keeps line breaks the same whatever the terminal, cat stands in for a pager
    // that would wait for keys, and -l reads this very file instead of searching the manual path.
    // Errors go to their own file so that they don't mix with the page text.
    const CommandResult shown = runCommand(
        {"sh", "-c", "MANWIDTH=80 man --warnings -P cat -l " + shellQuoted(page.string()) + " 2>" + shellQuoted(warnings)},
        folder.path());
    EXPECT_EQ(shown.status, 0);
    const std::string text = shown.output;
    for (const std::string& expected : std::vector<std::string>{
             "cells2dxf - turn a spreadsheet table into a DXF drawing", "SYNOPSIS", "--standalone", "--output=FILE",
          "--svg=FILE", "--format=FORMAT", "EXIT STATUS", versionWords})
        EXPECT_NE(text.find(expected), std::string::npos) << "the page lacks " << expected << ":\n" << text;
    // The shell creates this file even when man has nothing to say, so silence reads as an empty
    // string.
    std::ifstream complaints(warnings);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(complaints), std::istreambuf_iterator<char>()), "");
}

}  // namespace
