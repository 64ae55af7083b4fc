// 1-2-3's day numbers. The serials are those LibreOffice's DATEVALUE gives
// (it counts as 1-2-3 does from 1 March 1900 on) and, before that, 1-2-3's
// own count from 1 January 1900 with its 29 February 1900 as day 60.
#include <gtest/gtest.h>

#include <vector>

#include "sheets/LotusDates.h"

namespace {

struct SerialCase {
    std::int64_t serial;
    CalendarDate date;
};

TEST(LotusDates, CountDaysAs123Does) {
    const std::vector<SerialCase> cases{
        {1, {1900, 1, 1}},    {59, {1900, 2, 28}},     {60, {1900, 2, 29}},      {61, {1900, 3, 1}},
        {36526, {2000, 1, 1}}, {36585, {2000, 2, 29}}, {45000, {2023, 3, 15}}, {73050, {2099, 12, 31}},
    };
    for (const SerialCase& c : cases) {
        EXPECT_EQ(lotusDateOfSerial(c.serial), c.date) << c.serial;
        EXPECT_EQ(lotusSerialOfDate(c.date), c.serial) << c.serial;
    }
}

// libwps gives a date as its year, month and day: the serial the program
// counts back from them must be the one the file holds, for every day 1-2-3 knows.
TEST(LotusDates, GoBackToTheSerialForEveryDay) {
    for (std::int64_t serial = 1; serial <= lastLotusSerial; ++serial)
        ASSERT_EQ(lotusSerialOfDate(lotusDateOfSerial(serial)), serial);
}

}  // namespace
