#pragma once
// The texts of a drawing's items as the writer forms them: group codes,
// numbers, and the fixed lines that recur in every entity. Pure functions,
// kept by what they were formed from.
#include <cstdint>
#include <string>
#include <string_view>

#include "services/NumberText.h"

// The text of a group code from 0 to cachedGroupCodes - 1, formed once.
inline constexpr int cachedGroupCodes = 1072;
std::string_view groupCodeText(std::int16_t code);

// The text of a value, kept for the latest values; the view lasts until the next call.
std::string_view numberText(Extended value);
// The same copied out, for an entity that uses several numbers at once.
std::string_view copiedNumberText(Extended value, NumberTextBuffer& into);

// A line end and the group code line after it, for the codes of an entity.
struct CodesAfter {
    std::string y20, height40, text1, factor41, style7, justification72, alignX11, alignY21;
};
const CodesAfter& codesAfter();

// The lines of an entity (TEXT, LINE) from its start to its first X value, on the layer.
std::string entityStart(std::string_view kind, std::string_view layerName);
