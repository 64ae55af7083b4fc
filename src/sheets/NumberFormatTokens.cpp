// Reading one section of a format code into tokens: quoted and escaped text,
// blanks and fills, bracketed tags, placeholders, date and time codes.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <utility>

#include "sheets/FormatSection.h"

namespace {

// Changes ASCII letters only and ignores the locale, so the bytes of UTF-8 characters pass through
// untouched.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(text[i]) != lower(prefix[i])) return false;
    return true;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && startsWithIgnoringCase(a, b);
}

// The bytes of the UTF-8 character that starts at `at`, so that \€ or _€ take all of it.
std::size_t characterLength(std::string_view text, std::size_t at) {
    // The lead byte tells the length; a character cut short by the end of the text is clipped to
    // the bytes that remain.
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - at);
}

// Walks the text once from left to right and appends to the section it was given. Numbers shown as
// text, such as a fixed denominator or a percent sign, also leave their mark in the section's own
// fields.
class SectionReader {
public:
    explicit SectionReader(FormatSection& section) : section_(section) {}

    bool read(std::string_view text);

private:
    void addLiteral(std::string_view bytes);
    // Digit tokens leave here with a count of 0 and no part chosen. The functions that lay out
    // numbers read those as the placeholder's index and its side of the number, so both must be
    // filled in before a section is shown.
    void add(TokenKind kind, char symbol = 0, std::uint16_t count = 0) {
        FormatToken token;
        token.kind = kind;
        token.symbol = symbol;
        token.count = count;
        section_.tokens.push_back(token);
    }
    bool readBracket(std::string_view content);
    bool readCondition(std::string_view content);
    // Tells the slash of a fraction from the one in d/m/yyyy, which follows a date token and stays
    // plain text.
    bool lastIsDigit() const {
        return !section_.tokens.empty() && section_.tokens.back().kind == TokenKind::digit;
    }

    FormatSection& section_;
};

// The text of all literals lies end to end in section_.literals, and a token holds only its offset
// and length there. Neighbouring pieces become one token: "a"\b gives a single literal of length
// 2.
void SectionReader::addLiteral(std::string_view bytes) {
    if (bytes.empty()) return;
    auto& tokens = section_.tokens;
    const bool extend = !tokens.empty() && tokens.back().kind == TokenKind::literal &&
                        tokens.back().offset + tokens.back().length == section_.literals.size();
    if (!extend) {
        // The kind is left at its default, so this relies on a new FormatToken being a literal.
        FormatToken token;
        token.offset = static_cast<std::uint16_t>(section_.literals.size());
        tokens.push_back(token);
    }
    section_.literals += bytes;
    tokens.back().length = static_cast<std::uint16_t>(tokens.back().length + bytes.size());
}

bool SectionReader::readCondition(std::string_view content) {
    // The two-character operators come first: if < were tried before <=, the rest of <=5 would be
    // =5, which is not a number.
    static constexpr std::pair<std::string_view, Comparison> operators[] = {
        {"<=", Comparison::lessOrEqual}, {">=", Comparison::greaterOrEqual}, {"<>", Comparison::notEqual},
        {"<", Comparison::less},         {">", Comparison::greater},         {"=", Comparison::equal},
    };
    for (const auto& [text, comparison] : operators) {
        if (content.substr(0, text.size()) != text) continue;
        std::string_view number = content.substr(text.size());
        while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
        double value = 0;
        const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
        // The number must reach the end of the bracket, so [>5x] is refused. The section's
        // condition is set only after this check.
        if (result.ec != std::errc() || result.ptr != number.data() + number.size()) return false;
        section_.hasCondition = true;
        section_.comparison = comparison;
        section_.conditionValue = value;
        return true;
    }
    return false;
}

// Returns false for a tag it does not know, which makes read refuse the whole section. Colours and
// digit systems are accepted but add nothing to the section.
bool SectionReader::readBracket(std::string_view content) {
    static constexpr std::string_view colours[] = {"Black", "Blue",  "Cyan",   "Green",
                                                   "Magenta", "Red", "White", "Yellow"};
    if (content.empty()) return false;
    if (content.front() == '$') {
        // [$€-407]: the symbol before the locale is shown; [$-409] is the locale alone.
        addLiteral(content.substr(1, content.find('-', 1) - 1));
        return true;
    }
    if (content.front() == '<' || content.front() == '>' || content.front() == '=') return readCondition(content);
    const char letter = lower(content.front());
    // Each character must be the same letter, so [hh] is an elapsed time while [Magenta] goes on
    // to the colours. The length becomes the minimum number of digits, at most 16.
    if ((letter == 'h' || letter == 'm' || letter == 's') &&
        std::all_of(content.begin(), content.end(), [letter](char c) { return lower(c) == letter; })) {
        const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(content.size(), 16));
        add(letter == 'h' ? TokenKind::elapsedHours
                          : letter == 'm' ? TokenKind::elapsedMinutes : TokenKind::elapsedSeconds,
            0, count);
        return true;
    }
    for (std::string_view colour : colours)
        if (equalsIgnoringCase(content, colour)) return true;
    if (startsWithIgnoringCase(content, "Color")) {
        int number = 0;
        const auto digits = content.substr(5);
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // Only Color1 to Color56 pass, with nothing after the number.
        return result.ec == std::errc() && result.ptr == digits.data() + digits.size() && number >= 1 &&
               number <= 56;
    }
    // Native digits of East Asian locales: shown as Western digits.
    return startsWithIgnoringCase(content, "DBNum") || startsWithIgnoringCase(content, "NatNum");
}

// On false the tokens read so far stay in the section, so the caller must not show it. The order
// of the branches matters: a longer code is tried before the single letters it contains.
bool SectionReader::read(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const std::string_view rest = text.substr(i);
        if (c == '"') {
            // A backslash has no meaning between quotes; the next quote ends the text, and a
            // missing one refuses the section.
            const std::size_t end = text.find('"', i + 1);
            if (end == std::string_view::npos) return false;
            addLiteral(text.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == '\\' || c == '_' || c == '*') {
            // These three need a character after them, and it is consumed whole even when it takes
            // several bytes.
            if (i + 1 >= text.size()) return false;
            const std::size_t length = characterLength(text, i + 1);
            if (c == '\\') addLiteral(text.substr(i + 1, length));
            if (c == '_') addLiteral(" ");  // a blank as wide as the character: one blank
            i += 1 + length;                // a fill (*) is dropped
        } else if (c == '[') {
            const std::size_t end = text.find(']', i + 1);
            if (end == std::string_view::npos || !readBracket(text.substr(i + 1, end - i - 1))) return false;
            i = end + 1;
        } else if (c == '0' || c == '#' || c == '?') {
            add(TokenKind::digit, c);
            ++i;
        } else if (c == '.' || c == ',') {
            add(c == '.' ? TokenKind::decimalPoint : TokenKind::comma, c);
            ++i;
        } else if (c == '%') {
            addLiteral("%");
            // The sign is both shown and counted: 0%% shifts the point by 4, so 0.5 shows as
            // 5000%%.
            section_.decimalShift += 2;
            ++i;
        } else if ((c == 'E' || c == 'e') && rest.size() > 1 && (rest[1] == '+' || rest[1] == '-')) {
            // The token keeps the sign in symbol and the E, in the case it was written, in
            // otherSymbol. An E without a sign after it falls through to plain text.
            add(TokenKind::exponent, rest[1]);
            section_.tokens.back().otherSymbol = c;
            i += 2;
        } else if (c == '/' && lastIsDigit()) {
            // Looks ahead over digits and placeholders to decide what the slash means. In # ?/16
            // it finds 16, a fixed denominator; in # ?/? it finds a placeholder, which the loop
            // then reads as usual; with neither, the slash is text.
            const std::size_t end = std::min(text.find_first_not_of("0123456789?#", i + 1), text.size());
            const std::string_view after = text.substr(i + 1, end - i - 1);
            if (after.empty()) {
                addLiteral("/");
                ++i;
                continue;
            }
            add(TokenKind::slash, '/');
            ++i;
            if (after.front() >= '1' && after.front() <= '9' &&
                after.find_first_of("?#") == std::string_view::npos) {
                // Nine digits make at most 999999999, which fits in 32 bits.
                if (after.size() > 9) return false;
                std::from_chars(after.data(), after.data() + after.size(), section_.fixedDenominator);
                addLiteral(after);
                // The last token is the slash, so addLiteral has just made a new one, and changing
                // its kind touches no earlier text. Text that follows starts its own token, as
                // this is no longer a literal.
                section_.tokens.back().kind = TokenKind::fixedDenominator;
                // Skips the digits already taken; otherwise the 0 of a denominator such as 10
                // would be read again as a placeholder.
                i = end;
            }
        } else if (c == '@') {
            add(TokenKind::text);
            ++i;
        } else if (startsWithIgnoringCase(rest, "General")) {
            add(TokenKind::general);
            section_.hasGeneral = true;
            i += 7;
        } else if (startsWithIgnoringCase(rest, "AM/PM")) {
            // Taken as one code, since otherwise each M would be read as a month. The symbol stays
            // 0, which showDateSection reads as AM/PM.
            add(TokenKind::amPm);
            i += 5;
        } else if (startsWithIgnoringCase(rest, "A/P")) {
            add(TokenKind::amPm, rest[0]);
            section_.tokens.back().otherSymbol = rest[2];
            i += 3;
        } else if (const char letter = lower(c); letter == 'y' || letter == 'm' || letter == 'd' ||
                                                  letter == 'h' || letter == 's') {
            std::size_t end = i;
            while (end < text.size() && lower(text[end]) == letter) ++end;
            // The length of the run picks the form, so mmm is one token of 3. The cap of 16 is
            // above every length that showDateSection tells apart.
            const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(end - i, 16));
            // Every run of m becomes a month here, also in h:mm. Minutes are shown only for
            // TokenKind::minute, so such a token needs that kind before it reaches
            // showDateSection.
            add(letter == 'y'   ? TokenKind::year
                : letter == 'm' ? TokenKind::month
                : letter == 'd' ? TokenKind::day
                : letter == 'h' ? TokenKind::hour
                                : TokenKind::second,
                0, count);
            i = end;
        } else {
            // Whatever is no code shows as itself, such as a space, a colon or a letter outside
            // ASCII.
            const std::size_t length = characterLength(text, i);
            addLiteral(text.substr(i, length));
            i += length;
        }
    }
    return true;
}

}  // namespace

// Adds to what the section already holds, so pass a fresh one.
bool readTokens(std::string_view text, FormatSection& section) {
    SectionReader reader(section);
    return reader.read(text);
}
