#pragma once
// Writes the group-code and value lines of the drawing exchange file.
#include <cstdint>
#include <string_view>

#include "services/NumberText.h"
#include "services/TextFile.h"

class DxfWriter {
public:
    static constexpr std::string_view drawingLayerName = "K&W";

    explicit DxfWriter(TextFile& drawing) : drawing_(drawing) {}

    void writeSectionHeader();
    void writeTextEntity(Extended x, Extended y, std::string_view textHeight, std::string_view text,
                         std::string_view styleName);
    void writeLineEntity(Extended startX, Extended startY, Extended endX, Extended endY);
    void writeTrailer();

    void writeGroupCode(std::int16_t code);
    void writeNumberLine(Extended value);
    void writeTextLine(std::string_view text);

private:
    TextFile& drawing_;
};
