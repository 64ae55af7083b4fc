#pragma once
// The screen model rendered as ECMA-48 sequences on the terminal's top-left
// 80x25 cells: only the cells that changed, assembled into one string.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Screen.h"

// A code page 437 byte as the terminal shows it: its UTF-8 glyph, or in
// another locale printable ASCII as itself and '?' for the rest.
std::string glyph(unsigned char byte, bool utf8);

// What the terminal shows, as far as the renderer knows.
struct TerminalView {
    // The terminal is taken as it is found: the view starts as blank
    // 7 on 0, so only cells that differ from that are painted.
    std::array<std::array<ScreenCell, Screen::columns>, Screen::rows> cells{};
    bool repaintWhole = false;
    int height = Screen::rows;
    int width = Screen::columns;
    bool utf8 = false;
    bool cursorShown = false;
    std::uint64_t beepsSounded = 0;
    int cursorRow = 0;  // the terminal's cursor; 0 when not known
    int cursorColumn = 0;
    std::optional<ScreenCell> attributes;  // colours in force; byte unused
};

// The bytes that bring the terminal from the view to the screen and
// cursor, sounding new beeps; the view is updated to match.
std::string renderChanges(const Screen& screen, TerminalView& view);

// The lowest terminal row holding a character of the model, the cursor included.
int lastShownRow(const Screen& screen, const TerminalView& view);

// Attributes reset, cursor visible, and the cursor on a fresh row below lastRow.
std::string leavingSequence(int lastRow);

// The same into a buffer, for a signal handler: no allocation. Gives the length.
constexpr std::size_t leavingSequenceSize = 48;
std::size_t formatLeavingSequence(char (&buffer)[leavingSequenceSize], int lastRow);

// The screen as plain text: rows without trailing blanks, trailing empty rows dropped.
std::string plainScreen(const Screen& screen, bool utf8);
