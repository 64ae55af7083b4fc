#pragma once
// Days counted from 1 January 1970 in the proleptic Gregorian calendar, and
// the calendar date of such a day, by eras of 400 years.
#include <cstdint>

struct CivilDay {
    std::int64_t year;
    int month;  // 1 to 12
    int day;    // 1 to 31
};

std::int64_t daysFromCivil(std::int64_t year, int month, int day);
CivilDay civilFromDays(std::int64_t days);
