/*
 * Wraps the XML fragments a test supplies in the rest of an xlsx or ods package and returns the
 * result as a list of named parts, nothing being zipped here. The xlsx builder makes one pass over
 * the sheets to collect their workbook entries, relationships and parts, then puts the package
 * together around them. Apart from sheet names, fragments go in as given, so a test can write
 * elements but must escape its own text. The shared strings are set up at start-up, so call the
 * builders from a running test, not from another file's static initializer.
 */
#include "sheets/WorkbookBuilders.h"

namespace {

const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const std::string sheetMl = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string documentRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string packageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";

// The type is only the last step of the URI: "worksheet" gives a Type ending in
// "/relationships/worksheet".
std::string relationship(const std::string& id, const std::string& type, const std::string& target) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + documentRelationships + "/" + type + "\" Target=\"" + target +
           "\"/>";
}

// Starts with a space because it is appended straight after an element's name.
const std::string odfNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\""
    " office:version=\"1.3\"";

}  // namespace

std::vector<ZipPart> xlsxParts(const XlsxBuild& build) {
    // A relative target is resolved from the workbook's folder, so "worksheets/sheet1.xml" and
    // "/xl/worksheets/sheet1.xml" name the same part.
    const std::string prefix = build.absolutePartNames ? "/xl/" : "";
    std::string sheets;
    std::string workbookRelationships;
    std::vector<ZipPart> sheetParts;
    for (std::size_t i = 0; i < build.sheets.size(); ++i) {
        // One number ties three places together: the second sheet has r:id "rId2", the
        // relationship "rId2" and the part sheet2.xml.
        const std::string number = std::to_string(i + 1);
        sheets += "<sheet name=\"" + xmlEscaped(build.sheets[i].name) + "\" sheetId=\"" + number + "\" r:id=\"rId" +
                  number + "\"/>";
        workbookRelationships +=
            relationship("rId" + number, "worksheet", prefix + "worksheets/sheet" + number + ".xml");
        // Entry names in the zip take no leading slash, whichever way the targets are written.
        sheetParts.push_back({"xl/worksheets/sheet" + number + ".xml",
                              header + "<worksheet xmlns=\"" + sheetMl + "\">" + build.sheets[i].beforeData +
                                  "<sheetData>" + build.sheets[i].data + "</sheetData></worksheet>"});
    }
    // The ids end in a letter, so they cannot clash with a sheet's "rId" and number. An optional
    // holding an empty string still gets its relationship and an empty part.
    if (build.sharedStrings)
        workbookRelationships += relationship("rIdS", "sharedStrings", prefix + "sharedStrings.xml");
    if (build.styles) workbookRelationships += relationship("rIdT", "styles", prefix + "styles.xml");

    // The content types list no part, so the way to the sheets is by the relationships, from
    // _rels/.rels to the workbook and on.
    std::vector<ZipPart> parts{
        {"[Content_Types].xml",
         header + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"_rels/.rels", header + "<Relationships xmlns=\"" + packageRelationships + "\">" +
                            relationship("rId1", "officeDocument",
                                         (build.absolutePartNames ? "/" : "") + std::string("xl/workbook.xml")) +
                            "</Relationships>"},
        {"xl/workbook.xml", header + "<workbook xmlns=\"" + sheetMl + "\" xmlns:r=\"" + documentRelationships + "\">" +
                                build.workbookProperties + "<sheets>" + sheets + "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", header + "<Relationships xmlns=\"" + packageRelationships + "\">" +
                                           workbookRelationships + "</Relationships>"},
    };
    parts.insert(parts.end(), sheetParts.begin(), sheetParts.end());
    // Must test the same condition as the relationship above, or a target would have no part.
    if (build.sharedStrings)
        parts.push_back(
            {"xl/sharedStrings.xml", header + "<sst xmlns=\"" + sheetMl + "\">" + *build.sharedStrings + "</sst>"});
    if (build.styles)
        parts.push_back(
            {"xl/styles.xml", header + "<styleSheet xmlns=\"" + sheetMl + "\">" + *build.styles + "</styleSheet>"});
    return parts;
}

std::vector<ZipPart> odsParts(const OdsBuild& build) {
    // ODF wants mimetype as the package's first entry; it is plain text, hence no XML header.
    return {
        {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
        {"META-INF/manifest.xml",
         header + "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
                  "<manifest:file-entry manifest:full-path=\"/\" "
                  "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
                  "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
                  "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
                  "</manifest:manifest>"},
        {"styles.xml", header + "<office:document-styles" + odfNamespaces + "><office:styles>" + build.commonStyles +
                           "</office:styles></office:document-styles>"},
        {"content.xml", header + "<office:document-content" + odfNamespaces + "><office:automatic-styles>" +
                            build.automaticStyles + "</office:automatic-styles><office:body><office:spreadsheet>" +
                            build.tables + "</office:spreadsheet></office:body></office:document-content>"},
    };
}

// The width carries its unit, as in "2.5cm"; a column uses the style by giving this name in
// table:style-name.
std::string odsColumnStyle(const std::string& name, const std::string& width) {
    return "<style:style style:name=\"" + name +
           "\" style:family=\"table-column\"><style:table-column-properties "
           "fo:break-before=\"auto\" style:column-width=\"" +
           width + "\"/></style:style>";
}
