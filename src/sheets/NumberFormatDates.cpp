// Date and time sections. A serial is rounded once, to the smallest unit shown
// (a second, or the tenths to thousandths of ss.000), and every part is taken
// from that rounded instant, so 23:59:59.6 shown to the second is the next day.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "sheets/CivilDays.h"
#include "sheets/FormatSection.h"

namespace {

// Looked up with month - 1, since the civil month counts from 1; short forms are cut from the
// front of the full name.
constexpr std::string_view monthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
// Looked up with the weekday worked out in showDateSection, where 0 is Sunday.
constexpr std::string_view dayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};

// 30 December 1899, counted from 1 January 1970: serial days count from it,
// those before 1 March 1900 one short for the 29 February that never was.
constexpr std::int64_t december30Of1899 = -25569;

// Day 0 is 1 January 1904 in the 1904 system, 1462 days after the zero of the 1900 system. Days 0
// and 60 of the 1900 system are dates no calendar holds, so they are built by hand and bypass
// civilFromDays.
CivilDay dateOfSerialDay(std::int64_t day, DateSystem dates) {
    if (dates == DateSystem::from1904) return civilFromDays(december30Of1899 + 1462 + day);
    if (day == 0) return CivilDay{1900, 1, 0};
    if (day == 60) return CivilDay{1900, 2, 29};  // the day Lotus 1-2-3 believed in
    // Day 1 gives -25569 + 1 + 1 = -25567, 1 January 1900. Day 59 gives 28 February, and day 61,
    // without the extra day, 1 March.
    return civilFromDays(december30Of1899 + day + (day < 60 ? 1 : 0));
}

// Pads with zeros on the left but never cuts: 7 with two digits is 07, while 123 stays 123. The
// buffer holds the longest 64-bit number with its sign, so to_chars cannot run out of room.
void appendNumber(std::int64_t number, int minimumDigits, std::string& out) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    for (auto digits = end - buffer; digits < minimumDigits; ++digits) out += '0';
    out.append(buffer, end);
}

std::int64_t powerOfTen(int exponent) {
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

}  // namespace

bool showDateSection(const FormatSection& section, double serial, DateSystem dates, std::string& out) {
    // The first day after 31 December 9999.
    const double end = dates == DateSystem::from1900 ? 2958466 : 2957004;
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(serial >= 0 && serial < end)) return false;
    const std::int64_t unitsPerSecond = powerOfTen(section.subSecondDigits);
    const std::int64_t unitsPerDay = 86400 * unitsPerSecond;
    // With no sub-second digits, 23:59:59.6 is 86399.6 units and rounds to 86400, so the divisions
    // below give day 1 and second 0. Rounding the parts one by one could show 23:59:60.
    const std::int64_t units = std::llround(serial * static_cast<double>(unitsPerDay));
    const std::int64_t day = units / unitsPerDay;
    // Rounding can carry the last moment of 9999 into the following day, which the first check let
    // through. Nothing has been added to out at either refusal.
    if (day >= static_cast<std::int64_t>(end)) return false;
    const std::int64_t totalSeconds = units / unitsPerSecond;
    const std::int64_t fraction = units % unitsPerSecond;
    const int secondOfDay = static_cast<int>(totalSeconds % 86400);
    const int hour = secondOfDay / 3600;
    const CivilDay date = dateOfSerialDay(day, dates);
    // In the 1900 system day 1 gives (1 + 6) % 7 = 0, Sunday, and day 61 gives 4, the Thursday
    // that 1 March 1900 was. In the 1904 system day 0 gives 5, a Friday.
    const std::int64_t weekday = (day + (dates == DateSystem::from1900 ? 6 : 5)) % 7;

    for (const FormatToken& token : section.tokens) {
        const int wide = token.count >= 2 ? 2 : 1;
        switch (token.kind) {
        case TokenKind::literal: out += section.literal(token); break;
        case TokenKind::year:
            if (token.count <= 2)
                appendNumber(date.year % 100, 2, out);
            else
                appendNumber(date.year, 4, out);
            break;
        case TokenKind::month: {
            const std::string_view name = monthNames[date.month - 1];
            if (token.count <= 2)
                appendNumber(date.month, wide, out);
            else if (token.count == 3)
                out += name.substr(0, 3);
            else if (token.count == 5)
                out += name.front();
            else
                out += name;
            break;
        }
        case TokenKind::day:
            if (token.count <= 2)
                appendNumber(date.day, wide, out);
            else
                out += token.count == 3 ? dayNames[weekday].substr(0, 3) : dayNames[weekday];
            break;
        case TokenKind::hour: {
            // Hours 0 and 12 both show as 12, and 13 as 1.
            const int shown = section.twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            appendNumber(shown, wide, out);
            break;
        }
        case TokenKind::minute: appendNumber(secondOfDay / 60 % 60, wide, out); break;
        case TokenKind::second: appendNumber(secondOfDay % 60, wide, out); break;
        case TokenKind::subSecond: {
            out += '.';
            // Filled from the right, so 50 thousandths become 050. The buffer sets the limit:
            // neither subSecondDigits nor token.count may exceed 4.
            char digits[4] = {'0', '0', '0', '0'};
            std::int64_t rest = fraction;
            for (int i = section.subSecondDigits - 1; i >= 0; --i, rest /= 10)
                digits[i] = static_cast<char>('0' + rest % 10);
            out.append(digits, token.count);
            break;
        }
        case TokenKind::amPm:
            // Symbol 0 stands for the AM/PM code; an A/P code brings its own two letters and so
            // keeps their case.
            if (token.symbol == 0)
                out += hour < 12 ? "AM" : "PM";
            else
                out += hour < 12 ? token.symbol : token.otherSymbol;
            break;
        // Elapsed counts start from the whole serial and not from the time of day: 1.5 under [h]
        // shows 36.
        case TokenKind::elapsedHours: appendNumber(totalSeconds / 3600, token.count, out); break;
        case TokenKind::elapsedMinutes: appendNumber(totalSeconds / 60, token.count, out); break;
        case TokenKind::elapsedSeconds: appendNumber(totalSeconds, token.count, out); break;
        default: break;
        }
    }
    return true;
}
