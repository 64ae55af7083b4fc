#pragma once
// An xlsx package's way to its parts: the relationships (part names relative
// to the part they belong to, or absolute), and the workbook part with its
// sheets and date system.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sheets/SheetChoice.h"
#include "sheets/XmlStream.h"
#include "sheets/ZipPackage.h"

// SpreadsheetML elements, transitional or strict.
bool isSheetMl(const XmlName& name, std::string_view local);

// An index attribute of the styles (a format's id, a border's): a whole number
// of at most 9 digits; nothing otherwise.
std::optional<std::uint32_t> styleIndex(std::optional<std::string_view> text);

// The name of the part a relationship's target names, from the part the
// relationship belongs to ("" for the package): "/xl/a.xml" and "a.xml" from
// xl/workbook.xml both give xl/a.xml; "../" steps up.
std::string resolvePartName(std::string_view sourcePart, std::string_view target);

struct Relationship {
    std::string_view id;
    std::string_view type;    // ends in /officeDocument, /worksheet, /sharedStrings, /styles ...
    std::string_view target;  // as written
};

// Every relationship of the part (none when it has no relationships part).
void forEachRelationship(const ZipPackage& package, std::string_view sourcePart,
                         const std::function<void(const Relationship&)>& visit);

bool hasRelationshipType(const Relationship& relationship, std::string_view lastWord);

struct WorkbookSheet {
    std::string relationshipId;
    bool date1904 = false;
};

// The chosen sheet's relationship and the workbook's date system; a sheet that
// does not exist is error 5.
WorkbookSheet readWorkbook(const ZipPackage& package, std::string_view workbookPart, std::string_view wantedSheet);
