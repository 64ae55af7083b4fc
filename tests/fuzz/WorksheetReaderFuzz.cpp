// A worksheet of any bytes, read through libwps in cells2dxf-worksheets.so
// (which must stand beside the fuzz target): either error 13 with its words,
// or a table whose cells lie in the sheet, each with a text of whole UTF-8
// characters, and whose widths are 1-2-3's (1 to 255 characters). The same
// bytes as a file through the one entry: one of the allowed errors or a
// sound grid.
#include <cstdint>
#include <set>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "fuzz/ReaderFuzzCheck.h"
#include "sheets/TextEncodings.h"
#include "services/RunTimeError.h"
#include "sheets/WorksheetReader.h"

namespace {

void checkTable(const DosWorksheetTable& table) {
    for (const DosWorksheetCell& cell : table.cells) {
        FUZZ_CHECK(cell.row >= 1 && cell.column >= 1, "a cell at row %lld column %lld",
                   static_cast<long long>(cell.row), static_cast<long long>(cell.column));
        FUZZ_CHECK(!cell.text.empty(), "a cell without text");
        FUZZ_CHECK(cell.labelPrefix == 0 || cell.labelPrefix == '\'' || cell.labelPrefix == '"' ||
                       cell.labelPrefix == '^' || cell.labelPrefix == '\\',
                   "label prefix %d", cell.labelPrefix);
        Utf8Check check;
        check.feed(cell.text);
        FUZZ_CHECK(check.valid(), "a text that is not UTF-8");
    }
    std::set<std::int64_t> columns;
    for (const auto& [column, chars] : table.columnChars) {
        FUZZ_CHECK(column >= 1 && columns.insert(column).second, "column %lld twice or before A",
                   static_cast<long long>(column));
        FUZZ_CHECK(chars >= 1 && chars <= 255, "a column %d characters wide", chars);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    try {
        checkTable(readDosWorksheet(std::string_view(reinterpret_cast<const char*>(bytes), size)));
    } catch (const RunTimeError& error) {
        FUZZ_CHECK(error.number == errorNumber::badFileContent, "error %d at %d: %s", error.number,
                   static_cast<int>(error.location), error.detail.c_str());
        FUZZ_CHECK(!error.detail.empty(), "error %d without its words", error.number);
    }
    constexpr const char* inputName = "FUZZ.WK1";
    readerFuzz::writeInput(inputName, std::string_view(reinterpret_cast<const char*>(bytes), size));
    readerFuzz::Outcome outcome = readerFuzz::readAndCheck(inputName, SourceFormat::worksheet, SourceOptions{});
    readerFuzz::checkStoreReleased(outcome);
    return 0;
}
