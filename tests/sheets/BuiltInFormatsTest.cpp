// The built-in format ids: their codes shown as LibreOffice shows the ids.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "sheets/NumberFormat.h"
#include "sheets/NumberFormatTestSupport.h"

namespace {

struct BuiltInCase {
    std::uint32_t id;
    double value;
    std::string_view shown;
};

// LibreOffice's texts of the fixture: openpyxl writes the codes of ids 14, 22,
// 41, 42 and 43 as those ids, so LibreOffice shows its own form of them; the
// others are the same codes written out. 14 and 22 show the en-US short date.
constexpr BuiltInCase builtInCases[] = {
    {0, 1234.5, "1234.5"},          {3, 999.5, "1,000"},
    {5, -1234.5, "($1,235)"},       {8, 1234.5, "$1,234.50 "},
    {9, 0.15, "15%"},               {11, 0.000123, "1.23E-04"},
    {12, 3.25, "3 1/4"},            {13, 3.14159, "3 14/99"},
    {14, moment, "3/15/2023"},      {15, moment, "15-Mar-23"},
    {19, moment, "9:05:30 AM"},     {22, moment, "3/15/2023 9:05"},
    {37, 1234.5, "1,235 "},         {39, -1234.5, "(1,234.50)"},
    {41, 1234.5, " 1,235 "},        {41, -1234.5, " (1,235)"},
    {41, 0, " - "},                 {42, 1234.5, " $1,235 "},
    {43, 0, " -   "},               {44, -1234.5, " $(1,234.50)"},
    {46, 2.75, "66:00:00"},         {47, 0.000708912037037037, "01:01.3"},
    {48, 12345, "12.3E+3"},
};

TEST(BuiltInFormats, ShowLikeTheirCodes) {
    for (const BuiltInCase& c : builtInCases) {
        const auto code = builtInFormatCode(c.id);
        ASSERT_TRUE(code.has_value()) << "id " << c.id;
        EXPECT_EQ(showNumber(c.value, *code, DateSystem::from1900).text, c.shown) << "id " << c.id;
    }
}

TEST(BuiltInFormats, CoverTheStandardAndEnUsIds) {
    for (std::uint32_t id = 0; id <= 81; ++id) {
        const auto code = builtInFormatCode(id);
        ASSERT_TRUE(code.has_value()) << "id " << id;
        EXPECT_TRUE(NumberFormat(*code).readable()) << "id " << id << " code " << *code;
    }
    EXPECT_EQ(builtInFormatCode(49), "@");
    EXPECT_FALSE(builtInFormatCode(82).has_value());
    EXPECT_FALSE(builtInFormatCode(164).has_value());
}

}  // namespace
