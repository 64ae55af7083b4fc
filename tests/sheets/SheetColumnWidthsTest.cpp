/*
 * Checks, case by case, how a column width stored as text in a workbook becomes a whole number of
 * characters from 0 to 255, or no value when the text is not a width.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sheets/SheetColumnWidths.h"

namespace {

// The stored width includes 5/7 of a character of padding: 12 - 0.71 = 11.29 gives 11, and 8.43 -
// 0.71 = 7.72 gives 8.
TEST(WorkbookColumnChars, IsTheWidthExcelShows) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"10.7109375", 10}, {"12", 11},
        {"9.140625", 8},    {"12.7109375", 12},
        {"8.43", 8},        {"1.2e1", 11},
        {"0", 0},           {"0.5", 0},
        {"-3", 0},          {"300", 255},
        {"1E300", 255},     {"wide", std::nullopt},
        {"", std::nullopt}, {"12px", std::nullopt},
    };
    for (const auto& [stored, chars] : cases) EXPECT_EQ(workbookColumnChars(stored), chars) << stored;
}

// Halves round up: 0.85in is 8.5 tenths and gives 9, 0.8499in gives 8.
TEST(OdfColumnChars, CountsTenthsOfAnInch) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"2.258cm", 9},       {"0.8891in", 9}, {"1.2in", 12},           {"30.48mm", 12},
        {"86.4pt", 12},       {"7.2pc", 12},   {"0.85in", 9},           {"0.8499in", 8},
        {"0.127cm", 1},       {"0.1269cm", 0}, {"2.258CM", 9},          {"1e1in", 100},
        {"100in", 255},       {"-1in", 0},     {"2.258", std::nullopt}, {"2.258px", std::nullopt},
        {"cm", std::nullopt},
    };
    for (const auto& [length, chars] : cases) EXPECT_EQ(odfColumnChars(length), chars) << length;
}

}  // namespace
