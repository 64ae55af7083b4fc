#pragma once
// The character set of a DOS worksheet, which the file itself does not name:
// one of the code pages libwps takes as its hint (its WPSDocument.h lists them).
#include <optional>
#include <string>
#include <string_view>

// The name libwps knows the code page by ("CP850") from its number, with or
// without "CP" before it in either case ("850", "cp850"); nothing for a name
// libwps does not take.
std::optional<std::string> worksheetCodePage(std::string_view name);

// The numbers of those code pages, for a message: "424, 437, ..., 1258".
std::string worksheetCodePageList();
