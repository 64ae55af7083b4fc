// Reading a format code: sections split at semicolons outside quotes, escapes
// and brackets; each section read into tokens, then its kind decided and its
// placeholders numbered within their parts.
#include <algorithm>
#include <charconv>
#include <cstddef>

#include "sheets/FormatSection.h"

namespace {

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
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - at);
}

bool isDateKind(TokenKind kind) { return kind >= TokenKind::year; }

class SectionReader {
public:
    explicit SectionReader(FormatSection& section) : section_(section) {}

    bool read(std::string_view text);

private:
    void addLiteral(std::string_view bytes);
    void add(TokenKind kind, char symbol = 0, std::uint16_t count = 0) {
        FormatToken token;
        token.kind = kind;
        token.symbol = symbol;
        token.count = count;
        section_.tokens.push_back(token);
    }
    bool readBracket(std::string_view content);
    bool readCondition(std::string_view content);
    bool lastIsDigit() const {
        return !section_.tokens.empty() && section_.tokens.back().kind == TokenKind::digit;
    }

    FormatSection& section_;
};

void SectionReader::addLiteral(std::string_view bytes) {
    if (bytes.empty()) return;
    auto& tokens = section_.tokens;
    const bool extend = !tokens.empty() && tokens.back().kind == TokenKind::literal &&
                        tokens.back().offset + tokens.back().length == section_.literals.size();
    if (!extend) {
        FormatToken token;
        token.offset = static_cast<std::uint16_t>(section_.literals.size());
        tokens.push_back(token);
    }
    section_.literals += bytes;
    tokens.back().length = static_cast<std::uint16_t>(tokens.back().length + bytes.size());
}

bool SectionReader::readCondition(std::string_view content) {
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
        if (result.ec != std::errc() || result.ptr != number.data() + number.size()) return false;
        section_.hasCondition = true;
        section_.comparison = comparison;
        section_.conditionValue = value;
        return true;
    }
    return false;
}

bool SectionReader::readBracket(std::string_view content) {
    static constexpr std::string_view colours[] = {"Black", "Blue",  "Cyan",   "Green",
                                                   "Magenta", "Red", "White", "Yellow"};
    if (content.empty()) return false;
    section_.hasTag = true;
    if (content.front() == '$') {
        // [$€-407]: the symbol before the locale is shown; [$-409] is the locale alone.
        addLiteral(content.substr(1, content.find('-', 1) - 1));
        return true;
    }
    if (content.front() == '<' || content.front() == '>' || content.front() == '=') return readCondition(content);
    const char letter = lower(content.front());
    if ((letter == 'h' || letter == 'm' || letter == 's') &&
        std::all_of(content.begin(), content.end(), [letter](char c) { return lower(c) == letter; })) {
        section_.hasTag = false;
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
        return result.ec == std::errc() && result.ptr == digits.data() + digits.size() && number >= 1 &&
               number <= 56;
    }
    // Native digits of East Asian locales: shown as Western digits.
    return startsWithIgnoringCase(content, "DBNum") || startsWithIgnoringCase(content, "NatNum");
}

bool SectionReader::read(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const std::string_view rest = text.substr(i);
        if (c == '"') {
            const std::size_t end = text.find('"', i + 1);
            if (end == std::string_view::npos) return false;
            addLiteral(text.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == '\\' || c == '_' || c == '*') {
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
            section_.decimalShift += 2;
            ++i;
        } else if ((c == 'E' || c == 'e') && rest.size() > 1 && (rest[1] == '+' || rest[1] == '-')) {
            add(TokenKind::exponent, rest[1]);
            section_.tokens.back().otherSymbol = c;
            i += 2;
        } else if (c == '/' && lastIsDigit()) {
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
                if (after.size() > 9) return false;
                std::from_chars(after.data(), after.data() + after.size(), section_.fixedDenominator);
                addLiteral(after);
                section_.tokens.back().kind = TokenKind::fixedDenominator;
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
            const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(end - i, 16));
            add(letter == 'y'   ? TokenKind::year
                : letter == 'm' ? TokenKind::month
                : letter == 'd' ? TokenKind::day
                : letter == 'h' ? TokenKind::hour
                                : TokenKind::second,
                0, count);
            i = end;
        } else {
            const std::size_t length = characterLength(text, i);
            addLiteral(text.substr(i, length));
            i += length;
        }
    }
    return true;
}

// The kind of token, skipping literals, before or after a place; literal when none.
TokenKind neighbour(const std::vector<FormatToken>& tokens, std::size_t at, int step) {
    for (auto i = static_cast<std::ptrdiff_t>(at) + step; i >= 0 && i < static_cast<std::ptrdiff_t>(tokens.size());
         i += step)
        if (tokens[i].kind != TokenKind::literal) return tokens[i].kind;
    return TokenKind::literal;
}

// In a date section, digits, points and commas are literal except the
// fractions of a second (ss.00); m and mm after hours or before seconds are minutes.
bool finishDateSection(FormatSection& section) {
    std::vector<FormatToken> tokens;
    FormatSection& s = section;
    auto literal = [&](std::string_view bytes) {
        FormatToken token;
        token.offset = static_cast<std::uint16_t>(s.literals.size());
        token.length = static_cast<std::uint16_t>(bytes.size());
        s.literals += bytes;
        tokens.push_back(token);
    };
    for (std::size_t i = 0; i < s.tokens.size(); ++i) {
        FormatToken token = s.tokens[i];
        switch (token.kind) {
        case TokenKind::general:
        case TokenKind::text:
            return false;
        case TokenKind::decimalPoint: {
            const bool afterSeconds = !tokens.empty() && (tokens.back().kind == TokenKind::second ||
                                                          tokens.back().kind == TokenKind::elapsedSeconds);
            std::size_t end = i + 1;
            while (end < s.tokens.size() && s.tokens[end].kind == TokenKind::digit && s.tokens[end].symbol == '0')
                ++end;
            if (!afterSeconds || end == i + 1) {
                literal(".");
                break;
            }
            if (end - i - 1 > 3) return false;
            token.kind = TokenKind::subSecond;
            token.count = static_cast<std::uint16_t>(end - i - 1);
            s.subSecondDigits = std::max<int>(s.subSecondDigits, token.count);
            tokens.push_back(token);
            i = end - 1;
            break;
        }
        case TokenKind::digit:
        case TokenKind::comma:
        case TokenKind::slash:
            literal(std::string_view(&s.tokens[i].symbol, 1));
            break;
        case TokenKind::exponent: {
            const char bytes[] = {token.otherSymbol, token.symbol};
            literal(std::string_view(bytes, 2));
            break;
        }
        case TokenKind::amPm:
            s.twelveHour = true;
            tokens.push_back(token);
            break;
        default:
            tokens.push_back(token);
        }
    }
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::month || tokens[i].count > 2) continue;
        const TokenKind before = neighbour(tokens, i, -1);
        const TokenKind after = neighbour(tokens, i, 1);
        if (before == TokenKind::hour || before == TokenKind::elapsedHours || after == TokenKind::second ||
            after == TokenKind::elapsedSeconds)
            tokens[i].kind = TokenKind::minute;
    }
    s.tokens = std::move(tokens);
    s.kind = SectionKind::dateTime;
    return true;
}

std::uint16_t& digitsOf(FormatSection& section, DigitPart part) {
    switch (part) {
    case DigitPart::integer: return section.integerDigits;
    case DigitPart::fraction: return section.fractionDigits;
    case DigitPart::exponent: return section.exponentDigits;
    case DigitPart::numerator: return section.numeratorDigits;
    case DigitPart::denominator: break;
    }
    return section.denominatorDigits;
}

// A comma between integer placeholders groups thousands; one after the last
// placeholder of the integer or fraction part divides by a thousand.
void readCommas(FormatSection& section) {
    const auto& tokens = section.tokens;
    bool digitBefore = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::digit) digitBefore = true;
        if (tokens[i].kind != TokenKind::comma || !digitBefore) continue;
        std::size_t next = i + 1;
        while (next < tokens.size() && (tokens[next].kind == TokenKind::literal || tokens[next].kind == TokenKind::comma ||
                                        tokens[next].kind == TokenKind::general))
            ++next;
        if (next == tokens.size() || tokens[next].kind == TokenKind::decimalPoint ||
            tokens[next].kind == TokenKind::exponent)
            section.decimalShift -= 3;
        else if (tokens[next].kind == TokenKind::digit && tokens[next].part == DigitPart::integer)
            section.grouping = true;
    }
}

// A point or exponent where a number has none left is shown as written.
void makeLiteral(FormatSection& section, FormatToken& token) {
    const char bytes[] = {token.kind == TokenKind::exponent ? token.otherSymbol : token.symbol, token.symbol};
    const std::size_t length = token.kind == TokenKind::exponent ? 2 : 1;
    token.kind = TokenKind::literal;
    token.offset = static_cast<std::uint16_t>(section.literals.size());
    token.length = static_cast<std::uint16_t>(length);
    section.literals.append(bytes + 2 - length, length);
}

void finishNumberSection(FormatSection& section) {
    auto& tokens = section.tokens;
    const auto slash = std::find_if(tokens.begin(), tokens.end(),
                                    [](const FormatToken& t) { return t.kind == TokenKind::slash; });
    const bool scientific = std::any_of(tokens.begin(), tokens.end(),
                                        [](const FormatToken& t) { return t.kind == TokenKind::exponent; });
    if (slash != tokens.end()) {
        section.kind = SectionKind::fraction;
        auto numeratorStart = slash;
        while (numeratorStart != tokens.begin() && std::prev(numeratorStart)->kind == TokenKind::digit)
            --numeratorStart;
        for (auto token = tokens.begin(); token != tokens.end(); ++token) {
            if (token->kind == TokenKind::digit)
                token->part = token > slash ? DigitPart::denominator
                              : token >= numeratorStart ? DigitPart::numerator : DigitPart::integer;
            else if (token->kind == TokenKind::decimalPoint || token->kind == TokenKind::exponent ||
                     (token->kind == TokenKind::slash && token != slash))
                makeLiteral(section, *token);
        }
    } else {
        section.kind = scientific ? SectionKind::scientific : SectionKind::number;
        DigitPart part = DigitPart::integer;
        for (auto& token : tokens) {
            if (token.kind == TokenKind::decimalPoint) {
                if (part == DigitPart::integer) {
                    part = DigitPart::fraction;
                } else {
                    makeLiteral(section, token);
                }
            } else if (token.kind == TokenKind::exponent) {
                if (part == DigitPart::exponent) {
                    makeLiteral(section, token);
                } else {
                    part = DigitPart::exponent;
                }
            } else if (token.kind == TokenKind::digit) {
                token.part = part;
            }
        }
    }
    for (auto& token : tokens) {
        if (token.kind != TokenKind::digit) continue;
        if (token.part == DigitPart::integer && section.integerDigits == 0) section.firstIntegerSymbol = token.symbol;
        token.count = digitsOf(section, token.part)++;
    }
    readCommas(section);
}

bool readSection(std::string_view text, FormatSection& section) {
    SectionReader reader(section);
    if (!reader.read(text)) return false;
    const auto& tokens = section.tokens;
    if (std::any_of(tokens.begin(), tokens.end(), [](const FormatToken& t) { return isDateKind(t.kind); }))
        return finishDateSection(section);
    if (std::any_of(tokens.begin(), tokens.end(), [](const FormatToken& t) { return t.kind == TokenKind::text; })) {
        section.kind = SectionKind::text;
        return true;
    }
    finishNumberSection(section);
    return true;
}

}  // namespace

bool readFormatCode(std::string_view code, std::vector<FormatSection>& sections) {
    sections.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i <= code.size(); ++i) {
        if (i < code.size()) {
            const char c = code[i];
            if (c == '"') {
                i = code.find('"', i + 1);
                if (i == std::string_view::npos) return false;
                continue;
            }
            if (c == '[') {
                i = code.find(']', i + 1);
                if (i == std::string_view::npos) return false;
                continue;
            }
            if (c == '\\' || c == '_' || c == '*') {
                if (i + 1 < code.size()) ++i;
                continue;
            }
            if (c != ';') continue;
        }
        if (sections.size() == 4) return false;
        if (!readSection(code.substr(start, i - start), sections.emplace_back())) return false;
        start = i + 1;
    }
    return true;
}

bool conditionHolds(const FormatSection& section, double value) {
    const double limit = section.conditionValue;
    switch (section.comparison) {
    case Comparison::less: return value < limit;
    case Comparison::lessOrEqual: return value <= limit;
    case Comparison::greater: return value > limit;
    case Comparison::greaterOrEqual: return value >= limit;
    case Comparison::equal: return value == limit;
    case Comparison::notEqual: break;
    }
    return value != limit;
}
