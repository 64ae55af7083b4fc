#pragma once
// Reads the first sheet of a DOS worksheet (1-2-3's .wk1 and .wks, Works'
// .wks, Quattro Pro's .wq1, and what else libwps reads as a spreadsheet) into
// the texts 1-2-3 shows. libwps is reached through cells2dxf-worksheets.so,
// loaded on the first call (sheets/WorksheetModuleLoader.h).
#include <string_view>

#include "sheets/DosWorksheetTable.h"

// The file's bytes, and the character set of its texts, which DOS worksheets
// do not name: "437" (the default), "850", "1252", ... as libwps knows them
// (with or without "CP" before the number). A password-protected, damaged or
// foreign file is error 13; an encoding libwps does not know is error 5.
DosWorksheetTable readDosWorksheet(std::string_view bytes, std::string_view encoding = "437");
