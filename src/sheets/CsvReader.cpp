/*
 * Splits the bytes of a CSV file into fields and adds those within the window to a table. The
 * first line is read ahead to choose the delimiter, then those bytes and the rest of the file run
 * through one CsvParser. Fields stay raw bytes until the parser has finished, because only then is
 * it known whether the whole file is valid UTF-8. After that each field is decoded, classed as
 * number or text and added, and the column widths are set last.
 */
#include "sheets/CsvReader.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "sheets/CellText.h"
#include "sheets/TextEncodings.h"

namespace {

constexpr std::size_t readPiece = std::size_t{64} << 10;
constexpr std::size_t firstLineLimit = std::size_t{1} << 20;
// Rows and columns stop growing here, far beyond the grid.
constexpr std::int64_t farOutside = std::int64_t{1} << 40;

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
// A field's bytes kept: more than its drawing text can take (a CR LF, the
// shortest way to one byte of it, is two).
constexpr std::size_t fieldBytesKept = 2 * DrawingText::maxBytes + 2;

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Where the first line ends outside quotes (the index of its line end), or npos.
std::size_t firstLineEnd(std::string_view bytes) {
    bool quoted = false;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // A doubled quote toggles twice and leaves the state as it was, so a line break inside a
        // quoted field does not end the line.
        if (bytes[at] == '"') quoted = !quoted;
        if (!quoted && isLineEnd(bytes[at])) return at;
    }
    return std::string_view::npos;
}

// A field at its place in the table, its bytes not yet decoded.
struct RawCell {
    int row;
    int column;
    std::string raw;
};

// A state machine over single bytes. Its state lasts from one feed to the next, so a piece may end
// anywhere, even between CR and LF or between two quotes. Call finish once after the last feed,
// and only then use cells, cellsOutside and validUtf8. The window is held by reference and must
// outlive the parser.
class CsvParser {
public:
    CsvParser(char delimiter, const CellWindow& window) : delimiter_(delimiter), window_(window) {}

    void feed(std::string_view bytes) {
        // Sees all bytes, also those of fields that are not kept, so one bad byte anywhere changes
        // how every field is decoded.
        utf8_.feed(bytes);
        for (const char c : bytes) take(c);
    }

    void finish() {
        if (state_ == State::quoted)
            raiseError(errorNumber::badFileContent, Location::csvOpenQuote,
                       "the quote opened on line " + std::to_string(quoteLine_) + " is never closed");
        // Ends the last record of a file without a final line end. After a line end recordStarted_
        // is false, so no further field is made.
        if (recordStarted_) endField();
    }

    std::vector<RawCell> cells;
    std::int64_t cellsOutside = 0;
    bool validUtf8() const { return utf8_.valid(); }

private:
    enum class State { fieldStart, unquoted, quoted, quoteInQuoted };

    void take(char c) {
        if (c == '\0')
            raiseError(errorNumber::badFileContent, Location::csvNulByte,
                       "a NUL byte on line " + std::to_string(line_));
        // Lines are counted as they stand in the file, inside quotes too; CR LF is one.
        const bool carriageReturnBefore = carriageReturnBefore_;
        carriageReturnBefore_ = c == '\r';
        if (c == '\n' && carriageReturnBefore) {
            // Inside quotes the LF goes on to be added as content, but the line was already
            // counted at the CR.
            if (state_ != State::quoted) return;  // the rest of the CR LF that ended a record
        } else if (isLineEnd(c)) {
            ++line_;
        }
        recordStarted_ = true;
        switch (state_) {
            case State::fieldStart:
                if (c == '"') {
                    state_ = State::quoted;
                    quoteLine_ = line_;
                } else {
                    takeUnquoted(c);
                }
                break;
            case State::unquoted: takeUnquoted(c); break;
            case State::quoted:
                if (c == '"') {
                    state_ = State::quoteInQuoted;
                } else {
                    add(c);
                }
                break;
            case State::quoteInQuoted:
                // A quote inside quotes is settled by the byte after it: "a""b" gives a"b, while
                // "ab"c closes at the second quote and gives abc.
                if (c == '"') {
                    add(c);
                    state_ = State::quoted;
                } else {
                    takeUnquoted(c);  // text after the closing quote joins the field
                }
                break;
        }
    }

    // Also handles the first byte of a field and the byte after a closing quote. A quote that
    // comes here is plain content, so ab"c keeps it.
    void takeUnquoted(char c) {
        if (c == delimiter_) {
            endField();
            state_ = State::fieldStart;
        } else if (isLineEnd(c)) {
            endField();
            // An empty line also comes here, so it takes up a row. The cap keeps the counter from
            // overflowing.
            row_ = std::min(row_ + 1, farOutside);
            column_ = 1;
            recordStarted_ = false;
            state_ = State::fieldStart;
        } else {
            add(c);
            state_ = State::unquoted;
        }
    }

    bool inGrid() const { return window_.holds(row_, column_); }

    void add(char c) {
        // Set for fields outside the window too, since endField needs it to count them; their
        // bytes are not stored.
        hasContent_ = true;
        if (inGrid() && raw_.size() < fieldBytesKept) raw_ += c;
    }

    // A field without content, quoted or not, makes no cell but still moves on one column. Fields
    // outside the requested range are neither kept nor counted.
    void endField() {
        if (hasContent_) {
            if (inGrid()) {
                cells.push_back(RawCell{window_.tableRow(row_), window_.tableColumn(column_), raw_});
            } else if (window_.inRange(row_, column_)) {
                ++cellsOutside;
            }
        }
        raw_.clear();
        hasContent_ = false;
        column_ = std::min(column_ + 1, farOutside);
    }

    const char delimiter_;
    const CellWindow& window_;
    State state_ = State::fieldStart;
    std::int64_t line_ = 1;
    std::int64_t quoteLine_ = 0;
    std::int64_t row_ = 1;
    std::int64_t column_ = 1;
    bool carriageReturnBefore_ = false;
    bool recordStarted_ = false;
    bool hasContent_ = false;
    std::string raw_;
    Utf8Check utf8_;
};

// In Windows-1252 every byte is one character; in UTF-8 decoding stops at a sequence cut off by
// the byte limit, by when the drawing text is already full.
DrawingText drawingText(std::string_view raw, bool utf8) {
    DrawingText text;
    if (utf8) {
        text.addUtf8(raw);
    } else {
        for (std::size_t at = 0; at < raw.size() && !text.full(); ++at)
            text.add(windows1252Character(static_cast<unsigned char>(raw[at])));
    }
    return text;
}

// Reads until the first line has ended (or its first MiB, or the file, has).
std::string readFirstLine(TextFile& input, std::vector<char>& piece) {
    // Holds whole pieces, so it usually runs past the first line. The caller must parse all of it,
    // as these bytes are not read again.
    std::string head;
    while (head.size() < firstLineLimit && firstLineEnd(head) == std::string::npos) {
        const std::size_t count = input.readRaw(piece);
        if (count == 0) break;
        head.append(piece.data(), count);
    }
    return head;
}

}  // namespace

char csvDelimiterOf(std::string_view firstBytes) {
    // Without a line end firstLineEnd gives npos, and the minimum then falls back to the limit.
    const std::string_view line = firstBytes.substr(0, std::min(firstLineEnd(firstBytes), firstLineLimit));
    constexpr std::array<char, 3> candidates = {',', ';', '\t'};
    std::array<std::size_t, 3> counts{};
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (c == candidates[i]) ++counts[i];
    }
    std::size_t best = 0;
    // The strict comparison lets the earlier candidate win a tie, and leaves the comma when none
    // occurs. In a;b;c,d the semicolon wins by 2 to 1.
    for (std::size_t i = 1; i < candidates.size(); ++i)
        if (counts[i] > counts[best]) best = i;
    return candidates[best];
}

std::int64_t readCsvFile(TextFile& input, std::optional<char> delimiter, const CellWindow& window, SheetTable& table) {
    if (delimiter && (*delimiter == '"' || isLineEnd(*delimiter) || *delimiter == '\0'))
        raiseError(errorNumber::argumentOutOfRange, Location::csvDelimiter,
                   "a delimiter cannot be a double quote, a line end or a NUL byte");
    std::vector<char> piece(readPiece);
    std::string head = readFirstLine(input, piece);
    // Checked before parsing, since UTF-16 text with ASCII letters holds NUL bytes and would
    // otherwise fail with a message about those.
    if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF"))
        raiseError(errorNumber::badFileContent, Location::csvUtf16, "UTF-16 text; save it as UTF-8");
    // Left in place, the mark would become part of the first field, and a quote after it would not
    // open a quoted field.
    if (head.starts_with(utf8Mark)) head.erase(0, utf8Mark.size());

    const char chosen = delimiter ? *delimiter : csvDelimiterOf(head);
    CsvParser parser(chosen, window);
    parser.feed(head);
    for (;;) {
        const std::size_t count = input.readRaw(piece);
        if (count == 0) break;
        parser.feed(std::string_view(piece.data(), count));
    }
    parser.finish();

    // A delimiter byte beyond ASCII is a character of a one-byte encoding; in
    // UTF-8 it would cut characters apart.
    const bool utf8 = parser.validUtf8() && static_cast<unsigned char>(chosen) < 0x80;
    std::vector<int> columnChars;
    table.cells().reserve(parser.cells.size());
    for (RawCell& raw : parser.cells) {
        const DrawingText text = drawingText(raw.raw, utf8);
        raw.raw = {};
        // Indexed by table column, with entry 0 unused. Columns skipped on the way get the minimum
        // of 9 as well.
        if (columnChars.size() <= static_cast<std::size_t>(raw.column)) columnChars.resize(raw.column + 1, 9);
        columnChars[raw.column] = std::max(columnChars[raw.column], text.characters());
        // Tested on the drawing text, where tabs and line breaks are already blanks and may
        // surround a number. A character turned into an escape makes the field text.
        const CellKind kind = cellNumber(text.text()) ? CellKind::number : CellKind::text;
        table.addCell(TableCell{raw.row, raw.column, kind, CellAlignment::general, 0, text.full(),
                                table.keepText(text.text())});
    }
    for (std::size_t column = 1; column < columnChars.size(); ++column)
        table.setColumnChars(static_cast<std::int64_t>(column), static_cast<std::int64_t>(column), columnChars[column]);
    return parser.cellsOutside;
}
