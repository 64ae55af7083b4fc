// Any key bytes, decoded by the terminal as they come from a pipe and fed to
// the console's line editor line after line: every typed line is what the keys
// make of it, at most 255 characters, all of them printable ASCII.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/Terminal.h"
#include "services/Console.h"

namespace {

// The line the editor must give for the keys of one line, Enter last.
std::string editedLine(const std::vector<Key>& keys) {
    std::string line;
    for (const Key& key : keys) {
        switch (key.kind) {
            case Key::Kind::printable:
                if (line.size() < Console::maxInputLength) line.push_back(static_cast<char>(key.byte));
                break;
            case Key::Kind::backspace:
            case Key::Kind::left:
                if (!line.empty()) line.pop_back();
                break;
            case Key::Kind::escape:
                line.clear();
                break;
            case Key::Kind::enter:
            case Key::Kind::foreign:  // sounds the bell, takes nothing
            case Key::Kind::ignored:
                break;
        }
    }
    return line;
}

bool printable(std::string_view text) {
    for (const char c : text)
        if (c < 32 || c > 126) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    int keyboard[2];
    FUZZ_CHECK(::pipe2(keyboard, O_CLOEXEC) == 0 && size <= 65536, "no pipe for %zu bytes", size);
    FUZZ_CHECK(::write(keyboard[1], data, size) == static_cast<ssize_t>(size), "the pipe took less");
    ::close(keyboard[1]);

    std::vector<Key> keys;
    std::string printed;
    {
        Terminal terminal(keyboard[0], nowhere);
        Console* console = nullptr;
        Console model([&] {
            const Key key = terminal.nextKey(console->screen());
            keys.push_back(key);
            if (key.kind == Key::Kind::printable) printed.push_back(static_cast<char>(key.byte));
            return key;
        });
        console = &model;
        model.setColours(14, 13);

        // Each line needs an Enter: a line end byte, or the end of the input.
        std::size_t lines = 1;
        for (const char c : bytes) lines += c == '\r' || c == '\n';
        for (std::size_t i = 0; i < lines; ++i) {
            keys.clear();
            const bool prompted = i % 2 == 1;
            const std::string line = prompted ? model.promptedInput("ANOTHER") : model.lineInput("", false, true);
            const std::string edited = editedLine(keys);
            FUZZ_CHECK(!keys.empty() && keys.back().kind == Key::Kind::enter, "a line not ended by Enter");
            FUZZ_CHECK(edited.size() <= Console::maxInputLength, "the editor's model broke");
            FUZZ_CHECK(printable(line), "a line holds other than printable ASCII");
            FUZZ_CHECK(line.size() <= Console::maxInputLength, "a line of %zu characters", line.size());
            if (prompted) {
                FUZZ_CHECK(edited.find(line) != std::string::npos, "the first item is no part of the line");
            } else {
                FUZZ_CHECK(line == edited, "the line [%s] is not what the keys make: [%s]", line.c_str(),
                           edited.c_str());
            }
            FUZZ_CHECK(model.cursorColumn() == 1 && model.cursorRow() >= 1 && model.cursorRow() <= Console::rows,
                       "cursor at row %d, column %d after the line end", model.cursorRow(), model.cursorColumn());
        }
        terminal.finish(model.screen());
    }
    ::close(keyboard[0]);

    // Printable keys come only from printable bytes, in their order.
    std::size_t at = 0;
    for (const char c : printed) {
        at = bytes.find(c, at);
        FUZZ_CHECK(at != std::string_view::npos, "a printable key no byte stood for");
        ++at;
    }
    return 0;
}
