// The codes of the built-in format ids an xlsx cell may name without writing
// the code out. Ids whose code depends on the locale have their en-US form;
// 14 and 22, the short date, are m/d/yyyy as Excel and LibreOffice show them
// in en-US.
#include <array>

#include "sheets/NumberFormat.h"

namespace {

constexpr std::string_view shortDate = "m/d/yyyy";
constexpr std::string_view time = "h:mm:ss";

constexpr std::array<std::string_view, 82> builtInCodes = {
    "General",
    "0",
    "0.00",
    "#,##0",
    "#,##0.00",
    "\"$\"#,##0_);\\(\"$\"#,##0\\)",
    "\"$\"#,##0_);[Red]\\(\"$\"#,##0\\)",
    "\"$\"#,##0.00_);\\(\"$\"#,##0.00\\)",
    "\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)",
    "0%",
    "0.00%",  // 10
    "0.00E+00",
    "# ?/?",
    "# ?\?/?\?",
    shortDate,
    "d-mmm-yy",
    "d-mmm",
    "mmm-yy",
    "h:mm AM/PM",
    "h:mm:ss AM/PM",
    "h:mm",  // 20
    "h:mm:ss",
    "m/d/yyyy h:mm",
    "General",  // 23 to 26: East Asian codes, General in en-US
    "General",
    "General",
    "General",
    shortDate,  // 27 to 31: East Asian dates
    shortDate,
    shortDate,
    shortDate,  // 30
    shortDate,
    time,  // 32 to 35: East Asian times
    time,
    time,
    time,
    shortDate,
    "#,##0 ;(#,##0)",
    "#,##0 ;[Red](#,##0)",
    "#,##0.00;(#,##0.00)",
    "#,##0.00;[Red](#,##0.00)",  // 40
    "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)",
    "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)",
    "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)",
    "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)",
    "mm:ss",
    "[h]:mm:ss",
    "mm:ss.0",  // written mmss.0 in the standard list, shown with its colon
    "##0.0E+0",
    "@",
    shortDate,  // 50 to 58: East Asian dates
    shortDate,
    shortDate,
    shortDate,
    shortDate,
    shortDate,
    shortDate,
    shortDate,
    shortDate,
    "0",  // 59 to 62: Thai numbers
    "0.00",  // 60
    "#,##0",
    "#,##0.00",
    "\"$\"#,##0_);\\(\"$\"#,##0\\)",  // 63 to 66: Thai currency
    "\"$\"#,##0_);[Red]\\(\"$\"#,##0\\)",
    "\"$\"#,##0.00_);\\(\"$\"#,##0.00\\)",
    "\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)",
    "0%",  // 67 to 81: Thai percentages, fractions, dates and times
    "0.00%",
    "# ?/?",
    "# ?\?/?\?",  // 70
    shortDate,
    shortDate,
    "d-mmm-yy",
    "d-mmm",
    "mmm-yy",
    "h:mm",
    "h:mm:ss",
    "m/d/yyyy h:mm",
    "mm:ss",
    "[h]:mm:ss",  // 80
    "mm:ss.0",
};

}  // namespace

std::optional<std::string_view> builtInFormatCode(std::uint32_t formatId) {
    if (formatId >= builtInCodes.size()) return std::nullopt;
    return builtInCodes[formatId];
}
