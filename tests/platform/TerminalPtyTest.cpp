// The line editor and the terminal driven over a real pseudo-terminal or a pipe.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Terminal.h"
#include "services/Console.h"

namespace {

using namespace std::chrono_literals;

// Reads the whole row from column 1 to the last column, trailing blanks included, so a caller can
// compare exact positions. Rows and columns count from 1.
std::string rowCells(const Console& console, int row) {
    std::string text;
    for (int column = 1; column <= Console::columns; ++column) {
        text.push_back(static_cast<char>(console.cell(row, column).byte));
    }
    return text;
}

// On a row of nothing but blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the
// result is the empty string.
std::string rowText(const Console& console, int row) {
    const std::string text = rowCells(console, row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The bytes as the pty hands them on: its driver turns a line feed into CR LF.
std::string asShown(std::string bytes) {
    // The insertion pushes the line feed to at + 1, so the search goes on at at + 2. In "a\nb" the
    // feed moves from 1 to 2 and the next search starts at 3; starting any earlier would find the
    // same feed again.
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 2)) {
        bytes.insert(at, 1, '\r');
    }
    return bytes;
}

// Compares the four flag words and the control characters one by one. Line speeds take no part,
// and neither do padding bytes, which a comparison of the whole structures would include.
bool sameMode(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// A pseudo-terminal whose master side is read continuously, as a terminal
// emulator would, so that the program's writes never block.
class Pty {
public:
    // With drain off no thread is started and the test reads the master itself through readUntil;
    // two readers would split the bytes between them. The tests that fork use this form, as a fork
    // copies only the calling thread.
    explicit Pty(unsigned short rows = 25, unsigned short columns = 80, bool drain = true) {
        // O_NOCTTY keeps the pty from becoming the controlling terminal of the test process
        // itself.
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        // The slave can be opened only after both the grant and the unlock have succeeded.
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) throw std::runtime_error("no pty");
        slaveName = ::ptsname(master);
        // The parent holds this descriptor for the life of the object. That keeps the mode
        // readable with tcgetattr, and the master readable, after a child that used the same slave
        // has died.
        slave = ::open(slaveName.c_str(), O_RDWR | O_NOCTTY);
        if (slave < 0) throw std::runtime_error("no pty slave");
        winsize size{};
        size.ws_row = rows;
        size.ws_col = columns;
        ::ioctl(master, TIOCSWINSZ, &size);
        // Started last, when the descriptor and all members the loop uses are ready.
        if (drain) drainer_ = std::thread([this] { drainLoop(); });
    }
    // The thread is joined before the descriptors are closed, as it would otherwise poll and read
    // a number that is closed or already given to something else. The join waits for at most about
    // one poll timeout.
    ~Pty() {
        stop_ = true;
        if (drainer_.joinable()) drainer_.join();
        ::close(slave);
        ::close(master);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    // What the program wrote, once it has been quiet for a moment.
    std::string output() {
        // The wait comes before the lock is taken, so the drainer can still append what arrives in
        // the meantime.
        std::this_thread::sleep_for(50ms);
        std::lock_guard<std::mutex> lock(mutex_);
        return output_;
    }

    int master = -1;
    int slave = -1;
    std::string slaveName;

private:
    void drainLoop() {
        while (!stop_) {
            pollfd ready{master, POLLIN, 0};
            // The timeout of 20 ms lets the loop look at stop_ again even when the program writes
            // nothing.
            if (::poll(&ready, 1, 20) <= 0) continue;
            char buffer[4096];
            const ssize_t count = ::read(master, buffer, sizeof buffer);
            if (count <= 0) {
                // A poll that keeps reporting a hang-up or an error would make this loop spin; the
                // short sleep prevents that.
                std::this_thread::sleep_for(5ms);
                continue;
            }
            // Held only for the append, never during the poll or the read, so output() is not kept
            // waiting by a silent terminal.
            std::lock_guard<std::mutex> lock(mutex_);
            output_.append(buffer, static_cast<std::size_t>(count));
        }
    }

    // Empty until the constructor body runs. By then stop_, mutex_ and output_ exist too, although
    // they are declared below it.
    std::thread drainer_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string output_;
};

// The pause defaults to zero, so a chunk given as bytes alone is followed at once by the next one.
struct Chunk {
    std::string bytes;
    std::chrono::milliseconds pauseAfter{0};
};

// Types the chunks from another thread, each followed by its pause: a lone
// Esc needs the quiet moment after it to be told from an escape sequence.
class Typist {
public:
    // The chunks are moved into the thread's own closure, so the caller's list may die while
    // typing is still going on.
    Typist(int fd, std::vector<Chunk> chunks)
        : thread_([fd, chunks = std::move(chunks)] {
              for (const Chunk& chunk : chunks) {
                  std::size_t done = 0;
                  while (done < chunk.bytes.size()) {
                      // A write may take only part of the bytes, so the rest is offered again from
                      // done onwards.
                      const ssize_t written = ::write(fd, chunk.bytes.data() + done, chunk.bytes.size() - done);
                      if (written <= 0) return;
                      done += static_cast<std::size_t>(written);
                  }
                  std::this_thread::sleep_for(chunk.pauseAfter);
              }
          }) {}
    // Tests declare the Typist after the pty. It is therefore destroyed first, and the join ends
    // all writing before the master is closed.
    ~Typist() { thread_.join(); }

private:
    std::thread thread_;
};

// Has to be longer than the terminal waits after an Esc for the rest of a sequence.
constexpr auto escPause = 150ms;

// A console on a terminal over a pty, its keys typed by a Typist.
struct PtyConsole {
    Pty pty;
    Terminal terminal{pty.slave, pty.slave};
    // Captures this, so the object must stay where it was built; the Pty inside, which cannot be
    // copied, sees to that. The screen is handed over on each key request, which is when the
    // terminal can paint it.
    Console console{[this] { return terminal.nextKey(console.screen()); }};
};

TEST(TerminalOverPty, BackspaceAndLeftEraseTheLastCharacter) {
    PtyConsole run;
    run.console.setColours(14, 13);
    run.console.locate(5, 45);
    // Delete, the Left sequence and Ctrl-H take away d, c and b in turn. That leaves "a", to which
    // x and y are added.
    Typist typist(run.pty.master, {{"abcd\x7f\x1b[D\bxy\r"}});
    EXPECT_EQ(run.console.lineInput("", false, true), "axy");
    EXPECT_EQ(rowText(run.console, 5).substr(44), "axy");
    // Column 48 held the d. An erased cell is a blank in the colours in force, and background 13
    // counts as 5.
    EXPECT_EQ(run.console.cell(5, 48), (ScreenCell{' ', 14, 5, false}));
    EXPECT_EQ(run.console.cursorRow(), 6);
    EXPECT_EQ(run.console.cursorColumn(), 1);
}

TEST(TerminalOverPty, EscAfterThreeLettersEmptiesTheLine) {
    PtyConsole run;
    run.console.setColours(14, 13);
    run.console.locate(7, 45);
    // The pause keeps the Esc apart from the carriage return, which would otherwise follow
    // directly and could be read together with it.
    Typist typist(run.pty.master, {{"abc\x1b", escPause}, {"\r"}});
    EXPECT_EQ(run.console.lineInput("", false, false), "");
    // With the line end switched off, the cursor shows where the erasing stopped: back at the
    // first column of the input.
    EXPECT_EQ(run.console.cursorRow(), 7);
    EXPECT_EQ(run.console.cursorColumn(), 45);
    for (int column = 45; column <= 47; ++column) {
        EXPECT_EQ(run.console.cell(7, column), (ScreenCell{' ', 14, 5, false})) << column;
    }
}

TEST(TerminalOverPty, BackspaceAndEscOnAnEmptyLineChangeNothing) {
    PtyConsole run;
    run.console.locate(3, 10);
    run.console.printText("<");
    // Each erasing key meets an empty line here. If one stepped back regardless, it would wipe the
    // "<" printed in column 10 just before the input.
    Typist typist(run.pty.master, {{"\x7f\b\x1b[D\x1b", escPause}, {"z\r"}});
    EXPECT_EQ(run.console.lineInput("", false, true), "z");
    EXPECT_EQ(rowText(run.console, 3), std::string(9, ' ') + "<z");
}

TEST(TerminalOverPty, OtherKeysAreIgnored) {
    PtyConsole run;
    // Tab, Delete, Up, F1, Ctrl-A, a UTF-8 letter, Right, F5, Alt-x.
    Typist typist(run.pty.master, {{"a\t\x1b[3~\x1b[A\x1bOP\x01\xc3\xa9\x1b[C\x1b[15~\x1bxb\r"}});
    // The tails of the sequences must vanish as well: the 3 and 15 of the numbered keys and the x
    // of Alt-x would otherwise turn up in the line.
    EXPECT_EQ(run.console.lineInput("", false, true), "ab");
    EXPECT_EQ(rowText(run.console, 1), "ab");
    EXPECT_EQ(rowText(run.console, 2), "");
}

TEST(TerminalOverPty, KeepsTheFirst255Of256TypedCharacters) {
    PtyConsole run;
    std::string typed;
    for (int i = 0; i < 256; ++i) typed.push_back(static_cast<char>('a' + i % 26));
    Typist typist(run.pty.master, {{typed + "\r"}});
    EXPECT_EQ(run.console.lineInput("", false, true), typed.substr(0, 255));
    // 255 is three full rows of 80 and 15 more, so row 4 ends with characters 240 to 254. A 256th
    // echoed character would show in column 16.
    EXPECT_EQ(rowText(run.console, 4), typed.substr(240, 15));
    EXPECT_EQ(run.console.cursorRow(), 5);
    EXPECT_EQ(run.console.cursorColumn(), 1);
}

// Leading blanks go and trailing ones stay, a comma ends the item, and quotes at the start are
// removed and protect a comma. Quotes further in are ordinary characters.
TEST(TerminalOverPty, AnswersTakeTheirFirstItem) {
    struct Answer {
        std::string typed;
        std::string item;
    };
    const std::vector<Answer> answers = {
        {"  Y  ", "Y  "}, {"y,more text", "y"}, {"\"Yes\"", "Yes"}, {"", ""},        {"yes", "yes"},
        {"y ", "y "},     {"   y", "y"},        {"\"a,b", "a,b"},   {"\"\"", ""},    {"n", "n"},
        {"x\"y\",z", "x\"y\""}};
    // The first line goes through lineInput, which returns it untouched. The same keys then go
    // through promptedInput, which drops the two leading blanks.
    std::string typed = "  Y  \r";
    for (const Answer& answer : answers) typed += answer.typed + "\r";
    PtyConsole run;
    // All answers are typed in one go, so each input has to stop at its own carriage return and
    // leave the rest for the next.
    Typist typist(run.pty.master, {{typed}});

    run.console.locate(22, 1);
    EXPECT_EQ(run.console.lineInput("", false, true), "  Y  ");
    for (const Answer& answer : answers) {
        run.console.locate(22, 1);
        EXPECT_EQ(run.console.promptedInput("DO YOU WANT ANOTHER <Y or N> ?"), answer.item) << answer.typed;
        // The prompt is 30 characters and the added "? " makes 32, after which the echo shows the
        // answer as typed, quotes and comma included.
        EXPECT_EQ(rowCells(run.console, 22).substr(0, 32 + answer.typed.size()),
                  "DO YOU WANT ANOTHER <Y or N> ?? " + answer.typed);
        run.console.locate(22, 1);
        // From column 1, 80 blanks cover exactly this row, so the next round starts without the
        // old prompt and answer.
        run.console.printText(Console::blanks(80));
    }
}

TEST(TerminalOverPty, RawWhileRunningAndRestoredAtTheEnd) {
    Pty pty;
    termios before{};
    ASSERT_EQ(::tcgetattr(pty.slave, &before), 0);
    {
        Terminal terminal(pty.slave, pty.slave);
        termios during{};
        ASSERT_EQ(::tcgetattr(pty.slave, &during), 0);
        // Keys must arrive one at a time and without the driver's own echo, since the console
        // draws the echo itself.
        EXPECT_EQ(during.c_lflag & (ECHO | ICANON), 0u);
        // Signal keys stay with the driver, so Ctrl-C still raises SIGINT in raw mode.
        EXPECT_NE(during.c_lflag & ISIG, 0u);
        // Without ICRNL a carriage return arrives as it was typed, and without IXON Ctrl-S and
        // Ctrl-Q do not stop the output.
        EXPECT_EQ(during.c_iflag & (ICRNL | IXON), 0u);
        Console console([&] { return terminal.nextKey(console.screen()); });
        console.setColours(11, 13);
        console.clearScreen();
        console.locate(22, 1);
        Typist typist(pty.master, {{"n\r"}});
        console.promptedInput("AGAIN");
        terminal.finish(console.screen());
        termios after{};
        ASSERT_EQ(::tcgetattr(pty.slave, &after), 0);
        // Tested inside the block, while the terminal object still lives, so it is finish and not
        // the destructor that has restored the mode.
        EXPECT_TRUE(sameMode(before, after));
    }
    const std::string output = pty.output();
    EXPECT_EQ(output.find("\x1b[?1049h"), std::string::npos) << "no alternate screen";
    // The answer's line end left the cursor on row 23; the blank rows below it are not kept.
    const std::string leaving = asShown(leavingSequence(23));
    // The sizes are unsigned, so the subtraction below would wrap if the output were the shorter
    // one.
    ASSERT_GE(output.size(), leaving.size());
    EXPECT_EQ(output.substr(output.size() - leaving.size()), leaving);
}

TEST(TerminalOverPty, DestructorRestoresWithoutFinish) {
    Pty pty;
    termios before{};
    ASSERT_EQ(::tcgetattr(pty.slave, &before), 0);
    { Terminal terminal(pty.slave, pty.slave); }
    termios after{};
    ASSERT_EQ(::tcgetattr(pty.slave, &after), 0);
    EXPECT_TRUE(sameMode(before, after));
}

TEST(TerminalOverPty, ResizeRepaintsWhatFits) {
    PtyConsole run;
    run.console.locate(1, 1);
    run.console.printText("HELLO");
    run.console.locate(20, 1);
    run.console.printText("LOW");
    // The pty is not this process's controlling terminal, so changing its size sends no signal
    // here. SIGWINCH is sent by hand, to the very thread that waits in lineInput.
    const pthread_t waiting = ::pthread_self();
    const int master = run.pty.master;
    std::thread resizer([master, waiting] {
        // Gives the first paint at 80 columns time to get out before the size changes; the second
        // pause does the same for the repaint before Enter ends the input.
        std::this_thread::sleep_for(100ms);
        winsize size{};
        size.ws_row = 10;
        size.ws_col = 40;
        ::ioctl(master, TIOCSWINSZ, &size);
        ::pthread_kill(waiting, SIGWINCH);
        std::this_thread::sleep_for(100ms);
        [[maybe_unused]] const ssize_t written = ::write(master, "\r", 1);
    });
    run.console.lineInput("", false, false);
    resizer.join();
    const std::string output = run.pty.output();
    const std::size_t first = output.find("HELLO");
    ASSERT_NE(first, std::string::npos);
    // In 40 columns HELLO is followed by 35 blanks. The search starts behind the first HELLO, so
    // the paint before the resize cannot match.
    const std::size_t second = output.find("HELLO" + std::string(35, ' '), first + 1);
    EXPECT_NE(second, std::string::npos) << "repainted after the resize";
    EXPECT_EQ(output.find("LOW", second), std::string::npos) << "row 20 does not fit 10 rows";
    EXPECT_EQ(output.find(std::string(41, ' '), second), std::string::npos) << "nothing beyond 40 columns";
}

// A descriptor of -1 means closed. Closing an end early is therefore harmless to the destructor,
// which will not close a number that may since belong to another file.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("no pipe");
        read = fds[0];
        write = fds[1];
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    void closeRead() {
        if (read >= 0) ::close(read);
        read = -1;
    }
    void closeWrite() {
        if (write >= 0) ::close(write);
        write = -1;
    }
};

// Returns only at the end of input or on an error, so the write end has to be closed first;
// otherwise the last read waits for ever.
std::string readAll(int fd) {
    std::string all;
    char buffer[4096];
    ssize_t count;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0) all.append(buffer, static_cast<std::size_t>(count));
    return all;
}

TEST(TerminalOverPipes, EndOfInputIsEnterAndTheFinalScreenIsPlainText) {
    Pipe input;
    Pipe output;
    const std::string typed = "PLAN\n";
    ASSERT_EQ(::write(input.write, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    // After the five bytes the reader now meets the end of input instead of waiting, and each
    // later request for a line must come back empty.
    input.closeWrite();
    {
        Terminal terminal(input.read, output.write);
        Console console([&] { return terminal.nextKey(console.screen()); });
        console.setColours(11, 13);
        console.clearScreen();
        console.printText("NAME ");
        EXPECT_EQ(console.lineInput("", false, true), "PLAN");
        EXPECT_EQ(console.lineInput("X", false, true), "");
        EXPECT_EQ(console.lineInput("Y", false, true), "");
        console.writeCharacter(7);
        EXPECT_EQ(console.promptedInput("AGAIN"), "");
        terminal.finish(console.screen());
    }
    output.closeWrite();
    // Plain rows without colours or escape sequences. The blank after "AGAIN?" and the empty rows
    // below it are dropped, and the bell leaves no trace.
    EXPECT_EQ(readAll(output.read), "NAME PLAN\nX\nY\nAGAIN?\n");
}

TEST(TerminalOverPipes, CarriageReturnLineFeedIsOneEnter) {
    Pipe input;
    Pipe output;
    const std::string typed = "a\r\nb\r\n\r\rc\n\nd";
    ASSERT_EQ(::write(input.write, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    input.closeWrite();
    Terminal terminal(input.read, output.write);
    Console console([&] { return terminal.nextKey(console.screen()); });
    // Each CR LF pair ends one line, but the two lone CRs give two empty lines and the second of
    // the two LFs one more. The end of input completes "d" and then gives an empty line.
    for (const char* expected : {"a", "b", "", "", "c", "", "d", ""}) {
        EXPECT_EQ(console.lineInput("", false, true), expected);
    }
}

// Reads the master side until the text has appeared.
bool readUntil(int master, std::string& output, std::string_view text) {
    char buffer[8192];
    // The whole collected text is searched each time, so a match split over two reads is found,
    // and one already collected needs no read at all.
    while (output.find(text) == std::string::npos) {
        pollfd ready{master, POLLIN, 0};
        // Five seconds is the limit for each wait, not for the whole call.
        if (::poll(&ready, 1, 5000) <= 0) return false;
        const ssize_t count = ::read(master, buffer, sizeof buffer);
        if (count <= 0) return false;
        output.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
}

// In a child with the pty as its controlling terminal, so that Ctrl-C or
// Ctrl-\ typed on it raises SIGINT or SIGQUIT as at a real terminal.
struct SignalCase {
    const char* name;
    int signalNumber;
    const char* typedKey;  // sent by kill when there is none
};

std::ostream& operator<<(std::ostream& out, const SignalCase& c) { return out << c.name; }

class EndingSignal : public testing::TestWithParam<SignalCase> {};

TEST_P(EndingSignal, RestoresTheTerminalAndDiesByTheSignal) {
    Pty pty(25, 80, false);
    termios before{};
    ASSERT_EQ(::tcgetattr(pty.slave, &before), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setsid();
        // Opened without O_NOCTTY by the leader of a new session, so the pty becomes its
        // controlling terminal.
        const int terminalFd = ::open(pty.slaveName.c_str(), O_RDWR);
        // _exit leaves at once, so the child runs none of the test program's own clean-up. The
        // different codes tell the parent how far it came.
        if (terminalFd < 0) ::_exit(90);
        Terminal terminal(terminalFd, terminalFd);
        Console console([&] { return terminal.nextKey(console.screen()); });
        console.setColours(11, 13);
        console.clearScreen();
        console.locate(5, 45);
        console.lineInput("", false, true);
        ::_exit(91);  // the signal should have ended the child first
    }
    // Wait for the first render, then end the child.
    std::string output;
    // This cursor position is sent with the first paint, so the terminal has been taken over by
    // the time the signal comes.
    ASSERT_TRUE(readUntil(pty.master, output, "\x1b[5;45H")) << "no render from the child";
    if (GetParam().typedKey != nullptr) {
        ASSERT_EQ(::write(pty.master, GetParam().typedKey, 1), 1);
    } else {
        ::kill(child, GetParam().signalNumber);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must be killed by the signal itself; an ordinary exit, even one after a proper
    // clean-up, does not count.
    EXPECT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), GetParam().signalNumber);
    }
    termios after{};
    ASSERT_EQ(::tcgetattr(pty.slave, &after), 0);
    EXPECT_TRUE(sameMode(before, after));
    // What the child wrote before dying still waits in the pty. Row 5 is where its cursor stood.
    EXPECT_TRUE(readUntil(pty.master, output, asShown(leavingSequence(5))));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         testing::Values(SignalCase{"ControlC", SIGINT, "\x03"},
                                         SignalCase{"Interrupt", SIGINT, nullptr},
                                         SignalCase{"ControlBackslash", SIGQUIT, "\x1c"},
                                         SignalCase{"Quit", SIGQUIT, nullptr},
                                         SignalCase{"Terminate", SIGTERM, nullptr},
                                         SignalCase{"HangUp", SIGHUP, nullptr},
                                         SignalCase{"BrokenPipe", SIGPIPE, nullptr},
                                         SignalCase{"User1", SIGUSR1, nullptr},
                                         SignalCase{"User2", SIGUSR2, nullptr},
                                         SignalCase{"Alarm", SIGALRM, nullptr},
                                         SignalCase{"VirtualAlarm", SIGVTALRM, nullptr},
                                         SignalCase{"Profiling", SIGPROF, nullptr},
                                         SignalCase{"CpuLimit", SIGXCPU, nullptr},
                                         SignalCase{"Abort", SIGABRT, nullptr},
                                         SignalCase{"RealTime", SIGRTMIN + 1, nullptr}),
                         [](const testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

TEST(StopSignal, GivesTheTerminalBackAndTakesItAgainWhenTheProgramGoesOn) {
    Pty pty(25, 80, false);
    termios before{};
    ASSERT_EQ(::tcgetattr(pty.slave, &before), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A process group of its own: the stop itself does not happen, as for
        // any orphaned group, but everything around it does.
        ::setsid();
        const int terminalFd = ::open(pty.slaveName.c_str(), O_RDWR);
        if (terminalFd < 0) ::_exit(90);
        Terminal terminal(terminalFd, terminalFd);
        Console console([&] { return terminal.nextKey(console.screen()); });
        console.printText("MARK");
        const std::string line = console.lineInput("", false, true);
        terminal.finish(console.screen());
        ::_exit(line == "ok" ? 0 : 92);
    }
    std::string output;
    ASSERT_TRUE(readUntil(pty.master, output, "MARK"));
    ::kill(child, SIGTSTP);
    // Given back on the stop, then repainted whole: MARK is painted again.
    ASSERT_TRUE(readUntil(pty.master, output, asShown(leavingSequence(1))));
    // Searching from the leaving sequence onwards keeps the MARK of the first paint from passing
    // for the repaint.
    const std::size_t leftAt = output.find(asShown(leavingSequence(1)));
    std::string afterStop = output.substr(leftAt);
    ASSERT_TRUE(readUntil(pty.master, afterStop, "MARK"));
    termios during{};
    ASSERT_EQ(::tcgetattr(pty.slave, &during), 0);
    EXPECT_EQ(during.c_lflag & (ECHO | ICANON), 0u);
    ASSERT_EQ(::write(pty.master, "ok\r", 3), 3);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Zero means that the line typed after the stop came through as "ok"; any other line gives 92.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    termios after{};
    ASSERT_EQ(::tcgetattr(pty.slave, &after), 0);
    EXPECT_TRUE(sameMode(before, after));
}

}  // namespace
