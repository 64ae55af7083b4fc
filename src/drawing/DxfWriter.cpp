#include "drawing/DxfWriter.h"

// Every line is one item and its line end: a group code line, then its value line.
// Without a drawing file (a measuring pass) the lines go nowhere.

bool DxfWriter::canHoldName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == ' ' || name.back() == ' ') return false;
    for (const char c : name)
        if (c < 0x20 || c > 0x7E || std::string_view("<>/\\\":;?*|=`").find(c) != std::string_view::npos) return false;
    return true;
}

void DxfWriter::writeGroupCode(std::int16_t code) {
    if (!drawing_) return;
    drawing_->writeNumber(static_cast<Extended>(code));
    drawing_->endLine();
}

void DxfWriter::writeNumberLine(Extended value) {
    if (!drawing_) return;
    drawing_->writeNumber(value);
    drawing_->endLine();
}

void DxfWriter::writeTextLine(std::string_view text) {
    if (!drawing_) return;
    drawing_->writeText(text);
    drawing_->endLine();
}

void DxfWriter::writeSectionHeader() {
    writeGroupCode(0);
    writeTextLine("SECTION");
    writeGroupCode(2);
    writeTextLine("ENTITIES");
}

void DxfWriter::writeTextEntity(Extended x, Extended y, std::string_view textHeight, std::string_view text,
                                std::string_view styleName) {
    if (record_) record_->recordText(x, y, textHeight, text);
    writeGroupCode(0);
    writeTextLine("TEXT");
    writeGroupCode(8);
    writeTextLine(layerName_);
    writeGroupCode(10);
    writeNumberLine(x);
    writeGroupCode(20);
    writeNumberLine(y);
    writeGroupCode(40);
    writeTextLine(textHeight);
    writeGroupCode(1);
    writeTextLine(text);
    writeGroupCode(7);
    writeTextLine(styleName);
}

void DxfWriter::writeJustifiedTextEntity(const JustifiedText& text, std::string_view textHeight,
                                         std::string_view styleName) {
    if (record_) {
        record_->recordMeasuredText(RecordedText{text.insertX, text.insertY, std::string(textHeight),
                                                 std::string(text.text), text.drawnWidth, text.justification,
                                                 text.alignX});
    }
    writeGroupCode(0);
    writeTextLine("TEXT");
    writeGroupCode(8);
    writeTextLine(layerName_);
    writeGroupCode(10);
    writeNumberLine(text.insertX);
    writeGroupCode(20);
    writeNumberLine(text.insertY);
    writeGroupCode(40);
    writeTextLine(textHeight);
    writeGroupCode(1);
    writeTextLine(text.text);
    if (text.widthFactor != 1) {
        writeGroupCode(41);
        writeNumberLine(text.widthFactor);
    }
    writeGroupCode(7);
    writeTextLine(styleName);
    if (text.justification != 0) {
        writeGroupCode(72);
        writeNumberLine(text.justification);
        writeGroupCode(11);
        writeNumberLine(text.alignX);
        writeGroupCode(21);
        writeNumberLine(text.alignY);
    }
}

void DxfWriter::writeLineEntity(Extended startX, Extended startY, Extended endX, Extended endY) {
    if (record_) record_->recordLine(startX, startY, endX, endY);
    writeGroupCode(0);
    writeTextLine("LINE");
    writeGroupCode(8);
    writeTextLine(layerName_);
    writeGroupCode(10);
    writeNumberLine(startX);
    writeGroupCode(20);
    writeNumberLine(startY);
    writeGroupCode(11);
    writeNumberLine(endX);
    writeGroupCode(21);
    writeNumberLine(endY);
}

void DxfWriter::writeTrailer() {
    writeGroupCode(0);
    writeTextLine("ENDSEC");
    writeGroupCode(0);
    writeTextLine("EOF");
}
