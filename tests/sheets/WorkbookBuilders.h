#pragma once
// Workbooks built part by part in a test: the XML that matters to a case
// written out, the rest of the package filled in as a writer would.
#include <optional>
#include <string>
#include <vector>

#include "support/ZipWriter.h"

struct XlsxSheet {
    std::string name = "Sheet1";
    std::string beforeData;  // <sheetFormatPr>, <cols>
    std::string data;        // the inside of <sheetData>
};

struct XlsxBuild {
    std::vector<XlsxSheet> sheets{XlsxSheet{}};
    std::optional<std::string> sharedStrings;  // the inside of <sst>
    std::optional<std::string> styles;         // the inside of <styleSheet>
    std::string workbookProperties;            // such as <workbookPr date1904="1"/>
    bool absolutePartNames = false;            // as openpyxl writes them
};

std::vector<ZipPart> xlsxParts(const XlsxBuild& build);

struct OdsBuild {
    std::string automaticStyles;  // the inside of content.xml's <office:automatic-styles>
    std::string tables;           // the <table:table> elements
    std::string commonStyles;     // the inside of styles.xml's <office:styles>
};

std::vector<ZipPart> odsParts(const OdsBuild& build);

// A table:table-column style of that width, named as given.
std::string odsColumnStyle(const std::string& name, const std::string& width);
