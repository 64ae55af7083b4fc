/*
 * Walks a DOS worksheet's records once, from the first byte to the end record, and keeps the
 * format byte of each cell, the prefix of each label and the widths. Bytes that do not start with
 * a two-byte BOF come back with dosRecords false and the defaults untouched. When the run of
 * records breaks off, the damage text is set and whatever was gathered so far is returned with it.
 */
#include "sheets/WorksheetRecords.h"

namespace {

// Record opcodes: each record is its opcode and its length (little-endian
// words), then that many bytes.
constexpr unsigned bof = 0x00;
constexpr unsigned eof = 0x01;
constexpr unsigned window1 = 0x07;
constexpr unsigned columnWidth = 0x08;
constexpr unsigned firstCell = 0x0C;  // BLANK, then INTEGER, NUMBER, LABEL, FORMULA
constexpr unsigned label = 0x0F;
constexpr unsigned lastCell = 0x10;

// The low byte comes first: 0x34 0x12 gives 0x1234. The casts to unsigned char keep bytes from
// 0x80 up from turning negative, and the caller must have checked that both bytes are there.
unsigned word(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

unsigned char byteAt(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

}  // namespace

WorksheetRecords readWorksheetRecords(std::string_view bytes) {
    WorksheetRecords records;
    if (bytes.size() < 6 || word(bytes, 0) != bof || word(bytes, 2) != 2) return records;
    records.dosRecords = true;
    std::size_t at = 0;
    while (true) {
        // Neither subtraction can wrap: the check of the length below keeps the next position
        // within the bytes.
        if (bytes.size() - at < 4) {
            records.damage = "the worksheet ends without its end record";
            return records;
        }
        const unsigned opcode = word(bytes, at);
        const std::size_t length = word(bytes, at + 2);
        const std::size_t body = at + 4;
        if (bytes.size() - body < length) {
            records.damage = "the worksheet ends inside a record";
            return records;
        }
        if (opcode == eof) return records;
        // A cell's body starts with its format byte, then the column and the row as words, five
        // bytes in all; a label's prefix is the sixth. A second record for the same cell replaces
        // the first.
        if (opcode >= firstCell && opcode <= lastCell && length >= 5) {
            const std::int64_t column = word(bytes, body + 1);
            const std::int64_t row = word(bytes, body + 3);
            records.formats[{row, column}] = byteAt(bytes, body);
            if (opcode == label && length >= 6) records.labelPrefixes[{row, column}] = bytes[body + 5];
        } else if (opcode == window1 && length >= 7) {
            records.defaultFormat = byteAt(bytes, body + 4);
            if (length >= 8) {
                const std::size_t chars = word(bytes, body + 6);
                // A width outside 1 to 255 is ignored, and the default of 9 stays.
                if (chars >= 1 && chars <= 255) records.defaultColumnChars = static_cast<int>(chars);
            }
        } else if (opcode == columnWidth && length >= 3) {
            records.columnWidths.emplace_back(word(bytes, body), byteAt(bytes, body + 2));
        }
        at = body + length;
    }
}
