/*
 * Converts between day serials and calendar dates, and writes a value as date or time text.
 * Serials before and after day 60, which the calendar does not have, are counted from two
 * different base days. For text the range is checked first; then the whole part goes through the
 * serial conversion to a date, or the fraction becomes a second of the day for a time.
 */
#include "sheets/LotusDates.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "sheets/CivilDays.h"

namespace {

CalendarDate civilOfDays(std::int64_t days) {
    const CivilDay civil = civilFromDays(days);
    return {static_cast<int>(civil.year), civil.month, civil.day};
}

// Counted from here serial 59 is 28 February 1900; from the base below, one day earlier, serial 61
// is 1 March.
const std::int64_t dayBeforeFirst = daysFromCivil(1899, 12, 31);  // serials 1 to 59
const std::int64_t dayBeforeMarch = daysFromCivil(1899, 12, 30);  // serials from 61, past the missing day
constexpr std::int64_t missingDay = 60;

const std::array<const char*, 12> monthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string dateText(LotusFormatKind kind, CalendarDate date) {
    char text[16];
    const char* month = monthNames[static_cast<std::size_t>(date.month - 1)];
    const int year = date.year % 100;
    switch (kind) {
    case LotusFormatKind::dayMonthYear: std::snprintf(text, sizeof text, "%02d-%s-%02d", date.day, month, year); break;
    case LotusFormatKind::dayMonth: std::snprintf(text, sizeof text, "%02d-%s", date.day, month); break;
    case LotusFormatKind::monthYear: std::snprintf(text, sizeof text, "%s-%02d", month, year); break;
    case LotusFormatKind::longDate:
        std::snprintf(text, sizeof text, "%02d/%02d/%02d", date.month, date.day, year);
        break;
    default: std::snprintf(text, sizeof text, "%02d/%02d", date.month, date.day); break;
    }
    return text;
}

// Expects 0 to 86399: 33930 gives 9 hours, 25 minutes and 30 seconds.
std::string timeText(LotusFormatKind kind, int secondOfDay) {
    const int hours = secondOfDay / 3600;
    const int minutes = secondOfDay / 60 % 60;
    const int seconds = secondOfDay % 60;
    // The 12-hour clock of D6 and D7: midnight is 12 AM, noon 12 PM.
    const int clockHours = hours % 12 == 0 ? 12 : hours % 12;
    const char* half = hours < 12 ? "AM" : "PM";
    char text[16];
    switch (kind) {
    case LotusFormatKind::timeSeconds:
        std::snprintf(text, sizeof text, "%02d:%02d:%02d %s", clockHours, minutes, seconds, half);
        break;
    case LotusFormatKind::time: std::snprintf(text, sizeof text, "%02d:%02d %s", clockHours, minutes, half); break;
    case LotusFormatKind::longTime: std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds); break;
    default: std::snprintf(text, sizeof text, "%02d:%02d", hours, minutes); break;
    }
    return text;
}

bool isTime(LotusFormatKind kind) {
    return kind == LotusFormatKind::timeSeconds || kind == LotusFormatKind::time ||
           kind == LotusFormatKind::longTime || kind == LotusFormatKind::shortTime;
}

}  // namespace

CalendarDate lotusDateOfSerial(std::int64_t serial) {
    if (serial <= 0) return {1900, 1, 0};
    if (serial == missingDay) return {1900, 2, 29};
    return civilOfDays(serial + (serial < missingDay ? dayBeforeFirst : dayBeforeMarch));
}

std::int64_t lotusSerialOfDate(CalendarDate date) {
    if (date.year == 1900 && date.month == 2 && date.day == 29) return missingDay;
    const std::int64_t days = daysFromCivil(date.year, date.month, date.day);
    // 1 March 1900 gives 61 here, which stands; 28 February gives 60, not past the missing day, so
    // it is counted from the other base and becomes 59.
    const std::int64_t serial = days - dayBeforeMarch;
    return serial > missingDay ? serial : days - dayBeforeFirst;
}

std::string lotusDateTimeText(LotusFormatKind kind, double value) {
    // Written as a negation so that NaN, which fails the comparison, also ends as asterisks; the +
    // 1 lets in the times of the last day.
    if (!(value >= 0 && value < lastLotusSerial + 1)) {
        // A sample in the same format gives the number of asterisks, 9 for D1; the fields have
        // fixed widths, so the sample's value does not matter.
        const std::string shown = isTime(kind) ? timeText(kind, 0) : dateText(kind, {1900, 1, 1});
        return std::string(shown.size(), '*');
    }
    const double day = std::floor(value);
    if (!isTime(kind)) return dateText(kind, lotusDateOfSerial(static_cast<std::int64_t>(day)));
    // The nearest second; the last half second of a day is the next midnight.
    const int second = static_cast<int>(std::lround((value - day) * 86400)) % 86400;
    return timeText(kind, second);
}
