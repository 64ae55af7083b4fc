#pragma once
// Which day a workbook's serial 0 is: 0 January 1900 (with Lotus's 29 February
// 1900 at serial 60) or 1 January 1904.
enum class DateSystem { from1900, from1904 };
