#pragma once
// The real program in a real terminal: a private tmux server with one 80x25
// pane, keys sent as a user types them, the screen read back with its colours.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A cell of the pane as tmux shows it. Colours are console numbers: foreground
// 0..15 (bright from SGR 90-97 or bold with 30-37), background 0..7;
// defaultColour where no colour is set.
struct PaneCell {
    static constexpr int defaultColour = -1;
    char byte = ' ';
    int foreground = defaultColour;
    int background = defaultColour;
    bool blink = false;
};

struct PaneScreen {
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    std::vector<std::vector<PaneCell>> cells = std::vector<std::vector<PaneCell>>(rows, std::vector<PaneCell>(columns));
    int cursorRow = 0;     // 1-based
    int cursorColumn = 0;  // 1-based

    const PaneCell& at(int row, int column) const { return cells[row - 1][column - 1]; }
    std::string row(int row) const;  // all 80 characters
    std::string text() const;        // the rows, one a line, for failure messages
};

// Parses the output of capture-pane -p -e.
PaneScreen parseCapture(const std::string& capture);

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

class TmuxSession {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{15000};

    // Starts the program in the folder under a small shell that notes `stty -g`
    // before and after it and its exit status, then keeps the pane open.
    explicit TmuxSession(const TestFolder& folder);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    void type(const std::string& text);   // literal characters
    void press(const std::string& key);   // a tmux key name: Enter, C-c, Left, Escape ...
    void answer(const std::string& line) { type(line); press("Enter"); }

    PaneScreen screen();
    // Polls the pane until the condition holds; a failure with the last screen otherwise.
    PaneScreen waitFor(const std::function<bool(const PaneScreen&)>& condition, const std::string& what,
                       std::chrono::milliseconds timeout = defaultTimeout);
    PaneScreen waitForCursor(int row, int column, const std::string& what);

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
