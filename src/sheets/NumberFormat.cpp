// Choosing the section a value is shown in, and the free functions.
#include "sheets/NumberFormat.h"

#include <cmath>

NumberFormat::NumberFormat(std::string_view code) {
    if (code.empty()) return;  // an empty code is General
    if (code.size() > maxFormatCodeBytes || !readFormatCode(code, sections_)) {
        sections_.clear();
        readable_ = false;
        return;
    }
    numberSections_ = static_cast<int>(sections_.size());
    // A fourth section is for text; so is a last one with @ after others, or an @ alone.
    if (sections_.size() == 4 || sections_.back().kind == SectionKind::text) {
        textSection_ = numberSections_ - 1;
        --numberSections_;
    }
}

// Without conditions: positive;negative;zero, a second section taking the
// negatives and, without a third, the first taking zero. With conditions the
// first that holds, a second without one taking the rest, then the third.
const FormatSection* NumberFormat::sectionFor(double value, int& index) const {
    const int count = numberSections_;
    if (count == 0) return nullptr;
    const FormatSection& first = sections_[0];
    const bool conditions = first.hasCondition || (count > 1 && sections_[1].hasCondition);
    if (!conditions) {
        index = count == 1 ? 0 : value < 0 ? 1 : (value == 0 && count > 2) ? 2 : 0;
        return &sections_[index];
    }
    const bool firstHolds = first.hasCondition ? conditionHolds(first, value) : value >= 0;
    if (firstHolds) {
        index = 0;
    } else if (count > 1 && (!sections_[1].hasCondition || conditionHolds(sections_[1], value))) {
        index = 1;
    } else if (count > 2) {
        index = 2;
    } else {
        return nullptr;
    }
    return &sections_[index];
}

ShownValue NumberFormat::show(double value, DateSystem dates) const {
    ShownValue shown;
    if (!readable_) shown.problem = ShownValue::Problem::unreadableCode;
    int index = 0;
    const FormatSection* section = readable_ && std::isfinite(value) ? sectionFor(value, index) : nullptr;
    if (section == nullptr || section->kind == SectionKind::text) {
        appendGeneral(value, shown.text);
        return shown;
    }
    // The second section shows a negative value without its sign; any other keeps it.
    const bool negative = value < 0 && index != 1;
    if (section->kind == SectionKind::dateTime) {
        if (!showDateSection(*section, index == 1 ? std::fabs(value) : value, dates, shown.text)) {
            shown.text.clear();
            appendGeneral(value, shown.text);
            shown.problem = ShownValue::Problem::dateOutOfRange;
        }
        return shown;
    }
    showNumberSection(*section, std::fabs(value), negative, shown.text);
    return shown;
}

std::string NumberFormat::showText(std::string_view text) const {
    if (textSection_ < 0) return std::string(text);
    const FormatSection& section = sections_[textSection_];
    std::string shown;
    for (const FormatToken& token : section.tokens) {
        if (token.kind == TokenKind::literal)
            shown += section.literal(token);
        else if (token.kind == TokenKind::text)
            shown += text;
    }
    return shown;
}

ShownValue showNumber(double value, std::string_view formatCode, DateSystem dates) {
    return NumberFormat(formatCode).show(value, dates);
}

std::string showText(std::string_view text, std::string_view formatCode) {
    return NumberFormat(formatCode).showText(text);
}
