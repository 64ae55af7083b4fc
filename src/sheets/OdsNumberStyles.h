#pragma once
// The number styles of an ods package (number:number-style, percentage-,
// currency-, date-, time- and boolean-style) as the format codes of a
// spreadsheet, and which cell style shows its numbers through which of them.
// Only a cell whose producer saved no text of it is shown through these.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sheets/XmlStream.h"

class OdsNumberStyles {
public:
    // Fed the events of a part (styles.xml, then content.xml).
    void start(const XmlName& name, const XmlAttributes& attributes);
    void end(const XmlName& name);
    void text(std::string_view piece);

    // The format code a cell style shows numbers in; nothing for a style
    // without a number style.
    std::optional<std::string> codeOfCellStyle(std::string_view cellStyle) const;

private:
    struct NumberStyle {
        std::string code;
        std::vector<std::pair<std::string, std::string>> maps;  // condition such as ">=0", style applied
    };

    std::string resolvedCode(const std::string& styleName) const;
    void appendLiteral(std::string_view text);

    std::map<std::string, NumberStyle, std::less<>> numberStyles_;
    std::map<std::string, std::string, std::less<>> cellDataStyles_;  // cell style -> number style
    std::string current_;  // the number style being read
    bool percentage_ = false;
    int textDepth_ = 0;  // inside number:text or number:currency-symbol
    std::string literal_;
};
