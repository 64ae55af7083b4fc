// The format byte of a 1-2-3 cell record (bit 7 protection, bits 4-6 the type,
// bits 0-3 the decimals or the special format, as 1-2-3's file layout gives
// it; libwps's numbering styles for formats.wk1 agree on every special one),
// and the way back from libwps's numbering styles, as it sent them for the
// fixtures (tests/fixtures/worksheets.md lists what it sent).
#include <gtest/gtest.h>

#include <vector>

#include "sheets/LotusFormat.h"

namespace {

using Kind = LotusFormatKind;

struct ByteCase {
    unsigned char formatByte;
    LotusFormat format;
};

TEST(LotusFormatByte, NamesTheFormat) {
    const std::vector<ByteCase> cases{
        {0x02, {Kind::fixed, 2}},        {0x82, {Kind::fixed, 2}},  // protected
        {0x12, {Kind::scientific, 2}},   {0x22, {Kind::currency, 2}},
        {0x31, {Kind::percent, 1}},      {0x40, {Kind::comma, 0}},
        {0x4F, {Kind::comma, 15}},       {0x50, {Kind::general}},  // types 5 and 6 are unused
        {0x70, {Kind::plusMinus}},       {0x71, {Kind::general}},
        {0x72, {Kind::dayMonthYear}},    {0x73, {Kind::dayMonth}},
        {0x74, {Kind::monthYear}},       {0x75, {Kind::text}},
        {0x76, {Kind::hidden}},          {0x77, {Kind::timeSeconds}},
        {0x78, {Kind::time}},            {0x79, {Kind::longDate}},
        {0x7A, {Kind::shortDate}},       {0x7B, {Kind::longTime}},
        {0x7C, {Kind::shortTime}},       {0x7D, {Kind::general}},
        {0x7F, {Kind::sheetDefault}},    {0xFF, {Kind::sheetDefault}},
    };
    for (const ByteCase& c : cases) EXPECT_EQ(lotusFormatOfByte(c.formatByte), c.format) << int(c.formatByte);
}

WorksheetModuleCell styled(int style, int decimals, int grouping = 0) {
    WorksheetModuleCell cell{};
    cell.style = style;
    cell.decimals = decimals;
    cell.grouping = grouping;
    return cell;
}

WorksheetModuleCell dated(int style, int day, int monthName, int year) {
    WorksheetModuleCell cell = styled(style, -1);
    cell.showsDay = day;
    cell.showsMonthName = monthName;
    cell.showsYear = year;
    return cell;
}

WorksheetModuleCell timed(int seconds, int amPm) {
    WorksheetModuleCell cell = styled(worksheetStyleTime, -1);
    cell.showsSeconds = seconds;
    cell.showsAmPm = amPm;
    return cell;
}

struct StyleCase {
    const char* name;
    WorksheetModuleCell cell;
    LotusFormat format;
};

// Each libwps style as it came for a cell of the fixtures: decimals and
// grouping on a number style, the currency symbol and decimals on a currency
// one, the parts (day, month by name, year; hours, seconds, AM/PM) of a date or
// time; general, text, hidden and the default all as a number style alone.
TEST(LotusFormatStyle, GivesTheFormatBack) {
    const std::vector<StyleCase> cases{
        {"fixed", styled(worksheetStyleNumber, 2), {Kind::fixed, 2}},
        {"comma", styled(worksheetStyleNumber, 0, 1), {Kind::comma, 0}},
        {"general", styled(worksheetStyleNumber, -1), {Kind::general}},
        {"none", styled(worksheetStyleNone, -1), {Kind::general}},
        {"currency", styled(worksheetStyleCurrency, 2), {Kind::currency, 2}},
        {"percent", styled(worksheetStylePercent, 1), {Kind::percent, 1}},
        {"scientific", styled(worksheetStyleScientific, 2), {Kind::scientific, 2}},
        {"plusMinus", styled(worksheetStyleBoolean, -1), {Kind::plusMinus}},
        {"D1", dated(worksheetStyleDate, 1, 1, 1), {Kind::dayMonthYear}},
        {"D2", dated(worksheetStyleDate, 1, 1, 0), {Kind::dayMonth}},
        {"D3", dated(worksheetStyleDate, 0, 1, 1), {Kind::monthYear}},
        {"D4", dated(worksheetStyleDate, 1, 0, 1), {Kind::longDate}},
        {"D5", dated(worksheetStyleDate, 1, 0, 0), {Kind::shortDate}},
        {"D6", timed(1, 1), {Kind::timeSeconds}},
        {"D7", timed(0, 1), {Kind::time}},
        {"D8", timed(1, 0), {Kind::longTime}},
        {"D9", timed(0, 0), {Kind::shortTime}},
    };
    for (const StyleCase& c : cases) EXPECT_EQ(lotusFormatOfStyle(c.cell), c.format) << c.name;
}

}  // namespace
