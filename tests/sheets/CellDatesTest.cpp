/*
 * Table-driven checks of the functions that turn spreadsheet dates, times and durations into text.
 * Serial numbers count days, with the time as a fraction, while the ISO forms arrive as strings.
 * The results are cut to whole minutes, and an input that is out of range or malformed gives no
 * value instead of an error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sheets/CellDates.h"

namespace {

struct SerialCase {
    // Whole days before the point, the part of the day after it: .75 is 18:00.
    double serial;
    bool date1904;
    bool withTime;
    std::optional<std::string> text;
};

// Serial 60 is a day that never was, so real dates from 61 on sit one higher than a true count.
// The 1904 system starts 1462 days later: 45000 and 43538 are the same day. A value a fraction of
// a second below a minute counts as that minute, even across midnight, but 59 full seconds are
// dropped.
TEST(SerialDateText, CountsDaysAsExcelShowsThem) {
    const SerialCase cases[] = {
        {1, false, false, "1900-01-01"},
        {59, false, false, "1900-02-28"},
        {60, false, false, "1900-02-29"},  // the day Excel counts that never was
        {61, false, false, "1900-03-01"},
        {0, false, false, "1900-01-00"},
        {45000, false, false, "2023-03-15"},
        {45000.75, false, false, "2023-03-15"},  // a date-only format shows no time
        {45000.75, false, true, "2023-03-15 18:00"},
        {45000.5208333333, false, true, "2023-03-15 12:30"},  // a hair below 12:30 is 12:30
        {45000.52152, false, true, "2023-03-15 12:30"},       // 12:30:59 shows 12:30
        {45000.99999999, false, true, "2023-03-16 00:00"},
        {2958465, false, false, "9999-12-31"},
        {0, true, false, "1904-01-01"},
        {43538, true, false, "2023-03-15"},
        {-1, false, false, std::nullopt},
        {2958466, false, false, std::nullopt},
    };
    for (const SerialCase& c : cases)
        EXPECT_EQ(serialDateText(c.serial, c.date1904, c.withTime), c.text) << c.serial << (c.date1904 ? " 1904" : "");
}

TEST(SerialTimeText, ShowsTheTimeOfDayOrElapsedHours) {
    EXPECT_EQ(serialTimeText(0.5208333333, false), "12:30");
    // Time of day ignores the whole days; with elapsed hours they count, so 1.5 gives 36:00.
    EXPECT_EQ(serialTimeText(45000.25, false), "06:00");
    EXPECT_EQ(serialTimeText(1.5, true), "36:00");
    EXPECT_EQ(serialTimeText(0.0006944444, true), "00:01");
    EXPECT_EQ(serialTimeText(-0.5, false), std::nullopt);
}

TEST(IsoDateText, ReadsDatesAndDateTimes) {
    // A zone is accepted but not applied, and seconds are cut, not rounded. Midnight is shown when
    // the input has a time, and left out when it has only a date.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"2023-03-15", "2023-03-15"},
        {"2023-03-15T12:30:45", "2023-03-15 12:30"},
        {"2023-03-15T12:30", "2023-03-15 12:30"},
        {"2023-03-15T00:00:00", "2023-03-15 00:00"},
        {"2023-03-15T12:30:45.999", "2023-03-15 12:30"},
        {"2023-03-15T12:30:45Z", "2023-03-15 12:30"},
        {"2023-03-15T12:30:45+01:00", "2023-03-15 12:30"},
        {"2024-02-29", "2024-02-29"},
        {"-0044-03-15", "-0044-03-15"},
        {"12345-01-01", "12345-01-01"},
        {"2023-02-29", std::nullopt},
        {"2023-13-01", std::nullopt},
        {"2023-3-15", std::nullopt},
        {"2023-03-15T25:00", std::nullopt},
        {"2023-03-15 12:30", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(isoDateText(text), expected) << text;
}

TEST(IsoDurationText, ReadsHoursAndMinutes) {
    // Days become hours, so P1DT2H is 26:00, and 90 minutes carry into 01:30. Hours need the T
    // before them, and a P or PT with no amount is refused.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"PT12H30M00S", "12:30"}, {"PT12H30M59.5S", "12:30"}, {"P1DT2H", "26:00"},    {"PT36H", "36:00"},
        {"PT90M", "01:30"},       {"-PT1H30M", "-01:30"},     {"PT0S", "00:00"},      {"P", std::nullopt},
        {"PT", std::nullopt},     {"12:30", std::nullopt},    {"PT5X", std::nullopt}, {"P2H", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(isoDurationText(text), expected) << text;
}

}  // namespace
