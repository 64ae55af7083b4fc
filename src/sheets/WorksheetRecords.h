#pragma once
// What the program reads itself from a DOS worksheet's records (1-2-3's .wks
// and .wk1, Works' .wks, Quattro Pro's .wq1): libwps hands on each cell's
// format only as a numbering style, in which general, text, hidden and the
// default look alike, a repeating label (prefix \) as a left-aligned one, and
// a file cut short as if it ended there.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct WorksheetRecords {
    bool dosRecords = false;  // the file begins with a DOS worksheet's two-byte BOF
    std::string damage;       // what is wrong with the run of records; empty when whole
    unsigned char defaultFormat = 0x71;  // from WINDOW1; general where it has none
    int defaultColumnChars = 9;          // from WINDOW1; 1-2-3's 9 where it has none
    std::map<std::pair<std::int64_t, std::int64_t>, unsigned char> formats;  // by (row, column) from 0
    std::map<std::pair<std::int64_t, std::int64_t>, char> labelPrefixes;    // the first byte of each LABEL
    std::vector<std::pair<std::int64_t, int>> columnWidths;  // column from 0, characters, from COLW1
};

WorksheetRecords readWorksheetRecords(std::string_view bytes);
