/*
 * Turns a worksheet's bytes into a table of shown texts by joining two readings of the same bytes.
 * The program's own walk over the records comes first and gives format bytes, label prefixes and
 * widths; then the module's entry calls takeCell and takeColumn, which gather cells and widths in
 * one Reading. Repeating labels are filled out last, because their text depends on the final
 * column widths. Rows and columns count from 0 in the records and the module's cells, and from 1
 * in the table.
 */
#include "sheets/WorksheetReader.h"

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "services/RunTimeError.h"
#include "sheets/LotusDates.h"
#include "sheets/LotusDisplay.h"
#include "sheets/LotusFormat.h"
#include "sheets/WorksheetEncoding.h"
#include "sheets/WorksheetModuleLoader.h"
#include "sheets/WorksheetRecords.h"

namespace {

// An empty name stands for 437, and an unknown one is raised here, before the bytes are looked at.
std::string libwpsEncoding(std::string_view encoding) {
    std::optional<std::string> codePage = worksheetCodePage(encoding.empty() ? "437" : encoding);
    if (!codePage)
        raiseError(errorNumber::argumentOutOfRange, Location::worksheetEncoding,
                   "no character set of a worksheet is called " + std::string(encoding));
    return std::move(*codePage);
}

// 1-2-3's widths for libwps's: it gives a character 8 points of a column.
constexpr double pointsPerCharacter = 8;

// What the callbacks share, handed to them as the sink's context pointer. It refers to the records
// without owning them, so they must outlive the call of the module's entry.
struct Reading {
    const WorksheetRecords& records;
    DosWorksheetTable table;
    std::map<std::int64_t, int> libwpsWidths;
    bool failed = false;
};

// The cell's own format byte goes before libwps's style. A result of sheetDefault is replaced by
// the sheet's default byte, and if that says sheetDefault too, by general, so callers never get
// sheetDefault back.
LotusFormat formatOf(const WorksheetModuleCell& cell, const WorksheetRecords& records) {
    const auto byte = records.formats.find({cell.row, cell.column});
    LotusFormat format = byte != records.formats.end() ? lotusFormatOfByte(byte->second) : lotusFormatOfStyle(cell);
    if (format.kind == LotusFormatKind::sheetDefault) format = lotusFormatOfByte(records.defaultFormat);
    if (format.kind == LotusFormatKind::sheetDefault) format = {LotusFormatKind::general};
    return format;
}

double valueOf(const WorksheetModuleCell& cell) {
    switch (cell.value) {
    case worksheetValueDate:
        // NaN marks a month or day that cannot be turned into a serial number. Day 0 passes this
        // check and goes on to lotusSerialOfDate.
        if (cell.month < 1 || cell.month > 12 || cell.day < 0 || cell.day > 31) return NAN;
        return static_cast<double>(lotusSerialOfDate({cell.year, cell.month, cell.day}));
    // A time is a fraction of a day: 6:30:00 is 23400 seconds, and 23400 / 86400 is about 0.2708.
    case worksheetValueTime: return (cell.hours * 3600.0 + cell.minutes * 60.0 + cell.seconds) / 86400;
    default: return cell.number;
    }
}

// The label's prefix from its record where the file has records, else from
// the alignment libwps gives it.
char prefixOf(const WorksheetModuleCell& cell, const WorksheetRecords& records) {
    // A recorded byte that is none of the four prefixes is ignored, and the alignment decides as
    // if there were no record.
    const auto prefix = records.labelPrefixes.find({cell.row, cell.column});
    if (prefix != records.labelPrefixes.end() &&
        (prefix->second == '\'' || prefix->second == '"' || prefix->second == '^' || prefix->second == '\\'))
        return prefix->second;
    return cell.alignment == 'r' ? '"' : cell.alignment == 'c' ? '^' : '\'';
}

// Gives nothing for a cell with a negative position, a hidden format or an empty text, so such
// cells never enter the table.
std::optional<DosWorksheetCell> shownCell(const WorksheetModuleCell& cell, const WorksheetRecords& records) {
    if (cell.row < 0 || cell.column < 0) return std::nullopt;
    const LotusFormat format = formatOf(cell, records);
    if (format.kind == LotusFormatKind::hidden) return std::nullopt;
    DosWorksheetCell shown{cell.row + 1, cell.column + 1, {}, 0};
    if (cell.value == worksheetValueText) {
        shown.text = cell.text;
        // A formula's text result is a value, not a label.
        if (cell.formula[0] == '\0') shown.labelPrefix = prefixOf(cell, records);
    } else {
        shown.text = lotusDisplayText(format, valueOf(cell), cell.formula);
    }
    if (shown.text.empty()) return std::nullopt;
    return shown;
}

// Called from inside the module, so no exception may leave it. A failure is kept in the flag, and
// readDosWorksheet raises it once the entry has returned.
void takeCell(void* context, const WorksheetModuleCell* cell) {
    Reading& reading = *static_cast<Reading*>(context);
    try {
        if (auto shown = shownCell(*cell, reading.records)) reading.table.cells.push_back(std::move(*shown));
    } catch (...) {
        reading.failed = true;
    }
}

void takeColumn(void* context, long long column, double points, int isDefault) {
    Reading& reading = *static_cast<Reading*>(context);
    // The test is written as a negation so that NaN is refused along with zero, negative widths
    // and those from 2048 points up.
    if (isDefault || !(points > 0 && points < 256 * pointsPerCharacter)) return;
    try {
        // 72 points give 9 characters; 3 points round to 0 and are raised to 1, so a narrow column
        // keeps a width.
        reading.libwpsWidths[column] = std::max(1, static_cast<int>(std::lround(points / pointsPerCharacter)));
    } catch (...) {
        reading.failed = true;
    }
}

const char* failureOf(int outcome) {
    switch (outcome) {
    case worksheetModuleNotWorksheet: return "the file is no worksheet that libwps reads";
    case worksheetModulePassword: return "the worksheet is protected by a password, and cells2dxf reads none";
    case worksheetModuleDamaged: return "the worksheet is damaged: libwps stopped inside it";
    default: return "libwps could not read the worksheet";
    }
}

}  // namespace

DosWorksheetTable readDosWorksheet(std::string_view bytes, std::string_view encoding) {
    const std::string codePage = libwpsEncoding(encoding);
    const WorksheetRecords records = readWorksheetRecords(bytes);
    // Damage found in the records is raised before the module is loaded, so this error does not
    // depend on libwps being installed.
    if (!records.damage.empty()) raiseError(errorNumber::badFileContent, Location::worksheetContent, records.damage);
    const WorksheetModuleEntry entry = worksheetModule();
    Reading reading{records, {}, {}};
    const WorksheetModuleSink sink{&reading, takeCell, takeColumn};
    const int outcome =
        entry(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), codePage.c_str(), &sink);
    if (outcome != worksheetModuleRead) raiseError(errorNumber::badFileContent, Location::worksheetContent, failureOf(outcome));
    if (reading.failed) raiseError(errorNumber::outOfMemory, Location::worksheetContent);
    std::map<std::int64_t, int> widths;
    // The file's own widths replace libwps's altogether, even when it sets none. A width of 0 is
    // passed over, which leaves that column at the default, and of two records for one column the
    // later one holds.
    if (records.dosRecords) {
        for (const auto& [column, chars] : records.columnWidths)
            if (chars > 0) widths[column] = chars;
    } else {
        widths = reading.libwpsWidths;
    }
    for (const auto& [column, chars] : widths) reading.table.columnChars.emplace_back(column + 1, chars);
    for (DosWorksheetCell& cell : reading.table.cells) {
        if (cell.labelPrefix != '\\') continue;
        // The cell's column counts from 1 and the map's from 0. A column without an entry uses the
        // sheet's default width, 9 characters unless WINDOW1 gives another.
        const auto width = widths.find(cell.column - 1);
        cell.text = lotusRepeatedLabel(cell.text, width != widths.end() ? width->second : records.defaultColumnChars);
    }
    // A member of a local is not moved by a plain return, so without std::move the whole table
    // would be copied.
    return std::move(reading.table);
}
