#pragma once
// A workbook cell's number as the spreadsheet program shows it: a format code
// (sections, digit placeholders, dates and times, General) applied to a value.
// Where Excel and LibreOffice differ, the text is Excel's. No I/O.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/DateSystem.h"
#include "sheets/FormatSection.h"

// The displayed text in UTF-8, and what went wrong, if anything, for the caller's warnings.
struct ShownValue {
    std::string text;
    enum class Problem { none, unreadableCode, dateOutOfRange } problem = Problem::none;
};

// Excel takes codes of at most 255 characters; a longer code is unreadable.
inline constexpr std::size_t maxFormatCodeBytes = 255;
// No number is shown in more bytes than this, whatever the code.
inline constexpr std::size_t maxShownNumberBytes = 2048;
// showText gives at most maxFormatCodeBytes + text.size() * maxFormatCodeBytes bytes.

// A code read once, shown for many values.
class NumberFormat {
public:
    explicit NumberFormat(std::string_view code);

    bool readable() const { return readable_; }
    ShownValue show(double value, DateSystem dates) const;
    // A text cell through the code's text section (`@`, `"x"@`), else as it stands.
    std::string showText(std::string_view text) const;

private:
    const FormatSection* sectionFor(double value, int& index) const;

    std::vector<FormatSection> sections_;
    int numberSections_ = 0;  // the sections for numbers; a last one with @ is for text only
    int textSection_ = -1;
    bool readable_ = true;
};

ShownValue showNumber(double value, std::string_view formatCode, DateSystem dates);
std::string showText(std::string_view text, std::string_view formatCode);
std::string generalText(double value);  // Excel's General: at most 11 characters besides the sign
// Ids 0-49 standard codes; 5-8, 14, 22, 23-36, 41-44, 50-81 in their en-US form.
std::optional<std::string_view> builtInFormatCode(std::uint32_t formatId);
