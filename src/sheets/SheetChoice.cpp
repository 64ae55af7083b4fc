/*
 * Picks one sheet while the workbook's sheets are offered in order. Each offer ranks the name and
 * place against the wanted text, and only a strictly better rank replaces the choice, so the
 * earlier of two equal matches stays. An exact match ends the contest; if nothing matched, the
 * names kept along the way go into the error.
 */
#include "sheets/SheetChoice.h"

#include "services/AsciiCase.h"

namespace {

constexpr std::size_t namesShown = 20;
constexpr std::size_t nameBytesShown = 100;

// At most 18 digits are taken, so the value cannot overflow 64 bits; signs, spaces and zero give
// nothing.
std::optional<std::int64_t> sheetNumber(std::string_view text) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1) return std::nullopt;
    return value;
}

}  // namespace

SheetChoice::SheetChoice(std::string_view wanted) : wanted_(wanted), number_(sheetNumber(wanted)) {}

SheetChoice::Match SheetChoice::matchOf(std::string_view name, std::int64_t place) const {
    if (wanted_.empty()) return place == 0 ? Match::exact : Match::none;
    if (name == wanted_) return Match::exact;
    if (sameIgnoringAsciiCase(name, wanted_)) return Match::caseless;
    if (number_ && *number_ == place + 1) return Match::number;
    return Match::none;
}

bool SheetChoice::offer(std::string_view name) {
    const std::int64_t place = sheets_++;
    if (shownNames_.size() < namesShown) {
        std::string shown(name.substr(0, nameBytesShown));
        if (name.size() > nameBytesShown) shown += "...";
        shownNames_.push_back(shown);
    }
    const Match match = matchOf(name, place);
    // Relies on Match being declared from weakest to strongest: with "2" wanted, the second sheet
    // is chosen by number, yet a later sheet named "2" replaces it.
    if (match <= chosenMatch_) return false;
    chosen_ = place;
    chosenMatch_ = match;
    return true;
}

bool SheetChoice::final() const { return chosenMatch_ == Match::exact; }

void SheetChoice::raiseNoSheet(Location location) const {
    if (sheets_ == 0) raiseError(errorNumber::badFileContent, location, "the workbook has no sheet");
    std::string detail = "no sheet '" + wanted_ + "'; the sheets are: ";
    for (std::size_t i = 0; i < shownNames_.size(); ++i) detail += (i > 0 ? ", " : "") + shownNames_[i];
    if (sheets_ > static_cast<std::int64_t>(shownNames_.size()))
        detail += " and " + std::to_string(sheets_ - static_cast<std::int64_t>(shownNames_.size())) + " more";
    raiseError(errorNumber::argumentOutOfRange, location, detail);
}
