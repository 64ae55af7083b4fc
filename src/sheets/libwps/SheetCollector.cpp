/*
 * Receives libwps's callbacks and turns the first sheet into plain cells and column widths for the
 * sink. Numbering styles are stored by name as they are defined; openSheetCell then fills cell_
 * from its properties and the style it names. Text arrives in separate calls between opening and
 * closing, and closeSheetCell passes the finished cell on. A style must therefore be defined
 * before the cells that use it.
 */
#include "sheets/libwps/SheetCollector.h"

#include <cstring>

#include "sheets/libwps/FormulaText.h"

namespace {

// A missing property equals no value, so callers need not test for null first.
bool is(const librevenge::RVNGProperty* property, const char* value) {
    return property && std::strcmp(property->getStr().cstr(), value) == 0;
}

int intOf(const librevenge::RVNGPropertyList& list, const char* name, int otherwise) {
    const librevenge::RVNGProperty* property = list[name];
    return property ? property->getInt() : otherwise;
}

int styleOfValueType(const librevenge::RVNGProperty* type) {
    if (is(type, "number")) return worksheetStyleNumber;
    if (is(type, "currency")) return worksheetStyleCurrency;
    if (is(type, "percentage")) return worksheetStylePercent;
    if (is(type, "scientific")) return worksheetStyleScientific;
    if (is(type, "boolean")) return worksheetStyleBoolean;
    if (is(type, "date")) return worksheetStyleDate;
    if (is(type, "time")) return worksheetStyleTime;
    return worksheetStyleNone;
}

// Decimals and grouping stand on the style or on its number part.
void takeNumberParts(const librevenge::RVNGPropertyList& list, NumberingStyle& style) {
    // A property that is absent leaves the style as it was, so this can be called several times on
    // the same style.
    style.decimals = intOf(list, "number:decimal-places", style.decimals);
    if (const librevenge::RVNGProperty* grouping = list["number:grouping"]) style.grouping = grouping->getInt() != 0;
}

// Widths go to the sink in points: 1 inch gives 72, and 1440 twips also give 72. A value in
// another unit passes through unchanged.
double points(const librevenge::RVNGProperty& width) {
    switch (width.getUnit()) {
    case librevenge::RVNG_INCH: return width.getDouble() * 72;
    case librevenge::RVNG_TWIP: return width.getDouble() / 20;
    default: return width.getDouble();
    }
}

}  // namespace

void SheetCollector::defineSheetNumberingStyle(const librevenge::RVNGPropertyList& propList) {
    const librevenge::RVNGProperty* name = propList["librevenge:name"];
    if (!name) return;
    NumberingStyle style;
    style.style = styleOfValueType(propList["librevenge:value-type"]);
    // The style's own properties are read first, so those on a number part, read in the loop
    // below, take precedence.
    takeNumberParts(propList, style);
    if (const librevenge::RVNGPropertyListVector* parts = propList.child("librevenge:format")) {
        for (unsigned long index = 0; index < parts->count(); ++index) {
            const librevenge::RVNGPropertyList& part = (*parts)[index];
            const librevenge::RVNGProperty* type = part["librevenge:value-type"];
            if (is(type, "number")) takeNumberParts(part, style);
            style.showsDay |= is(type, "day");
            const librevenge::RVNGProperty* textual = part["number:textual"];
            // A month part alone is not enough: it counts as a name only if number:textual is
            // present and not zero.
            style.showsMonthName |= is(type, "month") && textual && textual->getInt();
            style.showsYear |= is(type, "year");
            style.showsSeconds |= is(type, "seconds");
            style.showsAmPm |= is(type, "am-pm");
        }
    }
    // A later definition of the same name replaces the earlier one.
    styles_[name->getStr().cstr()] = style;
}

void SheetCollector::openSheet(const librevenge::RVNGPropertyList& propList) {
    // The counter never goes back, so only the first call gives true: 1 == 1, then 2 == 1 is
    // false. Later sheets leave the flag off, and their columns and cells are passed over.
    inFirstSheet_ = ++sheetsOpened_ == 1;
    if (!inFirstSheet_) return;
    const librevenge::RVNGPropertyListVector* columns = propList.child("librevenge:columns");
    if (!columns) return;
    long long column = 0;
    for (unsigned long index = 0; index < columns->count(); ++index) {
        const librevenge::RVNGPropertyList& entry = (*columns)[index];
        const int repeated = intOf(entry, "table:number-columns-repeated", 1);
        const librevenge::RVNGProperty* width = entry["style:column-width"];
        // The mere presence of the property marks the width as a default one; its value is not
        // looked at.
        const bool isDefault = entry["style:use-optimal-column-width"] != nullptr;
        // One entry may stand for several columns: a repeat of 3 at column 2 reports columns 2, 3
        // and 4. Entries without a width still move the column on, or later widths would land too
        // far left. The upper limit ends the loop for an absurd repeat count.
        for (int copy = 0; copy < repeated && column < 1'000'000; ++copy, ++column)
            if (width) sink_.column(sink_.context, column, points(*width), isDefault);
    }
}

void SheetCollector::openSheetCell(const librevenge::RVNGPropertyList& propList) {
    // Cells of later sheets, and cells inside notes, charts or tables, are left out. With inCell_
    // false, appendText and closeSheetCell do nothing for them.
    inCell_ = inFirstSheet_ && asideDepth_ == 0;
    if (!inCell_) return;
    cell_ = WorksheetModuleCell{};
    // Zero would be a real number of decimals, so -1 stands for none given.
    cell_.decimals = -1;
    text_.clear();
    formula_.clear();
    const librevenge::RVNGProperty* row = propList["librevenge:row"];
    const librevenge::RVNGProperty* column = propList["librevenge:column"];
    // A cell without a position cannot be placed, so it is dropped whole, along with the text that
    // follows.
    if (!row || !column) {
        inCell_ = false;
        return;
    }
    cell_.row = row->getInt();
    cell_.column = column->getInt();
    const librevenge::RVNGProperty* type = propList["librevenge:value-type"];
    if (is(type, "float") || is(type, "currency") || is(type, "percentage") || is(type, "scientific")) {
        cell_.value = worksheetValueNumber;
    } else if (is(type, "boolean")) {
        cell_.value = worksheetValueBoolean;
    } else if (is(type, "date")) {
        cell_.value = worksheetValueDate;
    } else if (is(type, "time")) {
        cell_.value = worksheetValueTime;
    } else {
        // Any other type, and a cell with no type, is taken as text.
        cell_.value = worksheetValueText;
    }
    if (const librevenge::RVNGProperty* value = propList["librevenge:value"]) cell_.number = value->getDouble();
    cell_.year = intOf(propList, "librevenge:year", 0);
    cell_.month = intOf(propList, "librevenge:month", 0);
    cell_.day = intOf(propList, "librevenge:day", 0);
    cell_.hours = intOf(propList, "librevenge:hours", 0);
    cell_.minutes = intOf(propList, "librevenge:minutes", 0);
    cell_.seconds = intOf(propList, "librevenge:seconds", 0);
    const librevenge::RVNGProperty* align = propList["fo:text-align"];
    cell_.alignment = is(align, "end") || is(align, "right") ? 'r' : is(align, "center") ? 'c' : 'l';
    if (const librevenge::RVNGProperty* name = propList["librevenge:numbering-name"]) {
        const auto style = styles_.find(name->getStr().cstr());
        // An unknown style name is no error: the cell keeps no style and -1 decimals.
        if (style != styles_.end()) {
            const NumberingStyle& found = style->second;
            cell_.style = found.style;
            cell_.decimals = found.decimals;
            cell_.grouping = found.grouping;
            cell_.showsDay = found.showsDay;
            cell_.showsMonthName = found.showsMonthName;
            cell_.showsYear = found.showsYear;
            cell_.showsSeconds = found.showsSeconds;
            cell_.showsAmPm = found.showsAmPm;
        }
    }
    if (const librevenge::RVNGPropertyListVector* formula = propList.child("librevenge:formula"))
        formula_ = lotusFormulaText(*formula);
}

void SheetCollector::closeSheetCell() {
    if (!inCell_) return;
    inCell_ = false;
    // These pointers lead into members that the next openSheetCell clears, so they hold good only
    // until then. They are set here and not earlier because appending text can move the string's
    // buffer.
    cell_.text = text_.c_str();
    cell_.formula = formula_.c_str();
    sink_.cell(sink_.context, &cell_);
}

void SheetCollector::appendText(const char* text) {
    // Text inside a note or frame is skipped, but inCell_ stays true, so the cell's own text
    // continues once the aside is closed.
    if (inCell_ && asideDepth_ == 0) text_ += text;
}
