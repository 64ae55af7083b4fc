#pragma once
// Whether bytes begin as a DOS worksheet does, for telling a file's format
// from its content.
#include <string_view>

// The first record is a BOF (opcode 0, two bytes long) of a version whose
// records libwps reads: 0x0404 (1-2-3 release 1A, Works for DOS), 0x0405
// (Symphony 1.0), 0x0406 (1-2-3 release 2, Symphony 1.1) or 0x5120 (Quattro
// Pro for DOS). The later 1-2-3 releases' .wk3 and .wk4 begin otherwise.
bool looksLikeDosWorksheet(std::string_view firstBytes);
