// Date and time codes against texts a spreadsheet program showed, in both date
// systems, and the values no date can show.
// Most expected texts are LibreOffice 7.4's (en-US, cells written "as shown"),
// copied from tests/fixtures/number-formats-libreoffice.csv and
// number-formats-1904-libreoffice.csv, made from the openpyxl workbooks of
// tests/fixtures/number-formats.py. Where Excel shows otherwise, the text is
// Excel's and the row says so; the rest are worked out by hand in their comments.
#include <gtest/gtest.h>

#include "sheets/NumberFormat.h"
#include "sheets/NumberFormatTestSupport.h"

namespace {

// LibreOffice's texts, where Excel shows the same.
constexpr NumberCase libreOfficeTexts[] = {
    // Every date and time code on 15 March 2023, 9:05:30 (and 21:05:30).
    {"d-mmm-yy", 45000.37881944444, "15-Mar-23"},
    {"dddd, mmmm d, yyyy", 45000.37881944444, "Wednesday, March 15, 2023"},
    {"h:mm:ss AM/PM", 45000.37881944444, "9:05:30 AM"},
    {"d", 45000.37881944444, "15"},
    {"dd", 45000.37881944444, "15"},
    {"ddd", 45000.37881944444, "Wed"},
    {"dddd", 45000.37881944444, "Wednesday"},
    {"d", 45001, "16"},
    {"dd", 45001, "16"},
    {"m", 45000.37881944444, "3"},
    {"mm", 45000.37881944444, "03"},
    {"mmm", 45000.37881944444, "Mar"},
    {"mmmm", 45000.37881944444, "March"},
    {"mmmmm", 45000.37881944444, "M"},
    {"yy", 45000.37881944444, "23"},
    {"yyyy", 45000.37881944444, "2023"},
    {"h", 45000.37881944444, "9"},
    {"hh", 45000.37881944444, "09"},
    {"h:mm", 45000.37881944444, "9:05"},
    {"hh:mm", 45000.37881944444, "09:05"},
    {"h:mm AM/PM", 45000.37881944444, "9:05 AM"},
    {"h:mm a/p", 45000.87881944444, "9:05 p"},
    {"hh:mm:ss", 45000.87881944444, "21:05:30"},
    {"mm:ss", 45000.37881944444, "05:30"},
    {"m:s", 45000.37881944444, "5:30"},
    {"h:m", 45000.37881944444, "9:5"},
    // Elapsed time: the largest unit counts on, the smaller ones wrap.
    {"[h]:mm:ss", 45000.37881944444, "1080009:05:30"},
    {"[h]:mm", 1.5, "36:00"},
    {"[h]:mm:ss", 2.75, "66:00:00"},
    {"[m]:ss", 0.05, "72:00"},
    {"[s]", 0.01, "864"},
    {"[mm]:ss", 0.001, "01:26"},
    // Fractions of a second, rounded.
    {"mm:ss.0", 45000.37882233796, "05:30.3"},
    {"ss.00", 45000.3788208912, "30.13"},
    {"h:mm:ss.000", 45000.378820167825, "9:05:30.063"},
    // Dates and times together, points and slashes as literals.
    {"yyyy-mm-dd hh:mm:ss", 45000.37881944444, "2023-03-15 09:05:30"},
    {"m/d/yyyy", 45000.37881944444, "3/15/2023"},
    {"d.m.yyyy", 45000.37881944444, "15.3.2023"},
    {"d-mmm", 45000.37881944444, "15-Mar"},
    {"mmm-yy", 45000.37881944444, "Mar-23"},
    {"mmm yyyy", 45000.37881944444, "Mar 2023"},
    // The 1900 system from 1 March 1900 on, and its last day.
    {"d-mmm-yy", 61, "1-Mar-00"},
    {"dddd", 1, "Sunday"},
    {"dddd", 60, "Wednesday"},
    {"dddd", 61, "Thursday"},
    {"d-mmm-yyyy", 2958465, "31-Dec-9999"},
    // Noon, midnight, rounding to the second carrying into the date, minutes cut when no seconds are shown.
    {"h:mm:ss AM/PM", 0.5, "12:00:00 PM"},
    {"h:mm AM/PM", 0, "12:00 AM"},
    {"d-mmm-yy h:mm:ss", 45000.999995370374, "16-Mar-23 0:00:00"},
    {"h:mm", 0.4999884259259259, "11:59"},
    {"h:mm", 0.75, "18:00"},
    {"yyyy-mm-dd", 36526, "2000-01-01"},
    {"dd/mm/yyyy", 73051, "01/01/2100"},
    {"[$-F800]dddd, mmmm dd, yyyy", 45000.37881944444, "Wednesday, March 15, 2023"},
    {"[$-409]h:mm AM/PM;@", 45000.37881944444, "9:05 AM"},
    {"mm:ss.0", 0.000708912037037037, "01:01.3"},
    // More codes: am/pm shown in capitals, [hh], a date with a text section, a negative value in the second
    // section, literal text among the codes.
    {"h:mm am/pm", 45000.37881944444, "9:05 AM"},
    {"[hh]:mm", 0.01, "00:14"},
    {"d/m/yy;@", 45000.37881944444, "15/3/23"},
    {"yyyy-mm-dd", 2958465, "9999-12-31"},
    {"mm/dd/yyyy hh:mm", 45000.5, "03/15/2023 12:00"},
    {"dd-mm-yyyy;\"neg\"", -3, "neg"},
    {"dd-mm", 45001.99, "16-03"},
    {"mmmm yy", 45017, "April 23"},
    {"s", 45000.37881944444, "30"},
    {"[ss]", 0.001, "86"},
    {"h \"h\" m \"min\"", 45000.37881944444, "9 h 5 min"},
};

TEST(DateFormat, ShowsWhatLibreOfficeShows) {
    for (const NumberCase& c : libreOfficeTexts) expectShown(c, DateSystem::from1900);
}

// Where Excel and LibreOffice differ: Excel's text; LibreOffice's in the comment.
constexpr NumberCase excelTexts[] = {
    // A/P shows the letters as written (LibreOffice: "9:05 a").
    {"h:mm A/P", moment, "9:05 A"},
    // Serial 0 is 0 January 1900 and serial 60 the fictitious 29 February 1900;
    // LibreOffice counts from 30 December 1899: "30-Dec-99", "31-Dec-99",
    // "27-Feb-00", "28-Feb-00", "99".
    {"d-mmm-yy", 0, "0-Jan-00"},
    {"d-mmm-yy", 1, "1-Jan-00"},
    {"d-mmm-yy", 59, "28-Feb-00"},
    {"d-mmm-yy", 60, "29-Feb-00"},
    {"yy", 1, "00"},
    // Times round to the last unit shown; LibreOffice cuts ("6:56:09 PM" for
    // 18:56:09.6, "09.9" for 9.96 seconds).
    {"h:mm:ss AM/PM", 0.789, "6:56:10 PM"},
    {"ss.0", 0.00011527777777777778, "10.0"},
    // 23:59:59.9136 to the second is the next midnight (LibreOffice: "23:59:59").
    {"hh:mm:ss", 0.999999, "00:00:00"},
    // [$-F400] asks for the system's time format, h:mm:ss AM/PM in en-US, which
    // the code spells out as well (LibreOffice pads the hour: "09:05:30 AM").
    {"[$-F400]h:mm:ss AM/PM", moment, "9:05:30 AM"},
    // [$-x-sysdate], Excel's system long date, is a locale tag before a code
    // spelled out (LibreOffice cannot read it and shows "45000.3788194444").
    {"[$-x-sysdate]dddd, mmmm dd, yyyy", moment, "Wednesday, March 15, 2023"},
};

TEST(DateFormat, ShowsWhatExcelShowsWhereLibreOfficeDiffers) {
    for (const NumberCase& c : excelTexts) expectShown(c, DateSystem::from1900);
}

// The 1904 system: LibreOffice's texts of number-formats-1904-openpyxl.xlsx.
constexpr NumberCase libreOffice1904Texts[] = {
    {"d-mmm-yyyy", 0, "1-Jan-1904"},
    {"d-mmm-yyyy", 43538, "15-Mar-2023"},
    {"d-mmm-yyyy", 59, "29-Feb-1904"},
    {"d-mmm-yyyy", 60, "1-Mar-1904"},
    {"d-mmm-yyyy", 61, "2-Mar-1904"},
    {"dddd", 0, "Friday"},
    {"dddd", 43538, "Wednesday"},
    {"d-mmm-yyyy h:mm", 43538.75, "15-Mar-2023 18:00"},
    {"d-mmm-yyyy", 2957003, "31-Dec-9999"},
    {"[h]:mm", 1.5, "36:00"},
};

TEST(DateFormat, CountsDaysFrom1904) {
    for (const NumberCase& c : libreOffice1904Texts) expectShown(c, DateSystem::from1904);
}

// Worked out by hand: values a date cannot show give General, for the caller to warn about.
constexpr auto from1900 = DateSystem::from1900;
constexpr auto from1904 = DateSystem::from1904;
constexpr auto outOfRange = ShownValue::Problem::dateOutOfRange;
constexpr auto none = ShownValue::Problem::none;

constexpr ProblemCase rangeCases[] = {
    // Past 31 December 9999 (LibreOffice: "1-Jan-10000"), or before the first
    // day (LibreOffice: "29-Dec-99"): the General text.
    {"d-mmm-yyyy", 2958466, from1900, "2958466", outOfRange},
    {"d-mmm-yyyy", 2957004, from1904, "2957004", outOfRange},
    {"d-mmm-yy", -1, from1900, "-1", outOfRange},
    {"[h]:mm", -0.5, from1900, "-0.5", outOfRange},
    // 0.999999999 of a day is 86399.9999 seconds: to the second, 1 January 10000.
    {"h:mm:ss", 2958465.999999999, from1900, "2958466", outOfRange},
    // A second section takes negative values: no date needed.
    {"d-mmm-yy;\"before\"", -5, from1900, "before", none},
};

TEST(DateFormat, TellsOfValuesNoDateCanShow) {
    for (const ProblemCase& c : rangeCases) expectProblem(c);
}

}  // namespace
