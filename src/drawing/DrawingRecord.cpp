/*
 * Grows one bounding rectangle from the opposite corners of each text and line, and stores the
 * entities themselves only when asked to.
 */
#include "drawing/DrawingRecord.h"

#include <algorithm>

#include "drawing/TextCharacters.h"

void DrawingRecord::take(Extended x, Extended y) {
    // The first point sets all four sides; comparing it with the initial zeros would pull the
    // origin into the extents.
    if (extents_.empty) {
        extents_ = DrawingExtents{x, y, x, y, false};
        return;
    }
    extents_.minX = std::min(extents_.minX, x);
    extents_.minY = std::min(extents_.minY, y);
    extents_.maxX = std::max(extents_.maxX, x);
    extents_.maxY = std::max(extents_.maxY, y);
}

void DrawingRecord::recordText(Extended x, Extended y, std::string_view heightText, std::string_view text) {
    const Extended height = readNumber(heightText);
    // Four characters of height .125 at 1, 2 reach to 1.5, 2.125.
    const auto characters = static_cast<Extended>(textCharacters(text).size());
    take(x, y);
    take(x + height * characters, y + height);
    if (keepEntities_) texts_.push_back(RecordedText{x, y, std::string(heightText), std::string(text)});
}

void DrawingRecord::recordMeasuredText(const RecordedText& text) {
    const Extended height = readNumber(text.heightText);
    take(text.x, text.y);
    // The drawn width must have been set, since its default of -1 would reach left of the
    // insertion point.
    take(text.x + text.drawnWidth, text.y + height);
    if (keepEntities_) texts_.push_back(text);
}

void DrawingRecord::recordLine(Extended startX, Extended startY, Extended endX, Extended endY) {
    take(startX, startY);
    take(endX, endY);
    if (keepEntities_) lines_.push_back(RecordedLine{startX, startY, endX, endY});
}
