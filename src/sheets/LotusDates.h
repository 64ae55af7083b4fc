#pragma once
// Dates and times as 1-2-3 counts them: a value's whole part is the day
// (1 is 1 January 1900, and 60 the 29 February 1900 that 1-2-3 has though the
// calendar has not), its fraction the time of day.
#include <cstdint>
#include <string>

#include "sheets/LotusFormat.h"

struct CalendarDate {
    int year;
    int month;  // 1 to 12
    int day;    // 1 to 31; 0 for day 0, the 0 January 1900 1-2-3 shows
    bool operator==(const CalendarDate&) const = default;
};

CalendarDate lotusDateOfSerial(std::int64_t serial);
std::int64_t lotusSerialOfDate(CalendarDate date);

// The last day 1-2-3 release 2 knows: 31 December 2099.
constexpr std::int64_t lastLotusSerial = 73050;

// The text of a value in one of the date formats D1 to D5 or the time formats
// D6 to D9; a value outside day 0 to the last day is asterisks, as 1-2-3 shows
// a value it cannot show in a format.
std::string lotusDateTimeText(LotusFormatKind kind, double value);
