/*
 * Turns libwps's list of formula instructions into one line of 1-2-3 text. lotusFormulaText goes
 * through the list once, in order, and appends the words for each instruction; the helpers write
 * references, numbers and string properties. Nothing is evaluated or reordered, and an instruction
 * of an unknown type adds nothing.
 */
#include "sheets/libwps/FormulaText.h"

#include <charconv>

namespace {

// Columns count from 0, and the letters are found from the last to the first. For 27, 27 % 26 = 1
// gives B, then 27 / 26 - 1 = 0 gives A, and the next rest of -1 ends the loop: AB. The - 1 is
// needed because A stands for a full digit, not for zero. A negative column gives no letters.
std::string columnLetters(int column) {
    std::string letters;
    for (int rest = column; rest >= 0; rest = rest / 26 - 1) letters.insert(letters.begin(), char('A' + rest % 26));
    return letters;
}

std::string cellText(const librevenge::RVNGPropertyList& instruction, const char* column, const char* row,
                     const char* columnAbsolute, const char* rowAbsolute) {
    const librevenge::RVNGProperty* columnValue = instruction[column];
    const librevenge::RVNGProperty* rowValue = instruction[row];
    // A reference without a usable position becomes ERR, so the rest of the formula can still be
    // shown.
    if (!columnValue || !rowValue || columnValue->getInt() < 0 || rowValue->getInt() < 0) return "ERR";
    const librevenge::RVNGProperty* fixedColumn = instruction[columnAbsolute];
    const librevenge::RVNGProperty* fixedRow = instruction[rowAbsolute];
    std::string text;
    if (fixedColumn && fixedColumn->getInt()) text += '$';
    text += columnLetters(columnValue->getInt());
    if (fixedRow && fixedRow->getInt()) text += '$';
    // Rows count from 0 in the instructions and from 1 on screen: column 2 and row 0, both
    // absolute, give $C$1.
    return text + std::to_string(rowValue->getInt() + 1);
}

std::string numberText(double value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

std::string text(const librevenge::RVNGPropertyList& instruction, const char* name) {
    const librevenge::RVNGProperty* property = instruction[name];
    return property ? property->getStr().cstr() : "";
}

}  // namespace

std::string lotusFormulaText(const librevenge::RVNGPropertyListVector& instructions) {
    std::string formula;
    for (unsigned long index = 0; index < instructions.count(); ++index) {
        const librevenge::RVNGPropertyList& instruction = instructions[index];
        const std::string type = text(instruction, "librevenge:type");
        if (type == "librevenge-cell") {
            // A formula that starts with a reference gets a leading plus, as in +B2*4, since 1-2-3
            // would take a leading letter for the start of a label. Only the first instruction
            // needs it.
            if (index == 0) formula += '+';
            formula += cellText(instruction, "librevenge:column", "librevenge:row", "librevenge:column-absolute",
                                "librevenge:row-absolute");
        } else if (type == "librevenge-cells") {
            if (index == 0) formula += '+';
            formula += cellText(instruction, "librevenge:start-column", "librevenge:start-row",
                                "librevenge:start-column-absolute", "librevenge:start-row-absolute");
            formula += "..";
            formula += cellText(instruction, "librevenge:end-column", "librevenge:end-row",
                                "librevenge:end-column-absolute", "librevenge:end-row-absolute");
        } else if (type == "librevenge-function") {
            // libwps names functions as "Sum"; 1-2-3 shows @SUM.
            std::string name = text(instruction, "librevenge:function");
            // Only the ASCII letters are changed, whatever the locale.
            for (char& c : name)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            formula += '@' + name;
        } else if (type == "librevenge-number") {
            const librevenge::RVNGProperty* number = instruction["librevenge:number"];
            formula += number ? numberText(number->getDouble()) : "0";
        } else if (type == "librevenge-text") {
            formula += '"' + text(instruction, "librevenge:text") + '"';
        } else if (type == "librevenge-operator") {
            // The argument separator is ';' in libwps's instructions, ',' in 1-2-3.
            const std::string op = text(instruction, "librevenge:operator");
            formula += op == ";" ? "," : op;
        }
    }
    return formula;
}
