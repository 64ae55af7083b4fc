/*
 * Finds the way from a workbook to its parts. readWorkbook picks the sheet and gives its
 * relationship id and the workbook's date system; forEachRelationship passes the relationships of
 * a part to a visitor, leaving out external ones. resolvePartName turns a relationship's target
 * into a part name, and hasRelationshipType tells its kind. isSheetMl and styleIndex are small
 * tests that the worksheet and styles readers share.
 */
#include "sheets/XlsxWorkbook.h"

#include <vector>

namespace {

// The standard has a transitional and a strict form with different namespaces, and files in either
// are read.
constexpr std::string_view sheetMl = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view strictSheetMl = "http://purl.oclc.org/ooxml/spreadsheetml/main";
constexpr std::string_view packageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view documentRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view strictDocumentRelationships = "http://purl.oclc.org/ooxml/officeDocument/relationships";

// xl/workbook.xml gives xl/_rels/workbook.xml.rels, and an empty source gives _rels/.rels, the
// relationships of the package itself.
std::string relationshipsPartOf(std::string_view sourcePart) {
    const std::size_t slash = sourcePart.rfind('/');
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view{} : sourcePart.substr(0, slash + 1);
    const std::string_view file = slash == std::string_view::npos ? sourcePart : sourcePart.substr(slash + 1);
    return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

struct RelationshipsHandler {
    const std::function<void(const Relationship&)>& visit;

    void start(const XmlName& name, const XmlAttributes& attributes) {
        if (!name.is(packageRelationships, "Relationship")) return;
        // An external target is an address and not a part of the package, so the visitor must not
        // get it.
        if (attributes.find({}, "TargetMode") == std::optional<std::string_view>("External")) return;
        const auto id = attributes.find({}, "Id");
        const auto type = attributes.find({}, "Type");
        const auto target = attributes.find({}, "Target");
        if (id && type && target) visit(Relationship{*id, *type, *target});
    }
    void end(const XmlName&) {}
    void text(std::string_view) {}
};

// An absent value equals neither word, so a missing attribute is false.
bool isTrue(std::optional<std::string_view> value) { return value == "1" || value == "true"; }

struct WorkbookHandler {
    SheetChoice choice;
    WorkbookSheet result;

    void start(const XmlName& name, const XmlAttributes& attributes) {
        if (isSheetMl(name, "workbookPr")) {
            result.date1904 = isTrue(attributes.find({}, "date1904"));
        } else if (isSheetMl(name, "sheet")) {
            const std::string_view sheetName = attributes.find({}, "name").value_or("");
            // The id is found by namespace, not by prefix: the transitional one first, then the
            // strict one.
            auto id = attributes.find(documentRelationships, "id");
            if (!id) id = attributes.find(strictDocumentRelationships, "id");
            // Sheets are offered in the workbook's order, and each one that offer accepts replaces
            // the id kept before. A missing id is kept as an empty one.
            if (choice.offer(sheetName)) result.relationshipId = std::string(id.value_or(""));
        }
    }
    void end(const XmlName&) {}
    void text(std::string_view) {}
};

}  // namespace

bool isSheetMl(const XmlName& name, std::string_view local) {
    return name.local == local && (name.space == sheetMl || name.space == strictSheetMl);
}

std::optional<std::uint32_t> styleIndex(std::optional<std::string_view> text) {
    // Nine digits give at most 999999999, which fits 32 bits, so the loop needs no overflow test.
    if (!text || text->empty() || text->size() > 9) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : *text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

// From xl/workbook.xml, worksheets/sheet1.xml becomes xl/worksheets/sheet1.xml; from
// xl/drawings/drawing1.xml, ../media/a.png becomes xl/media/a.png. A target with a leading slash
// starts at the package's root.
std::string resolvePartName(std::string_view sourcePart, std::string_view target) {
    std::string path;
    if (!target.empty() && target.front() == '/') {
        path = target.substr(1);
    } else {
        const std::size_t slash = sourcePart.rfind('/');
        if (slash != std::string_view::npos) path = sourcePart.substr(0, slash + 1);
        path += target;
    }
    // Resolve "." and ".." segments.
    std::vector<std::string_view> segments;
    // The segments are views into path, which must not change until resolved is built.
    const std::string_view whole(path);
    for (std::size_t start = 0; start <= whole.size();) {
        // Without a further slash the end is the text's length; start then goes one past it and
        // ends the loop.
        const std::size_t end = std::min(whole.find('/', start), whole.size());
        const std::string_view segment = whole.substr(start, end - start);
        if (segment == "..") {
            // A ".." at the root has nothing to remove and is dropped.
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string resolved;
    for (const std::string_view segment : segments) resolved += (resolved.empty() ? "" : "/") + std::string(segment);
    return resolved;
}

void forEachRelationship(const ZipPackage& package, std::string_view sourcePart,
                         const std::function<void(const Relationship&)>& visit) {
    const std::string part = relationshipsPartOf(sourcePart);
    // A part need not have relationships; the visitor is then not called.
    if (!package.has(part)) return;
    RelationshipsHandler handler{visit};
    parseXmlPart(package, part, handler);
}

// Compares only what follows the last slash, as the transitional and strict types differ before
// it: a type ending in /worksheet matches "worksheet". One without a slash matches nothing.
bool hasRelationshipType(const Relationship& relationship, std::string_view lastWord) {
    const std::size_t slash = relationship.type.rfind('/');
    return slash != std::string_view::npos && relationship.type.substr(slash + 1) == lastWord;
}

WorkbookSheet readWorkbook(const ZipPackage& package, std::string_view workbookPart, std::string_view wantedSheet) {
    WorkbookHandler handler{SheetChoice(wantedSheet), {}};
    parseXmlPart(package, workbookPart, handler);
    // Only after the parse have all sheets been offered, so the failure cannot be raised sooner.
    if (!handler.choice.chosen()) handler.choice.raiseNoSheet(Location::workbookSheetChoice);
    return handler.result;
}
