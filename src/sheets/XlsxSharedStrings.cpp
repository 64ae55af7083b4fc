/*
 * Reads an xlsx workbook's shared strings in two passes over the same part. The first notes for
 * each string whether it is empty; the second keeps the texts of the wanted indexes only, so the
 * rest are never stored. One handler serves both, and which of its pointers are set decides what
 * it records.
 */
#include "sheets/XlsxSharedStrings.h"

#include <algorithm>

#include "sheets/CellText.h"
#include "sheets/XlsxWorkbook.h"
#include "sheets/XmlStream.h"

namespace {

// One <si> after another; the text of its <t> elements, those inside <rPh> left out.
struct StringsHandler {
    // The first pass sets only this pointer. The second sets the other three together, because
    // end() writes through texts and cut for a string that is kept.
    std::vector<bool>* empty = nullptr;                  // first pass
    const std::vector<std::uint32_t>* wanted = nullptr;  // second pass, sorted
    std::map<std::uint32_t, std::string>* texts = nullptr;
    std::set<std::uint32_t>* cut = nullptr;

    // Wider than the 32-bit indexes of the cells, so it cannot wrap round to a wanted one. It is
    // narrowed only for a kept string, whose index fits.
    std::uint64_t index = 0;
    bool inString = false;
    int phoneticDepth = 0;
    bool inText = false;
    bool hasText = false;
    bool keep = false;
    std::string raw;

    void start(const XmlName& name, const XmlAttributes&) {
        if (isSheetMl(name, "si")) {
            inString = true;
            hasText = false;
            // The binary search relies on wanted being sorted.
            keep = wanted && std::binary_search(wanted->begin(), wanted->end(), index);
            raw.clear();
        } else if (inString && isSheetMl(name, "rPh")) {
            ++phoneticDepth;
        } else if (inString && phoneticDepth == 0 && isSheetMl(name, "t")) {
            inText = true;
        }
    }
    void end(const XmlName& name) {
        if (isSheetMl(name, "si") && inString) {
            // One entry for each <si>, even one without text, so that positions in the vector
            // match the strings' indexes.
            if (empty) empty->push_back(!hasText);
            if (keep) {
                bool wasCut = false;
                (*texts)[static_cast<std::uint32_t>(index)] = drawingTextOfWorkbookString(raw, &wasCut);
                if (wasCut) cut->insert(static_cast<std::uint32_t>(index));
            }
            inString = false;
            ++index;
        } else if (inString && isSheetMl(name, "rPh")) {
            --phoneticDepth;
        } else if (isSheetMl(name, "t")) {
            inText = false;
        }
    }
    void text(std::string_view piece) {
        // Pieces are joined across a string's <t> elements: runs holding "ab" and "c" give "abc".
        // An empty piece does not make the string count as having text.
        if (!inText || phoneticDepth > 0 || piece.empty()) return;
        hasText = true;
        if (keep) appendRawText(raw, piece);
    }
    // With 2 and 5 wanted, this turns true once string 5 has ended and index is 6. The first pass
    // is never done early, as it needs every string.
    bool done() const { return wanted && index > wanted->back(); }
};

}  // namespace

void SharedStrings::readWhichAreEmpty(const ZipPackage& package, std::string_view part) {
    empty_.clear();
    StringsHandler handler;
    handler.empty = &empty_;
    parseXmlPart(package, part, handler);
}

void SharedStrings::readTexts(const ZipPackage& package, std::string_view part,
                              const std::vector<std::uint32_t>& wanted) {
    // An empty list must stop here, because done() takes the last entry of wanted.
    if (wanted.empty()) return;
    StringsHandler handler;
    handler.wanted = &wanted;
    handler.texts = &texts_;
    handler.cut = &cut_;
    parseXmlPart(package, part, handler);
}

const std::string& SharedStrings::text(std::uint32_t index) const {
    // Static, so that the reference returned for an index whose text was not read stays valid.
    static const std::string none;
    const auto found = texts_.find(index);
    return found == texts_.end() ? none : found->second;
}
