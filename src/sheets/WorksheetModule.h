#pragma once
// What passes between the program and cells2dxf-worksheets.so, the module that
// reads worksheets with libwps: plain C records only, so that neither side's
// C++ run-time or exceptions cross the boundary. The program loads the module
// when it first reads a worksheet; without libwps the rest still runs.
#include <cstddef>

extern "C" {

// The one entry point the program looks up, named with the layout's version.
#define CELLS2DXF_WORKSHEET_ENTRY "cells2dxfReadWorksheetV1"

enum WorksheetModuleOutcome {
    worksheetModuleRead = 0,
    worksheetModuleNotWorksheet = 1,  // libwps knows no spreadsheet in the bytes
    worksheetModulePassword = 2,
    worksheetModuleDamaged = 3,       // libwps stopped inside the file
    worksheetModuleFailed = 4,        // anything else, memory included
};

// What the value of a cell is, from libwps's librevenge:value-type.
enum WorksheetModuleValue {
    worksheetValueText = 0,  // a label, or a formula's text result
    worksheetValueNumber = 1,
    worksheetValueBoolean = 2,  // what libwps makes of the +/- format
    worksheetValueDate = 3,
    worksheetValueTime = 4,
};

// The numbering style libwps gave a cell, as far as it tells the Lotus format.
enum WorksheetModuleStyle {
    worksheetStyleNone = 0,
    worksheetStyleNumber = 1,  // fixed, comma (grouping) or, without decimals, general
    worksheetStyleCurrency = 2,
    worksheetStylePercent = 3,
    worksheetStyleScientific = 4,
    worksheetStyleBoolean = 5,
    worksheetStyleDate = 6,
    worksheetStyleTime = 7,
};

struct WorksheetModuleCell {
    long long row;     // from 0
    long long column;  // from 0
    int value;         // a WorksheetModuleValue
    double number;     // numbers and booleans
    int year, month, day;         // dates
    int hours, minutes, seconds;  // times
    const char* text;     // labels and text results, UTF-8; never null
    const char* formula;  // the formula in Lotus's words, "" for none; never null
    char alignment;       // labels: 'l', 'r' or 'c'
    int style;            // a WorksheetModuleStyle
    int decimals;         // -1 where the style names none
    int grouping;         // 1 where the style groups thousands
    // Dates and times: which parts the style shows (1) or not (0).
    int showsDay, showsMonthName, showsYear, showsSeconds, showsAmPm;
};

// The module hands every cell of the first sheet, and every column width it
// knows, to these; they must not throw.
struct WorksheetModuleSink {
    void* context;
    void (*cell)(void* context, const WorksheetModuleCell* cell);
    void (*column)(void* context, long long column, double points, int isDefault);
};

typedef int (*WorksheetModuleEntry)(const unsigned char* bytes, std::size_t size, const char* encoding,
                                    const WorksheetModuleSink* sink);
}
