/*
 * Matches a code page name against a fixed table and builds the result from the table's entry, so
 * "cp850" and "850" both give "CP850". The message list comes from the same table and cannot drift
 * from what is accepted.
 */
#include "sheets/WorksheetEncoding.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 30> codePages = {
    "424", "437", "737", "775", "850", "852", "855", "856", "857", "860", "861", "862", "863", "864", "865",
    "866", "869", "874", "932", "950", "1006", "1250", "1251", "1252", "1253", "1254", "1255", "1256", "1257", "1258"};

}  // namespace

std::optional<std::string> worksheetCodePage(std::string_view name) {
    std::string_view number = name;
    // A bare "CP" keeps its letters and matches nothing.
    if (number.size() > 2 && (number[0] == 'C' || number[0] == 'c') && (number[1] == 'P' || number[1] == 'p'))
        number.remove_prefix(2);
    for (const std::string_view codePage : codePages)
        if (number == codePage) return "CP" + std::string(codePage);
    return std::nullopt;
}

std::string worksheetCodePageList() {
    std::string list;
    for (const std::string_view codePage : codePages) list += (list.empty() ? "" : ", ") + std::string(codePage);
    return list;
}
