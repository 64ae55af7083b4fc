/*
 * Turns spreadsheet day numbers and ISO 8601 dates and durations into drawing text, and ISO values
 * into day numbers or seconds. Day numbers become whole seconds first and are then split into day
 * and clock time, so rounding carries into the date. ISO text is read by small helpers that share
 * an index into the text and move it only past what they accept; a reader returns nothing unless
 * the whole text fits its form. Both routes end in dateText and clockText, which fix the layout.
 */
#include "sheets/CellDates.h"

#include <cmath>
#include <cstdint>

#include "sheets/CivilDays.h"

namespace {

// Only a remainder of zero is asked for, so the rule also works for negative years.
bool isLeapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table.
int daysInMonth(std::int64_t year, int month) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

// Keeps the last two digits only: 7 gives 07, but 107 would also give 07.
std::string twoDigits(std::int64_t value) {
    return std::string(1, static_cast<char>('0' + value / 10 % 10)) + static_cast<char>('0' + value % 10);
}

// Elapsed hours can pass 99, and 123 must stay 123, so twoDigits serves only below 10.
std::string hoursText(std::int64_t hours) { return hours < 10 ? twoDigits(hours) : std::to_string(hours); }

std::string dateText(std::int64_t year, int month, int day) {
    // The sign is taken off before padding, so year -44 becomes -0044; a year of five digits or
    // more keeps them all.
    std::string digits = std::to_string(year < 0 ? -year : year);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return (year < 0 ? "-" : "") + digits + "-" + twoDigits(month) + "-" + twoDigits(day);
}

std::string clockText(std::int64_t hours, std::int64_t minutes) { return hoursText(hours) + ":" + twoDigits(minutes); }

constexpr std::int64_t secondsPerDay = 86400;
// 9999-12-31 in the 1900 system; the 1904 system ends on the same day.
constexpr double lastSerial1900 = 2958466;
// Day 0 of the 1904 system is day 1462 of the 1900 system. Both limits are exclusive: the last day
// is 2958465 in one and 2957003 in the other.
constexpr double lastSerial1904 = lastSerial1900 - 1462;

// The value to the nearest second: a stored 12:30 is often a hair below it.
std::optional<std::int64_t> serialSeconds(double serial, double end) {
    // Written as a negated range so that NaN, which fails every comparison, is refused too. A
    // stored 0.5208333333 is about 44999.999997 seconds and rounds to 45000, 12:30, where cutting
    // it off would show 12:29.
    if (!(serial >= 0 && serial < end)) return std::nullopt;
    return static_cast<std::int64_t>(std::llround(static_cast<long double>(serial) * secondsPerDay));
}

// Reads exactly count digits at the index, moving past them.
std::optional<std::int64_t> readDigits(std::string_view text, std::size_t& at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    at += count;
    return value;
}

// Reads a run of one or more digits (at most 12) at the index.
std::optional<std::int64_t> readNumberRun(std::string_view text, std::size_t& at) {
    std::size_t count = 0;
    while (at + count < text.size() && text[at + count] >= '0' && text[at + count] <= '9') ++count;
    // Twelve digits times 86400 is below 8.7e16, well inside 64 bits, so no single part of a
    // duration can overflow.
    if (count == 0 || count > 12) return std::nullopt;
    return readDigits(text, at, count);
}

// A character that does not match leaves the index alone, so callers can try alternatives one
// after another.
bool skip(std::string_view text, std::size_t& at, char c) {
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

// The fraction digits after a decimal point, passed over.
void skipFraction(std::string_view text, std::size_t& at) {
    if (skip(text, at, '.') || skip(text, at, ','))
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
}

// The parts of an ISO 8601 date, [-]YYYY-MM-DD[THH:MM[:SS[.fraction]][zone]].
struct IsoDate {
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    bool hasTime = false;
    std::int64_t hour = 0;
    std::int64_t minute = 0;
    double second = 0;
};

std::optional<IsoDate> readIsoDate(std::string_view text) {
    std::size_t at = 0;
    const bool negative = skip(text, at, '-');
    std::size_t yearDigits = 0;
    while (at + yearDigits < text.size() && text[at + yearDigits] >= '0' && text[at + yearDigits] <= '9') ++yearDigits;
    if (yearDigits < 4 || yearDigits > 9) return std::nullopt;
    const std::optional<std::int64_t> year = readDigits(text, at, yearDigits);
    if (!skip(text, at, '-')) return std::nullopt;
    const std::optional<std::int64_t> month = readDigits(text, at, 2);
    if (!month || !skip(text, at, '-')) return std::nullopt;
    const std::optional<std::int64_t> day = readDigits(text, at, 2);
    // The month is checked before daysInMonth uses it as an index, and the day only after that,
    // because its limit depends on year and month.
    if (!year || !day || *month < 1 || *month > 12) return std::nullopt;
    IsoDate date;
    date.year = negative ? -*year : *year;
    date.month = static_cast<int>(*month);
    if (*day < 1 || *day > daysInMonth(date.year, date.month)) return std::nullopt;
    date.day = static_cast<int>(*day);
    if (at == text.size()) return date;

    // Only a T may follow the date: a space before the time, or a zone without a time, makes the
    // text no date.
    if (!skip(text, at, 'T')) return std::nullopt;
    const std::optional<std::int64_t> hour = readDigits(text, at, 2);
    if (!hour || !skip(text, at, ':')) return std::nullopt;
    const std::optional<std::int64_t> minute = readDigits(text, at, 2);
    if (!minute || *hour > 23 || *minute > 59) return std::nullopt;
    date.hasTime = true;
    date.hour = *hour;
    date.minute = *minute;
    if (skip(text, at, ':')) {
        const std::optional<std::int64_t> second = readDigits(text, at, 2);
        // 60 is let through for a leap second.
        if (!second || *second > 60) return std::nullopt;
        date.second = static_cast<double>(*second);
        const std::size_t fractionStart = at;
        skipFraction(text, at);
        // True only when at least one digit follows the separator. For 45.25 the loop adds 2 * 0.1
        // and 5 * 0.01 to 45.
        if (at > fractionStart + 1) {
            double scale = 0.1;
            for (std::size_t i = fractionStart + 1; i < at; ++i, scale /= 10) date.second += (text[i] - '0') * scale;
        }
    }
    // A zone: Z, or +HH:MM / -HH:MM.
    if (!skip(text, at, 'Z') && (skip(text, at, '+') || skip(text, at, '-'))) {
        // The offset is checked for its shape only and not applied: the time stays as written.
        if (!readDigits(text, at, 2) || !skip(text, at, ':') || !readDigits(text, at, 2)) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    return date;
}


}  // namespace

std::optional<std::string> serialDateText(double serial, bool date1904, bool withTime) {
    const std::optional<std::int64_t> seconds = serialSeconds(serial, date1904 ? lastSerial1904 : lastSerial1900);
    if (!seconds) return std::nullopt;
    // Splitting after the rounding lets 1.999999 become 172800 seconds, day 2 at 00:00, instead of
    // day 1 at 24:00.
    const std::int64_t day = *seconds / secondsPerDay;
    const std::int64_t secondOfDay = *seconds % secondsPerDay;
    // Days from 1970-01-01 to 1904-01-01, 1899-12-31 and 1899-12-30 (the last one
    // counts past the 1900-02-29 that never was).
    constexpr std::int64_t january1of1904 = -24107;
    constexpr std::int64_t december31of1899 = -25568;
    constexpr std::int64_t december30of1899 = -25569;
    std::string text;
    if (date1904) {
        const CivilDay date = civilFromDays(january1of1904 + day);
        text = dateText(date.year, date.month, date.day);
    } else if (day == 0) {
        text = "1900-01-00";
    } else if (day == 60) {
        text = "1900-02-29";
    } else {
        // Day 59 is -25568 + 59 = -25509, 1900-02-28, and day 61 is -25569 + 61 = -25508,
        // 1900-03-01. The later base takes up the extra day 60, which has no civil date and is
        // answered above.
        const CivilDay date = civilFromDays((day < 60 ? december31of1899 : december30of1899) + day);
        text = dateText(date.year, date.month, date.day);
    }
    if (withTime) text += " " + clockText(secondOfDay / 3600, secondOfDay % 3600 / 60);
    return text;
}

std::optional<std::string> serialTimeText(double serial, bool elapsed) {
    const std::optional<std::int64_t> seconds = serialSeconds(serial, lastSerial1900);
    if (!seconds) return std::nullopt;
    // 2.25 is 194400 seconds: 54:00 elapsed, or 21600 seconds and 06:00 as a time of day.
    const std::int64_t counted = elapsed ? *seconds : *seconds % secondsPerDay;
    return clockText(counted / 3600, counted % 3600 / 60);
}

std::optional<std::string> isoDateText(std::string_view text) {
    const std::optional<IsoDate> date = readIsoDate(text);
    if (!date) return std::nullopt;
    std::string result = dateText(date->year, date->month, date->day);
    if (!date->hasTime) return result;
    return result + " " + clockText(date->hour, date->minute);
}

// Dates before March 1900 do not come back unchanged through serialDateText in the 1900 system:
// 1900-01-01 gives 2 here, which that method shows as 1900-01-02.
std::optional<double> serialOfIsoDate(std::string_view text) {
    const std::optional<IsoDate> date = readIsoDate(text);
    if (!date) return std::nullopt;
    // 1899-12-30 is 25569 days before 1970-01-01.
    const double day = static_cast<double>(daysFromCivil(date->year, date->month, date->day) + 25569);
    return day + (date->hour * 3600.0 + date->minute * 60.0 + date->second) / secondsPerDay;
}

std::optional<std::string> isoDurationText(std::string_view text) {
    const std::optional<std::int64_t> seconds = isoDurationSeconds(text);
    if (!seconds) return std::nullopt;
    // The sign is set aside because dividing a negative count would hand negative digits to
    // clockText. -PT1H30M is -5400 seconds and gives -01:30; -PT30S gives -00:00.
    const std::int64_t magnitude = *seconds < 0 ? -*seconds : *seconds;
    return (*seconds < 0 ? "-" : "") + clockText(magnitude / 3600, magnitude % 3600 / 60);
}

std::optional<double> daysOfIsoDuration(std::string_view text) {
    const std::optional<std::int64_t> seconds = isoDurationSeconds(text);
    if (!seconds) return std::nullopt;
    return static_cast<double>(*seconds) / secondsPerDay;
}

// Adds up number and unit pairs: P1DT2H30M is 86400 + 7200 + 1800 = 95400. Years, months and weeks
// are refused, M counting as minutes after the T only. The order of units is not checked, and a
// repeated unit adds again.
std::optional<std::int64_t> isoDurationSeconds(std::string_view text) {
    std::size_t at = 0;
    const bool negative = skip(text, at, '-');
    if (!skip(text, at, 'P')) return std::nullopt;
    std::int64_t seconds = 0;
    bool anyPart = false;
    bool inTime = false;
    while (at < text.size()) {
        if (!inTime && skip(text, at, 'T')) {
            inTime = true;
            continue;
        }
        const std::optional<std::int64_t> value = readNumberRun(text, at);
        if (!value) return std::nullopt;
        if (inTime) skipFraction(text, at);
        // A number without a unit is refused; the check also guards the read of text[at] below.
        if (at == text.size()) return std::nullopt;
        const char unit = text[at++];
        if (!inTime && unit == 'D') {
            seconds += *value * secondsPerDay;
        } else if (inTime && unit == 'H') {
            seconds += *value * 3600;
        } else if (inTime && unit == 'M') {
            seconds += *value * 60;
        } else if (inTime && unit == 'S') {
            seconds += *value;
        } else {
            return std::nullopt;
        }
        anyPart = true;
    }
    // Refuses P and PT, which name no amount.
    if (!anyPart) return std::nullopt;
    return negative ? -seconds : seconds;
}
