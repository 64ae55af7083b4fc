#pragma once
// Dates and times as drawing text: YYYY-MM-DD, YYYY-MM-DD HH:MM, HH:MM.
// Times are shown to the minute; seconds are dropped, not rounded.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A workbook's day number with its fraction of a day. In the 1900 system day
// 1 is 1900-01-01 and day 60 the 1900-02-29 that Excel counts (so day 61 is
// 1900-03-01) and day 0 is 1900-01-00, as Excel shows them; in the 1904
// system day 0 is 1904-01-01. Nothing for a day before day 0 or after 9999-12-31.
std::optional<std::string> serialDateText(double serial, bool date1904, bool withTime);

// The time of day of a day number; with elapsed, the hours counted from day 0
// on (36:00 for a day and a half). Nothing for a negative or too large value.
std::optional<std::string> serialTimeText(double serial, bool elapsed);

// An ISO 8601 date, [-]YYYY-MM-DD, with " HH:MM" when a time follows
// (THH:MM[:SS[.fraction]], a zone after it ignored). Nothing when the text is
// not such a date or names no real day.
std::optional<std::string> isoDateText(std::string_view text);

// The serial day of an ISO 8601 date with its time of day, as spreadsheets
// count after February 1900 (1899-12-30 is day 0); nothing when it is none.
std::optional<double> serialOfIsoDate(std::string_view text);

// An ISO 8601 duration in seconds, and in days; nothing when it is none.
std::optional<std::int64_t> isoDurationSeconds(std::string_view text);
std::optional<double> daysOfIsoDuration(std::string_view text);

// An ISO 8601 duration such as PT12H30M00S or P1DT2H as hours and minutes
// (12:30, 26:00), a minus sign before it kept. Nothing when the text is not a duration.
std::optional<std::string> isoDurationText(std::string_view text);
