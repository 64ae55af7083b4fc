#pragma once
// ZIP packages made in code from named parts (with libzip), for the tests, the
// fuzz targets and the benchmark: any workbook can be built part by part, and
// a minimal xlsx of given cells in one call. Header only, so that a program
// needs nothing but this header and libzip.
#include <zip.h>

#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

struct ZipPart {
    std::string name;
    std::string bytes;
};

// The archive's bytes: the parts in this order, deflated ("mimetype", which an
// ods package keeps first and plain, stored).
std::string zipArchive(const std::vector<ZipPart>& parts);

// Writes that archive to the file (replacing it); throws std::runtime_error when it cannot.
void writeZipFile(const std::string& fileName, const std::vector<ZipPart>& parts);

struct WorkbookCell {
    int row = 1;     // from 1
    int column = 1;  // from 1 (A)
    std::string value;
    bool number = false;  // a number as written, else a text (a shared string)
    int style = 0;        // its cell style, an index into the styles' <cellXfs>
};

// The parts of an xlsx workbook with one sheet holding these cells, the
// smallest set Excel opens: content types, relationships, workbook, sheet,
// shared strings; and styles, when their inside of <styleSheet> is given.
std::vector<ZipPart> minimalXlsxParts(const std::vector<WorkbookCell>& cells, const std::string& styles = "");
void writeMinimalXlsx(const std::string& fileName, const std::vector<WorkbookCell>& cells);

// The A1 name of a cell: column 1 is A, 27 AA, 16384 XFD.
std::string cellReference(int row, int column);

// Text with & < > " escaped for XML.
std::string xmlEscaped(const std::string& text);

namespace zipWriterDetail {

[[noreturn]] inline void fail(const std::string& what, zip_error_t* error) {
    const std::string message = what + ": " + zip_error_strerror(error);
    zip_error_fini(error);
    throw std::runtime_error(message);
}

}  // namespace zipWriterDetail

inline std::string zipArchive(const std::vector<ZipPart>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) zipWriterDetail::fail("zip buffer", &error);
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(target);
        zipWriterDetail::fail("zip open", &error);
    }
    for (const ZipPart& part : parts) {
        zip_source_t* source = zip_source_buffer(archive, part.bytes.data(), part.bytes.size(), 0);
        const zip_int64_t index = source ? zip_file_add(archive, part.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            zip_discard(archive);
            zip_source_free(target);
            throw std::runtime_error("zip add " + part.name);
        }
        if (part.name == "mimetype")
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(target);
        throw std::runtime_error("zip close");
    }
    std::string bytes;
    if (zip_source_open(target) == 0) {
        char piece[65536];
        zip_int64_t count;
        while ((count = zip_source_read(target, piece, sizeof piece)) > 0)
            bytes.append(piece, static_cast<std::size_t>(count));
        zip_source_close(target);
    }
    zip_source_free(target);
    zip_error_fini(&error);
    return bytes;
}

inline void writeZipFile(const std::string& fileName, const std::vector<ZipPart>& parts) {
    const std::string bytes = zipArchive(parts);
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + fileName);
}

inline std::string cellReference(int row, int column) {
    std::string letters;
    for (; column > 0; column = (column - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters + std::to_string(row);
}

inline std::string xmlEscaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

inline std::vector<ZipPart> minimalXlsxParts(const std::vector<WorkbookCell>& cells, const std::string& styles) {
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const std::string packageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";

    // Rows in order, each cell once; texts become shared strings in order of first use.
    std::map<int, std::map<int, const WorkbookCell*>> rows;
    for (const WorkbookCell& cell : cells) rows[cell.row][cell.column] = &cell;
    std::map<std::string, int> stringIndex;
    std::string strings;
    std::string sheetData;
    for (const auto& [row, columns] : rows) {
        sheetData += "<row r=\"" + std::to_string(row) + "\">";
        for (const auto& [column, cell] : columns) {
            const std::string reference = cellReference(row, column);
            const std::string style = cell->style ? " s=\"" + std::to_string(cell->style) + "\"" : "";
            if (cell->number) {
                sheetData += "<c r=\"" + reference + "\"" + style + "><v>" + cell->value + "</v></c>";
                continue;
            }
            const auto [found, added] = stringIndex.emplace(cell->value, static_cast<int>(stringIndex.size()));
            if (added) strings += "<si><t xml:space=\"preserve\">" + xmlEscaped(cell->value) + "</t></si>";
            sheetData += "<c r=\"" + reference + "\" t=\"s\"><v>" + std::to_string(found->second) + "</v></c>";
        }
        sheetData += "</row>";
    }
    const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    const std::string stylesType =
        styles.empty() ? "" : "<Override PartName=\"/xl/styles.xml\" "
                              "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
    const std::string stylesRelationship =
        styles.empty() ? "" : "<Relationship Id=\"rId3\" Type=\"" + relationships + "/styles\" Target=\"styles.xml\"/>";
    std::vector<ZipPart> parts = {
        {"[Content_Types].xml",
         header +
             "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Override PartName=\"/xl/workbook.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
             "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
             "<Override PartName=\"/xl/sharedStrings.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>" +
             stylesType + "</Types>"},
        {"_rels/.rels", header + "<Relationships xmlns=\"" + packageRelationships +
                            "\"><Relationship Id=\"rId1\" Type=\"" + relationships +
                            "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", header + "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + relationships +
                                "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         header + "<Relationships xmlns=\"" + packageRelationships + "\"><Relationship Id=\"rId1\" Type=\"" +
             relationships + "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" +
             relationships + "/sharedStrings\" Target=\"sharedStrings.xml\"/>" + stylesRelationship +
             "</Relationships>"},
        {"xl/worksheets/sheet1.xml",
         header + "<worksheet xmlns=\"" + main + "\"><sheetData>" + sheetData + "</sheetData></worksheet>"},
        {"xl/sharedStrings.xml", header + "<sst xmlns=\"" + main + "\" count=\"" + std::to_string(stringIndex.size()) +
                                     "\" uniqueCount=\"" + std::to_string(stringIndex.size()) + "\">" + strings +
                                     "</sst>"},
    };
    if (!styles.empty())
        parts.push_back({"xl/styles.xml", header + "<styleSheet xmlns=\"" + main + "\">" + styles + "</styleSheet>"});
    return parts;
}

inline void writeMinimalXlsx(const std::string& fileName, const std::vector<WorkbookCell>& cells) {
    writeZipFile(fileName, minimalXlsxParts(cells));
}
