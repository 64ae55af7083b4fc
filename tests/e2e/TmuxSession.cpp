/*
 * Runs the program under test in two ways and gathers what it leaves behind. Piped runs go through
 * a shell and a forked child, and come back as one exit status and one output text. Terminal runs
 * go through a private tmux server, whose captured pane is parsed into cells with console colours,
 * while keys are sent with further tmux commands. Both kinds work inside a temporary folder split
 * in two, so that the helpers' own files never mix with the program's. Nothing signals that a
 * screen or process has changed, so the waiting functions poll until a deadline.
 */
#include "e2e/TmuxSession.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

// The pause between two looks at a screen, a status file or the process list. It bounds how late a
// change is noticed, not how long a wait may last.
constexpr std::chrono::milliseconds pollInterval{20};

// SGR numbers colours red, green, blue as bits 0, 1, 2; the console as blue, green, red.
int consoleColour(int sgrColour) {
    // Swapping bits 0 and 2 is its own inverse: red 1 becomes 4, yellow 3 (red and green) becomes
    // 6, and green 2 stays 2.
    constexpr int swapped[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    // The second term carries the bright bit over unchanged: bright red 9 gives swapped[1] + 8 =
    // 12.
    return swapped[sgrColour % 8] + sgrColour / 8 * 8;
}

// The SGR state while a captured line is read.
struct Rendition {
    int foreground = PaneCell::defaultColour;
    bool bold = false;
    int background = PaneCell::defaultColour;
    bool blink = false;

    // Bold shows the eight dark colours as their bright ones, so red 4 becomes 12. This is worked
    // out on reading rather than stored, so that code 22 brings the dark colour back and the order
    // of bold and colour does not matter.
    int shownForeground() const {
        return bold && foreground >= 0 && foreground < 8 ? foreground + 8 : foreground;
    }

    // Takes the codes from left to right, each changing the state the earlier ones left, so 0;1;31
    // resets first and then sets bold red. Codes not listed here, such as underline, change
    // nothing.
    void apply(const std::vector<int>& codes) {
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const int code = codes[i];
            if (code == 0) {
                *this = Rendition{};
            } else if (code == 1) {
                bold = true;
            } else if (code == 22) {
                bold = false;
            } else if (code == 5 || code == 6) {
                blink = true;
            } else if (code == 25) {
                blink = false;
            } else if (code >= 30 && code <= 37) {
                foreground = consoleColour(code - 30);
            } else if (code >= 90 && code <= 97) {
                foreground = consoleColour(code - 90 + 8);
            } else if (code == 39) {
                foreground = PaneCell::defaultColour;
            } else if (code >= 40 && code <= 47) {
                background = consoleColour(code - 40);
            } else if (code >= 100 && code <= 107) {
                background = consoleColour(code - 100 + 8);
            } else if (code == 49) {
                background = PaneCell::defaultColour;
            } else if ((code == 38 || code == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
                (code == 38 ? foreground : background) = codes[i + 2] < 16 ? consoleColour(codes[i + 2]) : 256;
                // Steps over the 5 and the colour index, which would otherwise be read as codes of
                // their own: in 38;5;1 they would switch on blink and bold.
                i += 2;
            } else if ((code == 38 || code == 48) && i + 4 < codes.size() && codes[i + 1] == 2) {
                (code == 38 ? foreground : background) = 256;  // a true colour: none of the sixteen
                // Steps over the 2 and the three colour parts, for the same reason.
                i += 4;
            }
        }
    }
};

// Splits the parameters of one SGR sequence into numbers, whether they are parted by semicolons or
// colons: 38:5:9;1 gives 38, 5, 9, 1.
std::vector<int> sgrCodes(const std::string& parameters) {
    std::vector<int> codes;
    std::string piece;
    std::istringstream stream(parameters);
    while (std::getline(stream, piece, ';')) {
        // With its colons turned into semicolons the piece can go through this function again.
        // That call finds no colon left, so the recursion is one level deep.
        std::replace(piece.begin(), piece.end(), ':', ';');
        if (piece.find(';') != std::string::npos) {
            for (const int code : sgrCodes(piece)) codes.push_back(code);
        } else {
            // An omitted number counts as 0, so ;31 is a reset followed by red.
            codes.push_back(piece.empty() ? 0 : std::atoi(piece.c_str()));
        }
    }
    // A bare ESC[m has no parameters and getline yields no piece, yet it means a reset.
    if (codes.empty()) codes.push_back(0);
    return codes;
}

// Reads until end of file, which a pipe reports only when every copy of its write end is closed. A
// caller must therefore close its own copy first, or this never returns. An error other than an
// interruption ends the reading with the bytes gathered so far.
std::string readAll(int descriptor) {
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count > 0) {
            bytes.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            return bytes;
        }
    }
}

// A write to a pipe may take only part of the bytes, so each round goes on from where the last one
// stopped. Other errors end it without a report.
void writeAll(int descriptor, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return;
        written += static_cast<std::size_t>(count);
    }
}

}  // namespace

// Inside single quotes the shell treats no character specially, but a single quote ends them. Each
// one is therefore written as close, escaped quote, reopen: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The wrapper is left unquoted so that the shell splits it into a command and its options, while
// the program's path stays one word.
std::string programCommand() {
    const char* wrapper = std::getenv("CELLS2DXF_E2E_WRAPPER");
    const std::string program = shellQuoted(CELLS2DXF_PROGRAM);
    return wrapper != nullptr && *wrapper != '\0' ? std::string(wrapper) + " " + program : program;
}

bool programIsWrapped() {
    const char* wrapper = std::getenv("CELLS2DXF_E2E_WRAPPER");
    return wrapper != nullptr && *wrapper != '\0';
}

// The setup runs in the same shell as the program, so a umask or ulimit set there holds for it.
// The program comes last, which makes its status the shell's. An empty answer is sent as a bare
// line end.
CommandResult runPipedForm(const TestFolder& folder, const std::vector<std::string>& answers,
                           const std::string& setup) {
    std::string input;
    for (const std::string& answer : answers) input += answer + "\n";
    const std::string command = (setup.empty() ? "" : setup + "; ") + programCommand();
    return runCommand({"sh", "-c", command}, folder.path(), input);
}

// A process counts when it works in this folder and one of its arguments resolves to the program.
// Looking at all arguments finds it behind a wrapper too, and the folder keeps out the runs of
// other tests.
std::vector<int> programProcesses(const TestFolder& folder) {
    namespace fs = std::filesystem;
    std::vector<int> found;
    const fs::path program = fs::weakly_canonical(CELLS2DXF_PROGRAM);
    // The cwd links in /proc hold resolved paths, so the folder must be resolved as well, or a
    // symbolic link in the temporary path would hide every match.
    const fs::path work = fs::canonical(folder.path());
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code error;
        // A process may end between the listing and this read, or its link may not be readable;
        // either way it is passed over.
        if (fs::read_symlink(entry.path() / "cwd", error) != work || error) continue;
        std::ifstream cmdline(entry.path() / "cmdline", std::ios::binary);
        std::string argument;
        // The arguments in cmdline are separated by NUL bytes, so spaces within one do not split
        // it.
        while (std::getline(cmdline, argument, '\0')) {
            if (!argument.empty() && fs::weakly_canonical(argument, error) == program) {
                found.push_back(std::stoi(name));
                break;
            }
        }
    }
    return found;
}

bool programEndsWithin(const TestFolder& folder, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!programProcesses(folder).empty()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(pollInterval);
    }
    return true;
}

// Calling rfind from position 0 tests for a prefix. A folder that cannot be listed gives an empty
// result instead of an exception.
std::vector<std::string> temporaryDrawings(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename();
        if (name.rfind(".cells2dxf-", 0) == 0) names.push_back(name);
    }
    return names;
}

// Opening for reading and writing lets the open succeed before any reader is there. It also keeps
// a writer on the FIFO, so the program waits for more bytes between two feeds instead of seeing
// the end of the listing.
ListingFeed::ListingFeed(const std::filesystem::path& fifo) {
    if (::mkfifo(fifo.c_str(), 0644) != 0) throw std::runtime_error("mkfifo: " + std::string(std::strerror(errno)));
    // Close-on-exec: a tmux server started later must not hold the FIFO open.
    descriptor_ = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (descriptor_ < 0) throw std::runtime_error("cannot open the FIFO: " + std::string(std::strerror(errno)));
}

// A full FIFO gives EAGAIN; the loop then waits for room in steps of 20 ms until the deadline.
// When it returns false, a first part of the bytes may already have been written.
bool ListingFeed::feed(const std::string& bytes, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor_, bytes.data() + written, bytes.size() - written);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
        } else if (count < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd room{descriptor_, POLLOUT, 0};
            ::poll(&room, 1, 20);
        } else {
            return false;
        }
    }
    return true;
}

// True once the reader has taken every byte from the FIFO, which does not mean that it has
// finished working on them.
bool ListingFeed::drained() const {
    int unread = 0;
    return ::ioctl(descriptor_, FIONREAD, &unread) == 0 && unread == 0;
}

// Closing the descriptor is what lets the reader reach the end of the listing. The -1 makes a
// second call do nothing.
void ListingFeed::close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
}

// Rows count from 1, as cursorRow does, and the caller must pass one that exists.
std::string PaneScreen::row(int row) const {
    std::string text;
    for (const PaneCell& cell : cells[row - 1]) text += cell.byte;
    return text;
}

// Since rows start at 1, 0 is free to mean that no row begins this way.
int PaneScreen::findRow(const std::string& start) const {
    for (int r = 1; r <= rowCount(); ++r)
        if (row(r).rfind(start, 0) == 0) return r;
    return 0;
}

std::string PaneScreen::text() const {
    std::string text;
    for (int r = 1; r <= rowCount(); ++r) {
        std::string line = row(r);
        // For a row of spaces find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
        // line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        text += (r < 10 ? " " : "") + std::to_string(r) + "|" + line + "\n";
    }
    return text + "cursor at row " + std::to_string(cursorRow) + ", column " + std::to_string(cursorColumn) + "\n";
}

// Reads at most rowCount lines, or all of them when it is 0. The rendition is kept across lines,
// so a colour set on one row holds on the next until a code changes it. For ESC[1;31mA the
// parameters 1;31 give bold and colour 4, and the cell gets A with foreground 12.
PaneScreen parseCapture(const std::string& capture, int rowCount) {
    PaneScreen screen;
    std::istringstream lines(capture);
    std::string line;
    Rendition rendition;
    for (int row = 0; (rowCount == 0 || row < rowCount) && std::getline(lines, line); ++row) {
        // The row starts at full width with default cells, so a short line still has every column.
        screen.cells.emplace_back(PaneScreen::columns);
        int column = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const unsigned char byte = static_cast<unsigned char>(line[i]);
            if (byte == 0x1b && i + 1 < line.size() && line[i + 1] == '[') {
                std::size_t end = i + 2;
                while (end < line.size() && !(line[end] >= 0x40 && line[end] <= 0x7e)) ++end;
                if (end < line.size() && line[end] == 'm') rendition.apply(sgrCodes(line.substr(i + 2, end - i - 2)));
                // Sequences other than SGR are skipped whole. The loop's own step then moves past
                // the final byte.
                i = end;
                continue;
            }
            char shown = static_cast<char>(byte);
            if (byte >= 0x80) {  // one UTF-8 character: one cell
                while (i + 1 < line.size() && (static_cast<unsigned char>(line[i + 1]) & 0xc0) == 0x80) ++i;
                shown = '?';
            }
            if (column < PaneScreen::columns) {
                PaneCell& cell = screen.cells[row][column];
                cell.byte = shown;
                cell.foreground = rendition.shownForeground();
                cell.background = rendition.background;
                cell.blink = rendition.blink;
            }
            ++column;
        }
    }
    // Pads a short capture up to rowCount. Taking the larger number keeps every row when rowCount
    // is 0.
    screen.cells.resize(std::max(screen.rowCount(), rowCount), std::vector<PaneCell>(PaneScreen::columns));
    return screen;
}

// The program works in one subfolder and the helpers' scripts and status files go to the other, so
// names() lists no file of the helpers. mkdtemp fills in the pattern in place, which is why root_
// is set after it.
TestFolder::TestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cells2dxf-e2e-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a test folder");
    root_ = pattern;
    work_ = root_ / "work";
    harness_ = root_ / "harness";
    std::filesystem::create_directory(work_);
    std::filesystem::create_directory(harness_);
}

TestFolder::~TestFolder() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void TestFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(work_ / name, std::ios::binary) << bytes;
}

// Binary mode keeps CR LF as it is, for comparisons byte for byte. A file that cannot be opened
// reads as an empty string.
std::string TestFolder::read(const std::string& name) const {
    std::ifstream file(work_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool TestFolder::holds(const std::string& name) const { return std::filesystem::exists(work_ / name); }

std::vector<std::string> TestFolder::names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(work_)) names.push_back(entry.path().filename());
    // The directory gives its entries in no fixed order; sorting lets tests compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

// Runs argv without a shell, looking the program up in PATH, and collects standard output and
// error through one pipe, in the order written. Without an input the child reads /dev/null; an
// empty input is a pipe that ends at once.
CommandResult runCommand(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                         const std::optional<std::string>& input) {
    int inputPipe[2] = {-1, -1};
    int outputPipe[2];
    if ((input && ::pipe(inputPipe) != 0) || ::pipe(outputPipe) != 0) throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
        const int in = input ? inputPipe[0] : ::open("/dev/null", O_RDONLY);
        ::dup2(in, STDIN_FILENO);
        ::dup2(outputPipe[1], STDOUT_FILENO);
        ::dup2(outputPipe[1], STDERR_FILENO);
        // The child must drop its copy of the input's write end, or it would keep its own standard
        // input from ever ending.
        if (input) {
            ::close(inputPipe[0]);
            ::close(inputPipe[1]);
        }
        ::close(outputPipe[0]);
        ::close(outputPipe[1]);
        // Status 126 and 127 follow the shell's custom. _exit leaves the stream buffers copied
        // from the parent unflushed, so nothing is printed twice.
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        std::vector<char*> arguments;
        for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        ::execvp(arguments[0], arguments.data());
        ::_exit(127);
    }
    ::close(outputPipe[1]);
    if (input) {
        ::close(inputPipe[0]);
        writeAll(inputPipe[1], *input);
        ::close(inputPipe[1]);
    }
    CommandResult result;
    // Reading comes before waitpid because a child blocked on a full pipe would never end.
    result.output = readAll(outputPipe[0]);
    ::close(outputPipe[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A death by signal is reported the shell's way: signal 9 gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// Starts a tmux server on a socket of its own and runs a script in an 80 by 25 pane. The script
// writes the exit status to a side file and renames it, so whoever sees the status file finds it
// complete. The final sleep keeps the pane open, so that the last screen can still be captured.
TmuxSession::TmuxSession(const TestFolder& folder, const std::string& redirections) : folder_(folder) {
    // The process id tells test processes apart, the counter the sessions within one.
    static std::atomic<int> sessions{0};
    socketName_ = "cells2dxf-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(sessions++);
    ::unsetenv("TMUX");  // a test run from inside tmux still gets a server of its own

    const std::filesystem::path harness = folder.harnessPath();
    // The status line would take one of the 25 rows from the program.
    std::ofstream(harness / "tmux.conf") << "set -g status off\n";
    // Ctrl-C reaches the program and this shell alike; the shell notes it and goes on.
    // A signal that dumps core (SIGXCPU, SIGQUIT) leaves no core file in the folder.
    std::ofstream(harness / "run.sh") << "trap : INT\n"
                                      << "ulimit -c 0\n"
                                      << "stty -g > " << shellQuoted(harness / "stty-before") << "\n"
                                      << programCommand() << (redirections.empty() ? "" : " " + redirections)
                                      << "\n"
                                      << "status=$?\n"
                                      << "stty -g > " << shellQuoted(harness / "stty-after") << "\n"
                                      << "echo $status > " << shellQuoted(harness / "status.part") << "\n"
                                      << "mv " << shellQuoted(harness / "status.part") << " "
                                      << shellQuoted(harness / "status") << "\n"
                                      << "exec sleep 3600\n";
    tmux({"-f", (harness / "tmux.conf").string(), "new-session", "-d", "-s", "e2e", "-x", "80", "-y", "25", "-c",
          folder.path().string(), "bash " + shellQuoted(harness / "run.sh")});
}

// Calls runCommand directly, so a server that is already gone does not fail the test.
TmuxSession::~TmuxSession() {
    runCommand({"tmux", "-L", socketName_, "kill-server"}, folder_.path());
}

// A failing command marks the test as failed but does not stop it; the output is returned all the
// same.
std::string TmuxSession::tmux(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv = {"tmux", "-L", socketName_};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const CommandResult result = runCommand(argv, folder_.path());
    if (result.status != 0) ADD_FAILURE() << "tmux " << arguments.front() << " failed: " << result.output;
    return result.output;
}

std::string TmuxSession::harnessFile(const std::string& name) const {
    std::ifstream file(folder_.harnessPath() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string TmuxSession::sttyBefore() const { return harnessFile("stty-before"); }
std::string TmuxSession::sttyAfter() const { return harnessFile("stty-after"); }

void TmuxSession::type(const std::string& text) {
    // With -l the text is sent as letters, so the word Enter is typed and not pressed, and --
    // allows text that begins with a dash.
    if (!text.empty()) tmux({"send-keys", "-t", "e2e", "-l", "--", text});
}

// Without -l tmux looks the argument up as a key name, such as Enter or C-c.
void TmuxSession::press(const std::string& key) { tmux({"send-keys", "-t", "e2e", key}); }

// Waits for the cursor to reach each field before answering it, so no key is sent ahead of its
// field. X and Y get empty answers.
void TmuxSession::answerForm(const std::string& baseName) {
    waitForCursor(5, 45, "the base name field");
    answer(baseName);
    waitForCursor(13, 45, "the X field");
    answer("");
    waitForCursor(15, 45, "the Y field");
    answer("");
}

PaneScreen TmuxSession::screen() {
    PaneScreen screen = parseCapture(tmux({"capture-pane", "-p", "-e", "-N", "-t", "e2e"}));
    std::istringstream cursor(tmux({"display-message", "-p", "-t", "e2e", "#{cursor_y} #{cursor_x}"}));
    cursor >> screen.cursorRow >> screen.cursorColumn;
    // tmux counts the cursor from 0 and PaneScreen from 1: a reported 4 44 becomes row 5, column
    // 45, the base name field.
    ++screen.cursorRow;
    ++screen.cursorColumn;
    return screen;
}

// The lone dashes ask for everything from the start of the history to the end of the visible pane,
// hence no row limit. The cursor is not read here.
PaneScreen TmuxSession::scrollback() {
    return parseCapture(tmux({"capture-pane", "-p", "-e", "-N", "-S", "-", "-E", "-", "-t", "e2e"}), 0);
}

// The condition is tested before the deadline, so it gets at least one look however short the
// timeout. On a timeout the test is marked as failed and the last screen is returned, so the
// caller goes on.
PaneScreen TmuxSession::waitFor(const std::function<bool(const PaneScreen&)>& condition, const std::string& what,
                                std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        PaneScreen now = screen();
        if (condition(now)) return now;
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "timed out waiting for " << what << "; the screen:\n" << now.text();
            return now;
        }
        std::this_thread::sleep_for(pollInterval);
    }
}

PaneScreen TmuxSession::waitForCursor(int row, int column, const std::string& what) {
    return waitFor([&](const PaneScreen& s) { return s.cursorRow == row && s.cursorColumn == column; }, what);
}

bool TmuxSession::bellSounded() {
    return tmux({"display-message", "-p", "-t", "e2e", "#{window_bell_flag}"}).rfind("1", 0) == 0;
}

// The status file appears only after the program has ended and the terminal settings have been
// saved, so sttyAfter() can be read once this succeeds. A timeout fails the test and gives -1,
// which no exit status can be.
int TmuxSession::waitForExit(std::chrono::milliseconds timeout) {
    const std::filesystem::path status = folder_.harnessPath() / "status";
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!std::filesystem::exists(status)) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the program did not end; the screen:\n" << screen().text();
            return -1;
        }
        std::this_thread::sleep_for(pollInterval);
    }
    return std::atoi(harnessFile("status").c_str());
}
