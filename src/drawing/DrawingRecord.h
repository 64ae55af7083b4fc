#pragma once
// What a drawing holds, as the writer is handed it: the extents of everything
// drawn, and for the picture the entities themselves.
#include <string>
#include <string_view>
#include <vector>

#include "services/NumberText.h"

// The corners of everything drawn; empty until something is.
struct DrawingExtents {
    Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool empty = true;
};

struct RecordedText {
    Extended x, y;           // the insertion point, the left end of the baseline
    std::string heightText;  // as written into the drawing (".125")
    std::string text;
    // A text of the sheet layout: how wide it is drawn (by the font metric and
    // its width factor), its justification (0 left, 1 centre, 2 right) and
    // alignment point. A classic text has no measured width.
    Extended drawnWidth = -1;
    int justification = 0;
    Extended alignX = 0;
};

struct RecordedLine {
    Extended startX, startY, endX, endY;
};

class DrawingRecord {
public:
    explicit DrawingRecord(bool keepEntities = false) : keepEntities_(keepEntities) {}

    // A text reaches one text height up from its insertion point and one text
    // height to the right per character (a \U+XXXX escape is one character).
    void recordText(Extended x, Extended y, std::string_view heightText, std::string_view text);
    // A text whose drawn width is known: from its insertion point that far to
    // the right and one text height up.
    void recordMeasuredText(const RecordedText& text);
    void recordLine(Extended startX, Extended startY, Extended endX, Extended endY);

    const DrawingExtents& extents() const { return extents_; }
    // Kept only when the record was made to keep them; in the order written.
    const std::vector<RecordedText>& texts() const { return texts_; }
    const std::vector<RecordedLine>& lines() const { return lines_; }

private:
    void take(Extended x, Extended y);

    bool keepEntities_;
    DrawingExtents extents_;
    std::vector<RecordedText> texts_;
    std::vector<RecordedLine> lines_;
};
