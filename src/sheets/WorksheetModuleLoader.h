#pragma once
// Finds and loads cells2dxf-worksheets.so, the module that reads worksheets
// with libwps, when a worksheet is first read: the program itself never links
// libwps, so it runs where libwps is not installed, and only reading a
// worksheet there fails, with an error that names the package to install.
#include <string>
#include <vector>

#include "sheets/WorksheetModule.h"

inline constexpr const char* worksheetModuleName = "cells2dxf-worksheets.so";

// The Debian package that brings libwps; the message of a missing libwps names it.
inline constexpr const char* libwpsPackage = "libwps-0.4-4";

// Where the module is looked for, in order: beside the program (the build
// folder), then the install's library folder, <libdir>/cells2dxf, first as
// seen from the program's bin folder and then as the build was told it.
std::vector<std::string> worksheetModulePlaces();

// The module's entry from the first place that has the module; raises error 51
// naming the package when the module or libwps cannot be loaded.
WorksheetModuleEntry loadWorksheetModule(const std::vector<std::string>& places);

// The entry from worksheetModulePlaces(), loaded on the first call.
WorksheetModuleEntry worksheetModule();
