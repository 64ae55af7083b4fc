// Reading a format code: sections split at semicolons outside quotes, escapes
// and brackets; each section's tokens read, then its kind decided and its
// placeholders numbered within their parts.
#include <algorithm>
#include <cstddef>

#include "sheets/FormatSection.h"

namespace {

// Depends on the order of TokenKind: year and the kinds declared after it count as date or time.
bool isDateKind(TokenKind kind) { return kind >= TokenKind::year; }

// The kind of token, skipping literals, before or after a place; literal when none.
TokenKind neighbour(const std::vector<FormatToken>& tokens, std::size_t at, int step) {
    // The index is signed so that a step back from 0 gives -1 and ends the loop.
    for (auto i = static_cast<std::ptrdiff_t>(at) + step; i >= 0 && i < static_cast<std::ptrdiff_t>(tokens.size());
         i += step)
        if (tokens[i].kind != TokenKind::literal) return tokens[i].kind;
    return TokenKind::literal;
}

// In a date section, digits, points and commas are literal except the
// fractions of a second (ss.00); m and mm after hours or before seconds are minutes.
bool finishDateSection(FormatSection& s) {
    // A new list, because a point and its zeros become one token and others turn into literals;
    // the old list is read by index until it is replaced at the end.
    std::vector<FormatToken> tokens;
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
            // General or @ beside a date makes the whole code unreadable, not just this section.
            return false;
        case TokenKind::decimalPoint: {
            const bool afterSeconds = !tokens.empty() && (tokens.back().kind == TokenKind::second ||
                                                          tokens.back().kind == TokenKind::elapsedSeconds);
            // For ss.00 with the point at i, end becomes i + 3, so there are 2 fraction digits.
            // Without a zero after it, or seconds directly before it, the point is a plain
            // literal.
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
            // Leaves i on the last zero so that the loop goes on after it; otherwise the zeros
            // would be added again as literals.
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
    // Runs once the list is complete, since an m may depend on seconds to its right. A count of 3
    // or more stays a month.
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

// Returns a reference, so that the caller can number a placeholder and raise the count of its part
// in one step.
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
        // Looks past literals and further commas, so in 0,, both commas reach the end and the
        // shift is -6, a division by a million. In #,##0 an integer digit follows, so the comma
        // groups. One between fraction digits, as in 0.0,0, does nothing.
        std::size_t next = i + 1;
        auto passes = [](TokenKind kind) {
            return kind == TokenKind::literal || kind == TokenKind::comma || kind == TokenKind::general;
        };
        while (next < tokens.size() && passes(tokens[next].kind)) ++next;
        if (next == tokens.size() || tokens[next].kind == TokenKind::decimalPoint ||
            tokens[next].kind == TokenKind::exponent)
            section.decimalShift -= 3;
        else if (tokens[next].kind == TokenKind::digit && tokens[next].part == DigitPart::integer)
            section.grouping = true;
    }
}

// A point or exponent where a number has none left is shown as written.
void makeLiteral(FormatSection& section, FormatToken& token) {
    // A point needs only the last byte, an exponent both, with otherSymbol first. The kind must be
    // read for the bytes and the length before it is overwritten.
    const char bytes[] = {token.kind == TokenKind::exponent ? token.otherSymbol : token.symbol, token.symbol};
    const std::size_t length = token.kind == TokenKind::exponent ? 2 : 1;
    token.kind = TokenKind::literal;
    token.offset = static_cast<std::uint16_t>(section.literals.size());
    token.length = static_cast<std::uint16_t>(length);
    section.literals.append(bytes + 2 - length, length);
}

void finishNumberSection(FormatSection& section) {
    auto& tokens = section.tokens;
    // The first slash decides: the section is a fraction even with an exponent in it, and points,
    // exponents and further slashes become literals.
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
        // Moves only forward, from integer to fraction to exponent: in 0.0E+0.0 the second point
        // falls in the exponent and becomes a literal, and the last 0 is an exponent digit.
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
        // Must come before the count is raised, since a count of 0 marks the first integer
        // placeholder.
        if (token.part == DigitPart::integer && section.integerDigits == 0) section.firstIntegerSymbol = token.symbol;
        // The token gets its index in its part, from 0 at the left, and the section ends with the
        // total: in 0.00 the fraction digits get 0 and 1, and fractionDigits becomes 2.
        token.count = digitsOf(section, token.part)++;
    }
    // Comes last, as it reads the part given to each digit above.
    readCommas(section);
}

bool readSection(std::string_view text, FormatSection& section) {
    if (!readTokens(text, section)) return false;
    const auto& tokens = section.tokens;
    // Dates are tested before text, so a section with both a date and @ reaches finishDateSection,
    // which refuses it.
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
    // Runs one past the last character, so that the end of the code closes the last section as a
    // semicolon would.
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
                // The next character belongs to this one, so a semicolon after a backslash does
                // not end the section.
                if (i + 1 < code.size()) ++i;
                continue;
            }
            if (c != ';') continue;
        }
        // A fifth section is refused; those already read stay in the list, and the NumberFormat
        // constructor clears them.
        if (sections.size() == 4) return false;
        if (!readSection(code.substr(start, i - start), sections.emplace_back())) return false;
        start = i + 1;
    }
    return true;
}

// Meant for a section with hasCondition set, which sectionFor tests before it calls this.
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
