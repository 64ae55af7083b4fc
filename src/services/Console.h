#pragma once
// The 25x80 character screen with colours and a cursor, and the line editor.
// A pure model: the platform layer renders it and supplies the keys.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Key.h"
#include "platform/Screen.h"
#include "services/NumberText.h"

class Console {
public:
    static constexpr int rows = Screen::rows;
    static constexpr int columns = Screen::columns;
    static constexpr int windowRows = 24;  // rows 1 to 24 scroll; row 25 never does
    static constexpr std::size_t maxInputLength = 255;

    // nextKey waits for one key; it is called only by the line editor.
    explicit Console(std::function<Key()> nextKey);

    void clearScreen();
    void locate(int row, int column);                  // error 5 outside 1..25, 1..80
    void setColours(int foreground, int background);   // error 5 outside 0..31, 0..15
    void printText(std::string_view text);
    void printNumber(Extended value);
    void nextPrintZone();
    void newLine();
    static std::string blanks(int count);              // error 5 outside 0..32767

    std::string lineInput(std::string_view prompt, bool questionMark, bool lineEnd);
    std::string promptedInput(std::string_view prompt);

    // The one-character step, without the fit test.
    void writeCharacter(unsigned char byte);

    const ScreenCell& cell(int row, int column) const { return screen_.cell(row, column); }  // 1-based
    int cursorRow() const { return screen_.cursorRow; }
    int cursorColumn() const { return screen_.cursorColumn; }
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    bool blink() const { return blink_; }

    // Beeps (code 7) made so far; the terminal sounds the ones it has not seen.
    std::uint64_t beepCount() const { return screen_.beepCount; }
    // The screen as the terminal shows it.
    const Screen& screen() const { return screen_; }

private:
    void lineEnd();
    void storeVisible(unsigned char byte);
    void eraseLastCharacter();
    std::string readLine();
    ScreenCell blankCell() const;
    ScreenCell& at(int row, int column) { return screen_.cells[row - 1][column - 1]; }

    std::function<Key()> nextKey_;
    Screen screen_;
    std::uint8_t foreground_ = 7;
    std::uint8_t background_ = 0;
    bool blink_ = false;
};
