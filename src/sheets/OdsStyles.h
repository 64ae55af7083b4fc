#pragma once
// The parts of an ods package the readers share: the ODF namespaces, and the
// widths of the column styles a table names (style:column-width).
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "sheets/XmlStream.h"
#include "sheets/ZipPackage.h"

namespace odf {
constexpr std::string_view office = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view table = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view text = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view style = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr std::string_view number = "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0";
// LibreOffice's own: an error result is a string of no value there, its text shown.
constexpr std::string_view calcext = "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";
}  // namespace odf

// Rows and columns stop growing here, far beyond any sheet and any grid.
constexpr std::int64_t odfFarOutside = std::int64_t{1} << 40;

// A repeat count (table:number-rows-repeated, text:c and the like): 1 when it
// is absent or no positive number; at most odfFarOutside.
std::int64_t odfRepeatCount(std::optional<std::string_view> text);

// Widths in characters by style name, for the styles wanted only.
using ColumnStyleChars = std::map<std::string, int, std::less<>>;

// Follows the column styles (style:style of the family table-column) of a part.
class ColumnStyleReader {
public:
    ColumnStyleReader(const std::set<std::string, std::less<>>& wanted, ColumnStyleChars& chars)
        : wanted_(wanted), chars_(chars) {}
    void start(const XmlName& name, const XmlAttributes& attributes);
    void end(const XmlName& name);

private:
    const std::set<std::string, std::less<>>& wanted_;
    ColumnStyleChars& chars_;
    std::string current_;  // the wanted column style being read
};
