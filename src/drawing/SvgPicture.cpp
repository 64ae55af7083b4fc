#include "drawing/SvgPicture.h"

#include <algorithm>
#include <string>

#include "drawing/TextCharacters.h"
#include "platform/CodePage437.h"
#include "services/NumberText.h"
#include "services/Windows1252.h"

namespace {

// The margin around the drawing, as a part of its larger side.
constexpr Extended marginPart = 0.05;
// Screen pixels per drawing unit at the picture's natural size.
constexpr Extended pixelsPerUnit = 96;
// The capitals of a common sans-serif font stand about 0.72 of its size tall,
// so this size makes them one text height tall, as the CAD font draws them.
constexpr Extended fontSizePerHeight = 1.4;
// The lines' width in drawing units: one pixel at the natural size.
constexpr Extended lineWidth = 1 / pixelsPerUnit;
// Texts are laid out a hundred times larger and scaled back: a renderer that
// hints glyphs in user units (rsvg-convert) rounds a hyphen's bar, thinner than
// one unit at a drawing's text height, away to nothing.
constexpr Extended textLayoutScale = 100;

// The drawing's own number text, without its sign blank and trailing blank.
std::string number(Extended value) {
    std::string text = formatNumber(value);
    text.pop_back();
    if (text.front() == ' ') text.erase(0, 1);
    return text;
}

// SVG's Y points down: every Y is negated.
std::string svgY(Extended y) { return number(-y); }

bool isXmlCharacter(char32_t code) {
    return code == 0x09 || code == 0x0A || code == 0x0D || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// A byte beyond ASCII is the character CAD programs read in it, by the
// drawing's code page; an escape is its Unicode character, or the replacement
// character where XML can hold none. Control characters, which CAD draws as
// nothing readable, show as code page 437 draws them.
std::string xmlText(std::string_view text) {
    std::string out;
    for (const TextCharacter& character : textCharacters(text)) {
        char32_t code = character.code;
        if (code < 0x20 || code == 0x7F) {
            code = codePage437Character(static_cast<unsigned char>(code));
        } else if (!character.escaped) {
            code = windows1252Character(static_cast<unsigned char>(code));
        }
        if (!isXmlCharacter(code)) code = 0xFFFD;
        switch (code) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: appendUtf8(out, code);
        }
    }
    return out;
}

// Pixels at the natural size are whole: the view is widened to the next whole pixel.
Extended wholePixels(Extended units) { return -floorNumber(-units * pixelsPerUnit); }

struct View {
    Extended minX = 0, minY = 0;  // in SVG's coordinates, Y down
    Extended widthPixels = pixelsPerUnit, heightPixels = pixelsPerUnit;
    Extended width() const { return widthPixels / pixelsPerUnit; }
    Extended height() const { return heightPixels / pixelsPerUnit; }
};

View viewOf(const DrawingExtents& extents) {
    if (extents.empty) return View{};
    const Extended width = extents.maxX - extents.minX;
    const Extended height = extents.maxY - extents.minY;
    Extended margin = std::max(width, height) * marginPart;
    if (margin == 0) margin = 1;  // a drawing of one point
    return View{extents.minX - margin, -extents.maxY - margin, wholePixels(width + 2 * margin),
                wholePixels(height + 2 * margin)};
}

// A text of the sheet layout stands at its alignment point and is drawn as
// wide as the font metric and its width factor make it in the CAD program,
// whatever the browser's font.
std::string measuredText(const RecordedText& text, Extended fontSize) {
    static constexpr const char* anchors[] = {"start", "middle", "end"};
    const bool justified = text.justification == 1 || text.justification == 2;
    std::string line = R"(<text x=")" + number((justified ? text.alignX : text.x) * textLayoutScale) + R"(" y=")" +
                       svgY(text.y * textLayoutScale) + R"(" font-size=")" + number(fontSize * textLayoutScale) + R"(")";
    if (justified) line += std::string(R"( text-anchor=")") + anchors[text.justification] + R"(")";
    if (text.drawnWidth > 0)
        line += R"( textLength=")" + number(text.drawnWidth * textLayoutScale) + R"(" lengthAdjust="spacingAndGlyphs")";
    return line + ">" + xmlText(text.text) + "</text>";
}

void writeLine(TextFile& picture, const std::string& line) { picture.writeText(line + "\n"); }

}  // namespace

void writeSvgPicture(TextFile& picture, const DrawingRecord& record) {
    const View view = viewOf(record.extents());
    writeLine(picture, R"(<?xml version="1.0" encoding="UTF-8"?>)");
    writeLine(picture, R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width=")" + number(view.widthPixels) +
                           R"(" height=")" + number(view.heightPixels) + R"(" viewBox=")" + number(view.minX) + " " +
                           number(view.minY) + " " + number(view.width()) + " " + number(view.height()) + R"(">)");
    // The background reaches a view's size past every side, so that no renderer's
    // rounding of the picture's size leaves an edge unpainted.
    writeLine(picture, R"(<rect x=")" + number(view.minX - view.width()) + R"(" y=")" +
                           number(view.minY - view.height()) + R"(" width=")" + number(3 * view.width()) +
                           R"(" height=")" + number(3 * view.height()) + R"(" fill="white"/>)");

    writeLine(picture, R"(<g stroke="black" stroke-width=")" + number(lineWidth) + R"(" stroke-linecap="square">)");
    for (const RecordedLine& line : record.lines())
        writeLine(picture, R"(<line x1=")" + number(line.startX) + R"(" y1=")" + svgY(line.startY) + R"(" x2=")" +
                               number(line.endX) + R"(" y2=")" + svgY(line.endY) + R"("/>)");
    writeLine(picture, "</g>");

    // Blanks kept as the drawing holds them.
    writeLine(picture, "<g fill=\"black\" font-family=\"sans-serif\" xml:space=\"preserve\" transform=\"scale(" +
                           number(1 / textLayoutScale) + ")\">");
    for (const RecordedText& text : record.texts()) {
        const Extended fontSize = readNumber(text.heightText) * fontSizePerHeight;
        if (text.text.empty() || fontSize <= 0) continue;  // draws nothing
        if (text.drawnWidth < 0) {
            writeLine(picture, R"(<text x=")" + number(text.x * textLayoutScale) + R"(" y=")" +
                                   svgY(text.y * textLayoutScale) + R"(" font-size=")" +
                                   number(fontSize * textLayoutScale) + R"(">)" + xmlText(text.text) + "</text>");
        } else {
            writeLine(picture, measuredText(text, fontSize));
        }
    }
    writeLine(picture, "</g>");
    writeLine(picture, "</svg>");
}
