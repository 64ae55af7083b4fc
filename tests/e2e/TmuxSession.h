#pragma once
// The real program in a real terminal: a private tmux server with one 80x25
// pane, keys sent as a user types them, the screen read back with its colours.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A cell of the pane as tmux shows it. Colours are console numbers (1 blue,
// 4 red), mapped from the terminal's: foreground 0..15 (bright from SGR 90-97
// or bold with 30-37), background 0..7; defaultColour where none is set, 256
// for a colour outside the sixteen.
struct PaneCell {
    static constexpr int defaultColour = -1;
    char byte = ' ';
    int foreground = defaultColour;
    int background = defaultColour;
    bool blink = false;
};

// The pane's 25 rows, or with the rows scrolled off above them (scrollback).
struct PaneScreen {
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    std::vector<std::vector<PaneCell>> cells;
    int cursorRow = 0;     // 1-based, in the visible rows
    int cursorColumn = 0;  // 1-based

    int rowCount() const { return static_cast<int>(cells.size()); }
    const PaneCell& at(int row, int column) const { return cells[row - 1][column - 1]; }
    std::string row(int row) const;  // all 80 characters
    int findRow(const std::string& start) const;  // the first row that begins so; 0 for none
    std::string text() const;        // the rows, one a line, for failure messages
};

// Parses the output of capture-pane -p -e: rowCount rows, or every line when 0.
PaneScreen parseCapture(const std::string& capture, int rowCount = PaneScreen::rows);

// A folder of its own for one test, removed afterwards: the program's working
// directory, and beside it a folder for the harness's own files.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return work_; }
    const std::filesystem::path& harnessPath() const { return harness_; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    bool holds(const std::string& name) const;
    std::vector<std::string> names() const;  // the files of the working directory, sorted

private:
    std::filesystem::path root_;
    std::filesystem::path work_;
    std::filesystem::path harness_;
};

struct CommandResult {
    int status = -1;  // exit status, or 128 + signal
    std::string output;
};

// Runs argv with the folder as working directory; stdin from /dev/null unless given.
CommandResult runCommand(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                         const std::optional<std::string>& input = std::nullopt);

// The text as one word for the shell.
std::string shellQuoted(const std::string& text);

// The program as a shell command: behind the words of CELLS2DXF_E2E_WRAPPER when
// that is set (valgrind, for one). Read by the tests only, never by the program.
std::string programCommand();
// Whether the program runs behind such a wrapper, which is slower and makes
// system calls of its own.
bool programIsWrapped();

// The program's form answered over a pipe, one answer a line, with the folder
// as working directory; setup is shell words run first (umask 027, say).
CommandResult runPipedForm(const TestFolder& folder, const std::vector<std::string>& answers,
                           const std::string& setup = "");

// The processes of the program whose working folder is the test's, found by
// their command line (also behind a wrapper).
std::vector<int> programProcesses(const TestFolder& folder);
bool programEndsWithin(const TestFolder& folder, std::chrono::milliseconds timeout);

// The files a drawing is written into before it takes its name, in a folder.
std::vector<std::string> temporaryDrawings(const std::filesystem::path& folder);

// A listing that is a FIFO. The test holds it open for writing (and reading,
// so that opening it never waits): the program reads what is fed and waits
// for more until the feed is closed, which is the listing's end.
class ListingFeed {
public:
    explicit ListingFeed(const std::filesystem::path& fifo);
    ~ListingFeed() { close(); }
    ListingFeed(const ListingFeed&) = delete;
    ListingFeed& operator=(const ListingFeed&) = delete;

    // False when the program did not take all the bytes in time.
    bool feed(const std::string& bytes, std::chrono::milliseconds timeout = std::chrono::milliseconds(15000));
    // Whether the program has read everything fed so far.
    bool drained() const;
    void close();

private:
    int descriptor_ = -1;
};

class TmuxSession {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{15000};

    // Starts the program in the folder under a small shell that notes `stty -g`
    // before and after it and its exit status, then keeps the pane open.
    // Redirections are shell words after the program's (`<&-`, say).
    explicit TmuxSession(const TestFolder& folder, const std::string& redirections = "");
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    void type(const std::string& text);   // literal characters
    void press(const std::string& key);   // a tmux key name: Enter, C-c, Left, Escape ...
    void answer(const std::string& line) { type(line); press("Enter"); }
    // The base name, then the default X and Y, each once its field waits.
    void answerForm(const std::string& baseName);

    PaneScreen screen();
    // Every row the program left, also those that scrolled off when it ended.
    PaneScreen scrollback();
    // Polls the pane until the condition holds; a failure with the last screen otherwise.
    PaneScreen waitFor(const std::function<bool(const PaneScreen&)>& condition, const std::string& what,
                       std::chrono::milliseconds timeout = defaultTimeout);
    PaneScreen waitForCursor(int row, int column, const std::string& what);
    // Whether the pane has sounded the bell (BEL) since it was opened.
    bool bellSounded();

    // Waits for the program to end; its exit status (128 + signal when killed).
    int waitForExit(std::chrono::milliseconds timeout = defaultTimeout);
    std::string sttyBefore() const;
    std::string sttyAfter() const;

private:
    std::string tmux(const std::vector<std::string>& arguments) const;
    std::string harnessFile(const std::string& name) const;

    const TestFolder& folder_;
    std::string socketName_;
};
