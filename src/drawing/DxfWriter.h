#pragma once
// Writes the group-code and value lines of the drawing exchange file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "drawing/DrawingRecord.h"
#include "drawing/GatheredPieces.h"
#include "drawing/ValueMemo.h"
#include "services/NumberText.h"
#include "services/TextFile.h"

// Where a justified text stands, as its groups give it.
struct JustifiedText {
    Extended insertX, insertY;  // 10/20: the left end of the baseline
    Extended alignX, alignY;    // 11/21, for justification 1 and 2
    int justification = 0;      // 72: 0 left, 1 centre, 2 right
    Extended widthFactor = 1;   // 41
    Extended drawnWidth = 0;    // by the font metric, times the width factor
    std::string_view text;
};

// Writes into the drawing file, records into a DrawingRecord, or both. A
// writer that only records is a measuring pass: it writes nothing anywhere.
class DxfWriter {
public:
    static constexpr std::string_view drawingLayerName = "K&W";  // the classic layer

    // Whether a DXF table can hold the name (of a layer, say): 1 to 255
    // printable ASCII characters, none of < > / \ " : ; ? * | = `, no blank at
    // either end.
    static bool canHoldName(std::string_view name);

    explicit DxfWriter(TextFile& drawing) : drawing_(&drawing) { gatherFor(drawing); }
    DxfWriter(TextFile& drawing, DrawingRecord& record) : drawing_(&drawing), record_(&record) { gatherFor(drawing); }
    explicit DxfWriter(DrawingRecord& record) : record_(&record) {}

    void writeSectionHeader();
    // The height and the style of every TEXT from now on, as their lines give them.
    void useTextLook(std::string_view height, std::string_view styleName);
    void writeTextEntity(Extended x, Extended y, std::string_view text);
    // A TEXT with horizontal justification: group 41 when the width factor is
    // not 1, groups 72, 11 and 21 when the justification is not left.
    void writeJustifiedTextEntity(const JustifiedText& text);
    void writeLineEntity(Extended startX, Extended startY, Extended endX, Extended endY);
    // The trailer, and every line still gathered handed to the file.
    void writeTrailer();
    // The layer every entity is written on from now on.
    void useLayer(std::string_view name) {
        layerName_ = name;
        textStart_.clear();
        lineStart_.clear();
        leads_.reset();
    }
    std::string_view layerName() const { return layerName_; }

    void writeGroupCode(std::int16_t code);
    void writeNumberLine(Extended value);
    void writeTextLine(std::string_view text);

private:
    void gatherFor(TextFile& drawing) {
        if (drawing.gathersWrites()) gathered_.emplace(drawing);
    }
    std::string_view textLead(Extended x);
    std::string_view textMiddle(Extended y);
    // A TEXT's items from its start to its text, each in a write of its own.
    void writeTextItems(Extended x, Extended y, std::string_view text);

    TextFile* drawing_ = nullptr;
    DrawingRecord* record_ = nullptr;
    // A file written in large pieces gets its lines gathered first: the same
    // bytes for a fraction of the calls. One written an item per write (the
    // form's) gets each value and each line end in a call of its own.
    std::optional<GatheredPieces> gathered_;
    std::string layerName_{drawingLayerName};
    std::string textStart_;  // the lines of every TEXT up to its X value, on the layer
    std::string lineStart_;  // and of every LINE
    std::string textHeight_;
    std::string textStyle_;
    std::string textEnd_;  // the style's lines that end every TEXT
    // The lines of a TEXT up to and with its X value, kept by X (a table
    // repeats its columns' X), and those from its Y to its text, kept by Y.
    struct TextPiece {
        ExtendedBits key;
        bool held = false;
        std::string text;
    };
    std::unique_ptr<ValueMemo<TextPiece, 7>> leads_;
    std::unique_ptr<ValueMemo<TextPiece, 8>> middles_;
};
