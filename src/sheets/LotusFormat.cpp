/*
 * Maps two descriptions of a cell's format to a LotusFormat: the format byte, split into type and
 * low bits, and the numbering style of a WorksheetModuleCell, read from its style and flags.
 * Special, date and time formats leave the decimals at 0. What a mapping does not know becomes
 * general.
 */
#include "sheets/LotusFormat.h"

namespace {

LotusFormat special(unsigned char index) {
    switch (index) {
    case 0: return {LotusFormatKind::plusMinus};
    case 2: return {LotusFormatKind::dayMonthYear};
    case 3: return {LotusFormatKind::dayMonth};
    case 4: return {LotusFormatKind::monthYear};
    case 5: return {LotusFormatKind::text};
    case 6: return {LotusFormatKind::hidden};
    case 7: return {LotusFormatKind::timeSeconds};
    case 8: return {LotusFormatKind::time};
    case 9: return {LotusFormatKind::longDate};
    case 10: return {LotusFormatKind::shortDate};
    case 11: return {LotusFormatKind::longTime};
    case 12: return {LotusFormatKind::shortTime};
    case 15: return {LotusFormatKind::sheetDefault};
    default: return {LotusFormatKind::general};  // 1, and 13 and 14, which 1-2-3 leaves unused
    }
}

// D1 to D3 name the month, D4 and D5 number it.
LotusFormatKind dateOfStyle(const WorksheetModuleCell& cell) {
    // Without a month name showsDay is not looked at, since both numbered dates have a day.
    if (!cell.showsMonthName) return cell.showsYear ? LotusFormatKind::longDate : LotusFormatKind::shortDate;
    if (!cell.showsDay) return LotusFormatKind::monthYear;
    return cell.showsYear ? LotusFormatKind::dayMonthYear : LotusFormatKind::dayMonth;
}

LotusFormatKind timeOfStyle(const WorksheetModuleCell& cell) {
    if (cell.showsAmPm) return cell.showsSeconds ? LotusFormatKind::timeSeconds : LotusFormatKind::time;
    return cell.showsSeconds ? LotusFormatKind::longTime : LotusFormatKind::shortTime;
}

}  // namespace

LotusFormat lotusFormatOfByte(unsigned char formatByte) {
    const int decimals = formatByte & 0x0F;
    // The mask drops the protection bit, so 0x32 and 0xB2 are both percent with 2 decimals.
    switch ((formatByte >> 4) & 0x07) {
    case 0: return {LotusFormatKind::fixed, decimals};
    case 1: return {LotusFormatKind::scientific, decimals};
    case 2: return {LotusFormatKind::currency, decimals};
    case 3: return {LotusFormatKind::percent, decimals};
    case 4: return {LotusFormatKind::comma, decimals};
    // Here the low bits select the format instead: 0x7F is index 15, the sheet's default.
    case 7: return special(static_cast<unsigned char>(decimals));
    default: return {LotusFormatKind::general};  // types 5 and 6 are unused
    }
}

LotusFormat lotusFormatOfStyle(const WorksheetModuleCell& cell) {
    const int decimals = cell.decimals < 0 ? 0 : cell.decimals > 15 ? 15 : cell.decimals;
    switch (cell.style) {
    case worksheetStyleNumber:
        // Grouping is tested first, so a grouped number with -1 decimals is comma with 0, not
        // general.
        if (cell.grouping) return {LotusFormatKind::comma, decimals};
        // Tests the cell's own count, because the limited one above is never negative and could
        // not tell a general number from a fixed one.
        if (cell.decimals >= 0) return {LotusFormatKind::fixed, decimals};
        return {LotusFormatKind::general};
    case worksheetStyleCurrency: return {LotusFormatKind::currency, decimals};
    case worksheetStylePercent: return {LotusFormatKind::percent, decimals};
    case worksheetStyleScientific: return {LotusFormatKind::scientific, decimals};
    case worksheetStyleBoolean: return {LotusFormatKind::plusMinus};
    case worksheetStyleDate: return {dateOfStyle(cell)};
    case worksheetStyleTime: return {timeOfStyle(cell)};
    default: return {LotusFormatKind::general};
    }
}
