#pragma once
// What the terminal is to show: 25x80 cells of a code page 437 byte with its
// colours, the cursor, and how many beeps have been made.
#include <array>
#include <cstdint>

struct ScreenCell {
    unsigned char byte = ' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool blink = false;

    friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

struct Screen {
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    std::array<std::array<ScreenCell, columns>, rows> cells{};
    int cursorRow = 1;  // 1-based, as the cells
    int cursorColumn = 1;
    std::uint64_t beepCount = 0;

    const ScreenCell& cell(int row, int column) const { return cells[row - 1][column - 1]; }
};
