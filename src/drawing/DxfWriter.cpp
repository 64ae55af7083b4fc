/*
 * Turns texts and lines into DXF items, with two ways to the file. When the writer gathers, an
 * entity is put together from kept pieces and passed on in one put; otherwise its items go out one
 * by one through the three line writers, which do nothing without a file. Recording comes first in
 * both cases and does not depend on a file. The layer and the text look are state that later
 * entities pick up, so they must be set before the entities they apply to, and the trailer comes
 * last.
 */
#include "drawing/DxfWriter.h"

#include <array>
#include <string>

#include "drawing/DxfItemTexts.h"

// Every line is one item and its line end: a group code line, then its value line.
// Without a drawing file (a measuring pass) the lines go nowhere.

namespace {

constexpr std::string_view lineEnd = "\r\n";

// A piece kept in a memo by the value it was formed from, formed when missing.
template <typename Memo, typename Form>
std::string_view keptPiece(std::unique_ptr<Memo>& memo, Extended value, Form form) {
    // The memo is made on first use, so a reset both drops the old pieces and leaves nothing to
    // rebuild until a value is needed.
    if (!memo) memo = std::make_unique<Memo>();
    const ExtendedBits bits = bitsOf(value);
    auto [piece, found] = memo->find(bits);
    if (!found) {
        // The form must assign, not just append, as the slot may still hold the text of another
        // value.
        form(piece.text);
        piece.key = bits;
        piece.held = true;
    }
    return piece.text;
}

}  // namespace

bool DxfWriter::canHoldName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == ' ' || name.back() == ' ') return false;
    // Bytes of 0x80 and above fail too: they are negative where char is signed and above 0x7E
    // where it is not.
    for (const char c : name)
        if (c < 0x20 || c > 0x7E || std::string_view("<>/\\\":;?*|=`").find(c) != std::string_view::npos) return false;
    return true;
}

// The lines of a TEXT up to and with its X value.
std::string_view DxfWriter::textLead(Extended x) {
    return keptPiece(leads_, x, [&](std::string& text) {
        // The start carries the layer name and is copied into each lead, which is why useLayer
        // clears it and drops the leads together.
        if (textStart_.empty()) textStart_ = entityStart("TEXT", layerName_);
        text.assign(textStart_).append(numberText(x));
    });
}

void DxfWriter::useTextLook(std::string_view height, std::string_view styleName) {
    // The height is part of each kept middle, so a new height makes them all stale. The style
    // stands in textEnd_ instead, and a change of style alone leaves the middles usable.
    if (height != textHeight_) {
        textHeight_ = height;
        middles_.reset();
    }
    textStyle_ = styleName;
    textEnd_.assign(codesAfter().style7).append(styleName).append(lineEnd);
}

// The lines of a TEXT between its X value and its text: its Y and the height
// with their group codes, kept by Y like the leads by X.
std::string_view DxfWriter::textMiddle(Extended y) {
    // The piece runs from the line end after X to the group code line before the text, so the
    // caller can append the text directly.
    return keptPiece(middles_, y, [&](std::string& text) {
        const CodesAfter& codes = codesAfter();
        text.assign(codes.y20).append(numberText(y)).append(codes.height40).append(textHeight_).append(codes.text1);
    });
}

void DxfWriter::writeGroupCode(std::int16_t code) {
    if (!drawing_) return;
    if (gathered_ && code >= 0 && code < cachedGroupCodes) return gathered_->put(groupCodeText(code), lineEnd);
    drawing_->writeNumber(static_cast<Extended>(code));
    drawing_->endLine();
}

void DxfWriter::writeNumberLine(Extended value) {
    if (!drawing_) return;
    // The view from numberText is copied into the gathered bytes before the next number can
    // replace it.
    if (gathered_) return gathered_->put(numberText(value), lineEnd);
    drawing_->writeNumber(value);
    drawing_->endLine();
}

void DxfWriter::writeTextLine(std::string_view text) {
    if (!drawing_) return;
    if (gathered_) return gathered_->put(text, lineEnd);
    drawing_->writeText(text);
    drawing_->endLine();
}

void DxfWriter::writeSectionHeader() {
    writeGroupCode(0);
    writeTextLine("SECTION");
    writeGroupCode(2);
    writeTextLine("ENTITIES");
}

void DxfWriter::writeTextEntity(Extended x, Extended y, std::string_view text) {
    if (record_) record_->recordText(x, y, textHeight_, text);
    if (gathered_) {
        // The lead and the middle come from separate memos, so forming the second cannot overwrite
        // the first.
        gathered_->put(textLead(x), textMiddle(y), text, textEnd_);
        return;
    }
    writeTextItems(x, y, text);
    writeGroupCode(7);
    writeTextLine(textStyle_);
}

// Stops before the style, because a justified text puts its width factor between the text and the
// style.
void DxfWriter::writeTextItems(Extended x, Extended y, std::string_view text) {
    writeGroupCode(0);
    writeTextLine("TEXT");
    writeGroupCode(8);
    writeTextLine(layerName_);
    writeGroupCode(10);
    writeNumberLine(x);
    writeGroupCode(20);
    writeNumberLine(y);
    writeGroupCode(40);
    writeTextLine(textHeight_);
    writeGroupCode(1);
    writeTextLine(text);
}

void DxfWriter::writeJustifiedTextEntity(const JustifiedText& text) {
    if (record_) {
        record_->recordMeasuredText(RecordedText{text.insertX, text.insertY, textHeight_,
                                                 std::string(text.text), text.drawnWidth, text.justification,
                                                 text.alignX});
    }
    // With factor 1 and justification 0 there is no group 41, 72, 11 or 21 to write, so the kept
    // pieces serve unchanged.
    if (gathered_ && text.widthFactor == 1 && text.justification == 0) {
        // Left at its full width: the groups of any other TEXT.
        gathered_->put(textLead(text.insertX), textMiddle(text.insertY), text.text, textEnd_);
        return;
    }
    if (gathered_) {
        const CodesAfter& codes = codesAfter();
        // One buffer for each number, since a view from numberText lasts just until the next call
        // and all pieces are read together at the end.
        NumberTextBuffer factorText, alignXText, alignYText;
        // At most 14 places are filled: 3 up to the text, 2 for the factor, 2 for the style, 6 for
        // the alignment and 1 for the last line end.
        std::array<std::string_view, 16> pieces;
        std::size_t count = 0;
        pieces[count++] = textLead(text.insertX);
        pieces[count++] = textMiddle(text.insertY);
        pieces[count++] = text.text;
        if (text.widthFactor != 1) {
            pieces[count++] = codes.factor41;
            pieces[count++] = copiedNumberText(text.widthFactor, factorText);
        }
        // Each of these code pieces begins with a line end, which closes the value before it; so
        // only the last value needs lineEnd.
        pieces[count++] = codes.style7;
        pieces[count++] = textStyle_;
        if (text.justification != 0) {
            pieces[count++] = codes.justification72;
            pieces[count++] = groupCodeText(static_cast<std::int16_t>(text.justification));
            pieces[count++] = codes.alignX11;
            pieces[count++] = copiedNumberText(text.alignX, alignXText);
            pieces[count++] = codes.alignY21;
            pieces[count++] = copiedNumberText(text.alignY, alignYText);
        }
        pieces[count++] = lineEnd;
        gathered_->put(std::span<const std::string_view>(pieces.data(), count));
        return;
    }
    writeTextItems(text.insertX, text.insertY, text.text);
    if (text.widthFactor != 1) {
        writeGroupCode(41);
        writeNumberLine(text.widthFactor);
    }
    writeGroupCode(7);
    writeTextLine(textStyle_);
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
    if (gathered_) {
        if (lineStart_.empty()) lineStart_ = entityStart("LINE", layerName_);
        const CodesAfter& codes = codesAfter();
        // All four numbers are formed before put reads them, so each needs a copy of its own.
        NumberTextBuffer startXText, startYText, endXText, endYText;
        gathered_->put(lineStart_, copiedNumberText(startX, startXText), codes.y20, copiedNumberText(startY, startYText),
                       codes.alignX11, copiedNumberText(endX, endXText), codes.alignY21,
                       copiedNumberText(endY, endYText), lineEnd);
        return;
    }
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
    // A part-filled buffer is not handed on by its destructor; without this call the last lines
    // would be lost.
    if (gathered_) gathered_->handOn();
}
