#include "drawing/DxfWriter.h"

#include <array>
#include <cstring>
#include <string>

#include "drawing/ValueMemo.h"

// Every line is one item and its line end: a group code line, then its value line.
// Without a drawing file (a measuring pass) the lines go nowhere.

namespace {

// Gathered lines go to the file in pieces of about this size.
constexpr std::size_t gatheredPiece = std::size_t{64} << 10;

// The group codes' texts, formed once: a drawing writes a few of them over and over.
constexpr int cachedGroupCodes = 1072;

// Plain bytes, zero until formed, so that the table takes no memory from the
// system before a code is used.
struct GroupCodeText {
    std::uint8_t length;
    std::array<char, 7> text;  // " 1071 " at the most
};

std::string_view groupCodeText(std::int16_t code) {
    static std::array<GroupCodeText, cachedGroupCodes> texts;
    GroupCodeText& held = texts[static_cast<std::size_t>(code)];
    if (held.length == 0) {
        NumberTextBuffer buffer;
        const std::string_view text = formatNumber(static_cast<Extended>(code), buffer);
        std::memcpy(held.text.data(), text.data(), text.size());
        held.length = static_cast<std::uint8_t>(text.size());
    }
    return {held.text.data(), held.length};
}

struct NumberTextEntry {
    ExtendedBits key;
    bool held = false;
    NumberTextBuffer text{};
    std::size_t length = 0;
};

// The texts of the latest values, kept by value (a pure function's memo).
std::string_view numberText(Extended value) {
    static ValueMemo<NumberTextEntry, 7> memo;
    const ExtendedBits bits = bitsOf(value);
    auto [entry, found] = memo.find(bits);
    if (!found) {
        const std::string_view text = formatNumber(value, entry.text);
        entry.length = text.size();
        if (text.data() != entry.text.data()) std::memmove(entry.text.data(), text.data(), text.size());
        entry.key = bits;
        entry.held = true;
    }
    return {entry.text.data(), entry.length};
}

// The memo's text copied out, for an entity that uses several numbers at once.
std::string_view copiedNumberText(Extended value, NumberTextBuffer& into) {
    const std::string_view held = numberText(value);
    std::memcpy(into.data(), held.data(), held.size());
    return {into.data(), held.size()};
}

// A line end and the group code line after it, for the codes of a TEXT.
struct CodesAfter {
    std::string y20, height40, text1, factor41, style7, justification72, alignX11, alignY21;
};

const CodesAfter& codesAfter() {
    const auto after = [](std::int16_t code) { return "\r\n" + std::string(groupCodeText(code)) + "\r\n"; };
    static const CodesAfter codes{after(20), after(40), after(1), after(41), after(7), after(72), after(11), after(21)};
    return codes;
}

}  // namespace

bool DxfWriter::canHoldName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == ' ' || name.back() == ' ') return false;
    for (const char c : name)
        if (c < 0x20 || c > 0x7E || std::string_view("<>/\\\":;?*|=`").find(c) != std::string_view::npos) return false;
    return true;
}

// The lines of a TEXT from its start to its X value, the same for every text of the layer.
const std::string& DxfWriter::textStart() {
    if (textStart_.empty())
        textStart_ = std::string(groupCodeText(0)) + "\r\nTEXT\r\n" + std::string(groupCodeText(8)) + "\r\n" +
                     layerName_ + "\r\n" + std::string(groupCodeText(10)) + "\r\n";
    return textStart_;
}

std::string_view DxfWriter::textLead(Extended x) {
    if (!leads_) leads_ = std::make_unique<ValueMemo<TextPiece, 7>>();
    const ExtendedBits bits = bitsOf(x);
    auto [lead, found] = leads_->find(bits);
    if (!found) {
        lead.text.assign(textStart()).append(numberText(x));
        lead.key = bits;
        lead.held = true;
    }
    return lead.text;
}

void DxfWriter::useTextLook(std::string_view height, std::string_view styleName) {
    if (height != textHeight_) {
        textHeight_ = height;
        middles_.reset();
    }
    textStyle_ = styleName;
    textEnd_.assign(codesAfter().style7).append(styleName).append("\r\n");
}

// The lines of a TEXT between its X value and its text: its Y and the height
// with their group codes, kept by Y like the leads by X.
std::string_view DxfWriter::textMiddle(Extended y) {
    if (!middles_) middles_ = std::make_unique<ValueMemo<TextPiece, 8>>();
    const ExtendedBits bits = bitsOf(y);
    auto [middle, found] = middles_->find(bits);
    if (!found) {
        const CodesAfter& codes = codesAfter();
        middle.text.assign(codes.y20).append(numberText(y)).append(codes.height40).append(textHeight_).append(codes.text1);
        middle.key = bits;
        middle.held = true;
    }
    return middle.text;
}

namespace {

template <std::size_t size>
void moveBytes(char* out, const char* in) {
    char held[size];
    std::memcpy(held, in, size);
    std::memcpy(out, held, size);
}

// A piece of an entity is most often a few dozen bytes: moved in a few
// overlapping steps of a fixed size, which cost less than a call to memcpy.
[[gnu::always_inline]] inline void copyPiece(char* out, std::string_view piece) {
    const char* const in = piece.data();
    const std::size_t size = piece.size();
    if (size > 64) {
        std::memcpy(out, in, size);
    } else if (size > 32) {
        moveBytes<32>(out, in);
        moveBytes<32>(out + size - 32, in + size - 32);
    } else if (size > 16) {
        moveBytes<16>(out, in);
        moveBytes<16>(out + size - 16, in + size - 16);
    } else if (size >= 8) {
        moveBytes<8>(out, in);
        moveBytes<8>(out + size - 8, in + size - 8);
    } else {
        for (std::size_t at = 0; at < size; ++at) out[at] = in[at];
    }
}

}  // namespace

// The pieces of one entity, gathered in unrolled steps.
template <typename... Pieces>
void DxfWriter::putEntity(const Pieces&... pieces) {
    const std::size_t size = (std::string_view(pieces).size() + ...);
    if (!gathered_ || gatheredLength_ + size > gatheredPiece) {
        const std::string_view all[] = {pieces...};
        return putPieces(all);
    }
    char* out = gathered_.get() + gatheredLength_;
    ((copyPiece(out, pieces), out += std::string_view(pieces).size()), ...);
    gatheredLength_ += size;
}

void DxfWriter::putPieces(std::span<const std::string_view> pieces) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) size += piece.size();
    if (!gathered_) gathered_ = std::make_unique_for_overwrite<char[]>(gatheredPiece);
    if (gatheredLength_ + size > gatheredPiece) {
        handOnGathered();
        if (size > gatheredPiece) {
            for (const std::string_view piece : pieces) drawing_->writeText(piece);
            return;
        }
    }
    for (const std::string_view piece : pieces) {
        std::memcpy(gathered_.get() + gatheredLength_, piece.data(), piece.size());
        gatheredLength_ += piece.size();
    }
}

void DxfWriter::putLine(std::string_view text) {
    const std::string_view pieces[] = {text, "\r\n"};
    putPieces(pieces);
}

void DxfWriter::handOnGathered() {
    drawing_->writeText(std::string_view(gathered_.get(), gatheredLength_));
    gatheredLength_ = 0;
}

void DxfWriter::writeGroupCode(std::int16_t code) {
    if (!drawing_) return;
    if (gathering_ && code >= 0 && code < cachedGroupCodes) return putLine(groupCodeText(code));
    drawing_->writeNumber(static_cast<Extended>(code));
    drawing_->endLine();
}

void DxfWriter::writeNumberLine(Extended value) {
    if (!drawing_) return;
    if (gathering_) return putLine(numberText(value));
    drawing_->writeNumber(value);
    drawing_->endLine();
}

void DxfWriter::writeTextLine(std::string_view text) {
    if (!drawing_) return;
    if (gathering_) return putLine(text);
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
    if (drawing_ && gathering_) {
        putEntity(textLead(x), textMiddle(y), text, std::string_view(textEnd_));
        return;
    }
    writeTextItems(x, y, text);
    writeGroupCode(7);
    writeTextLine(textStyle_);
}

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
    if (drawing_ && gathering_ && text.widthFactor == 1 && text.justification == 0) {
        // Left at its full width: the groups of any other TEXT.
        putEntity(textLead(text.insertX), textMiddle(text.insertY), text.text, std::string_view(textEnd_));
        return;
    }
    if (drawing_ && gathering_) {
        const CodesAfter& codes = codesAfter();
        NumberTextBuffer factorText, alignXText, alignYText;
        std::array<std::string_view, 16> pieces;
        std::size_t count = 0;
        pieces[count++] = textLead(text.insertX);
        pieces[count++] = textMiddle(text.insertY);
        pieces[count++] = text.text;
        if (text.widthFactor != 1) {
            pieces[count++] = codes.factor41;
            pieces[count++] = copiedNumberText(text.widthFactor, factorText);
        }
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
        pieces[count++] = "\r\n";
        putPieces(std::span(pieces.data(), count));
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

// The lines of a LINE from its start to its first X value, the same for every line of the layer.
const std::string& DxfWriter::lineStart() {
    if (lineStart_.empty())
        lineStart_ = std::string(groupCodeText(0)) + "\r\nLINE\r\n" + std::string(groupCodeText(8)) + "\r\n" +
                     layerName_ + "\r\n" + std::string(groupCodeText(10)) + "\r\n";
    return lineStart_;
}

void DxfWriter::writeLineEntity(Extended startX, Extended startY, Extended endX, Extended endY) {
    if (record_) record_->recordLine(startX, startY, endX, endY);
    if (drawing_ && gathering_) {
        const CodesAfter& codes = codesAfter();
        NumberTextBuffer startXText, startYText, endXText, endYText;
        putEntity(std::string_view(lineStart()), copiedNumberText(startX, startXText), std::string_view(codes.y20),
                  copiedNumberText(startY, startYText), std::string_view(codes.alignX11),
                  copiedNumberText(endX, endXText), std::string_view(codes.alignY21), copiedNumberText(endY, endYText),
                  std::string_view("\r\n"));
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
    if (gathering_ && gatheredLength_ > 0) handOnGathered();
}
