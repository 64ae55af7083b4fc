#pragma once
// Which sheet of a workbook to read: the first one, or the one named, or the
// one numbered from 1. A name matches as written, else without regard to the
// case of A to Z; a number counts only when no sheet has it as its name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/RunTimeError.h"

class SheetChoice {
public:
    explicit SheetChoice(std::string_view wanted);

    // The workbook's next sheet, in its order. True when this sheet is now the
    // choice (a later sheet may still take its place: see final).
    bool offer(std::string_view name);

    // True once no later sheet can take the place of the one chosen.
    bool final() const;
    // The chosen sheet's place in the workbook's order, from 0; nothing while none matches.
    std::optional<std::int64_t> chosen() const { return chosen_; }

    // Error 5 naming the sheets there are: "no sheet 'X'; the sheets are: Sheet1, Sheet2";
    // a workbook without any sheet is error 13.
    [[noreturn]] void raiseNoSheet(Location location) const;

private:
    enum class Match { none, number, caseless, exact };
    Match matchOf(std::string_view name, std::int64_t place) const;

    std::string wanted_;
    std::optional<std::int64_t> number_;
    std::optional<std::int64_t> chosen_;
    Match chosenMatch_ = Match::none;
    std::int64_t sheets_ = 0;
    std::vector<std::string> shownNames_;  // the first few, for the message
};
