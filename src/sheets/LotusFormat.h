#pragma once
// The display formats of 1-2-3 release 2 and the format byte every cell record
// carries: bit 7 protection, bits 4-6 the type, bits 0-3 the decimals or, for
// the special type 7, which special format.
#include "sheets/WorksheetModule.h"

enum class LotusFormatKind {
    fixed,
    scientific,
    currency,
    percent,
    comma,
    plusMinus,
    general,
    dayMonthYear,  // D1 15-Mar-23
    dayMonth,      // D2 15-Mar
    monthYear,     // D3 Mar-23
    longDate,      // D4 03/15/23
    shortDate,     // D5 03/15
    timeSeconds,   // D6 09:05:30 AM
    time,          // D7 09:05 AM
    longTime,      // D8 09:05:30
    shortTime,     // D9 09:05
    text,
    hidden,
    sheetDefault,  // the cell takes the worksheet's default format
};

struct LotusFormat {
    LotusFormatKind kind = LotusFormatKind::general;
    int decimals = 0;  // fixed, scientific, currency, percent and comma
    bool operator==(const LotusFormat&) const = default;
};

LotusFormat lotusFormatOfByte(unsigned char formatByte);

// The format of a cell from the numbering style libwps made of its format
// byte. libwps makes general, text, hidden and the default alike (a number
// style without decimals): all of them come back as general.
LotusFormat lotusFormatOfStyle(const WorksheetModuleCell& cell);
