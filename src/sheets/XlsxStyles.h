#pragma once
// The number format of each of an xlsx workbook's cell styles (styles.xml),
// built in or written out: its code, and whether it shows a date or a time.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/NumberFormat.h"
#include "sheets/XlsxCellLooks.h"
#include "sheets/ZipPackage.h"

enum class NumberShape : std::uint8_t { number, date, dateTime, time, elapsedTime };

// The shape of a format code such as "yyyy-mm-dd", "h:mm AM/PM", "[h]:mm" or
// "0.00": from its first section, with quoted text, escaped characters and
// [colour] or [$-locale] codes passed over. An m counts as a month unless an h
// or an s is there too.
NumberShape shapeOfFormatCode(std::string_view code);

// Excel's built-in formats: 14 to 17 and the East Asian 27 to 31, 36 and 50 to
// 58 dates; 22 a date with a time; 18 to 21, 45, 47 and 32 to 35 times; 46 elapsed time.
NumberShape shapeOfBuiltInFormat(std::uint32_t formatId);

class CellStyles {
public:
    // Reads the number formats of the cell styles named (indexes into cellXfs)
    // and, in the same pass, every style's looks when they are wanted.
    void read(const ZipPackage& package, std::string_view part, const std::vector<std::uint32_t>& wantedStyles,
              CellLooks* looks = nullptr);
    // A style not read, or beyond those the workbook has, shows numbers as numbers.
    NumberShape shape(std::uint32_t style) const;
    // The style's number format, read once for all its cells; General for a style not read.
    const NumberFormat& numberFormat(std::uint32_t style) const;
    std::string_view formatCode(std::uint32_t style) const;

    // Format ids beyond this are not Excel's; their formats are taken as numbers.
    static constexpr std::uint32_t formatIds = 65536;

private:
    struct StyleFormat {
        NumberShape shape = NumberShape::number;
        std::string code;
        const NumberFormat* format = nullptr;  // one of formats_
    };
    std::map<std::uint32_t, StyleFormat> styles_;
    std::map<std::string, NumberFormat, std::less<>> formats_;  // by code
};
