#pragma once
// Which of an xlsx workbook's cell styles show a number as a date or a time:
// the number format of each cell style (styles.xml), built in or written out.
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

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
    // Reads the number formats of the cell styles named (indexes into cellXfs).
    void read(const ZipPackage& package, std::string_view part, const std::vector<std::uint32_t>& wantedStyles);
    // A style not read, or beyond those the workbook has, shows numbers as numbers.
    NumberShape shape(std::uint32_t style) const;

    // Format ids beyond this are not Excel's; their formats are taken as numbers.
    static constexpr std::uint32_t formatIds = 65536;

private:
    std::map<std::uint32_t, NumberShape> shapes_;
};
