#pragma once
// What a spreadsheet cell's value becomes as the text of a drawing.
//
// Printable ASCII stands as it is; a tab, a line feed, a carriage return and
// a CR LF pair become one blank each; every other character becomes the DXF
// escape \U+XXXX (four capital hex digits), a character above U+FFFF the two
// escapes of its UTF-16 pair. The text is cut at the grid's 254 bytes between
// characters, never inside an escape or a pair.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class DrawingText {
public:
    static constexpr std::size_t maxBytes = 254;

    // A code point; a lone UTF-16 surrogate is taken as it is.
    void add(char32_t codePoint);
    // Text in UTF-8; a sequence that is not UTF-8 (such as the end of a text
    // cut short) ends the text there.
    void addUtf8(std::string_view text);

    // Nothing more fits: every later character is dropped.
    bool full() const { return full_; }
    const std::string& text() const { return text_; }
    // The characters held, an escape or a pair counting as one.
    int characters() const { return characters_; }

private:
    void append(std::string_view bytes);

    std::string text_;
    int characters_ = 0;
    bool full_ = false;
    bool afterCarriageReturn_ = false;
};

// A cell's raw text is kept up to this many bytes, which always make more
// than the 254 bytes of drawing text (at most 8 input bytes give one character).
constexpr std::size_t rawTextLimit = 4096;

// Appends as much of the piece as the raw limit leaves room for.
void appendRawText(std::string& raw, std::string_view piece);

// The drawing text of UTF-8 text; `cut` (when given) says whether the text
// was longer than a drawing text holds.
std::string drawingTextOfUtf8(std::string_view text, bool* cut = nullptr);

// The drawing text of an xlsx string, whose _xHHHH_ sequences stand for
// UTF-16 code units (_x000D_ a carriage return, _x005F_ an underscore).
std::string drawingTextOfWorkbookString(std::string_view text, bool* cut = nullptr);

// C's %.15G of the value: 0.1 + 0.2 gives 0.3, 1E-5 gives 1E-05, 150 gives 150.
std::string numberCellText(double value);

// The value of a text that is wholly one finite decimal number (blanks around
// it allowed); nothing otherwise.
std::optional<double> cellNumber(std::string_view text);
