#pragma once
// An xlsx workbook's shared strings, read in two passes so that only what the
// grid can use is kept: first which strings are empty (one bit each), then the
// drawing text of the strings the grid's cells name.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/ZipPackage.h"

class SharedStrings {
public:
    // The first pass; without it (a workbook with no shared strings) no index exists.
    void readWhichAreEmpty(const ZipPackage& package, std::string_view part);
    // The second pass: the text of each string named.
    void readTexts(const ZipPackage& package, std::string_view part, const std::vector<std::uint32_t>& wanted);

    std::uint64_t count() const { return empty_.size(); }
    bool isEmpty(std::uint64_t index) const { return empty_[index]; }
    // The drawing text of a string read in the second pass: plain text and
    // rich-text runs joined, the phonetic runs left out.
    const std::string& text(std::uint32_t index) const;
    // The text of a string read in the second pass was cut at a drawing text's end.
    bool wasCut(std::uint32_t index) const { return cut_.count(index) > 0; }

private:
    std::vector<bool> empty_;
    std::map<std::uint32_t, std::string> texts_;
    std::set<std::uint32_t> cut_;
};
