// The SVG picture of a drawing: its texts as characters, its numbers as the
// drawing's, well-formed whatever bytes the texts hold, and rendered by
// rsvg-convert with the lines and texts where the drawing puts them.
#include <gtest/gtest.h>

#include <expat.h>

#include <cmath>
#include <cstdlib>
#include <regex>

#include "drawing/CellBoxes.h"
#include "drawing/DrawingTestSupport.h"
#include "drawing/PngImage.h"
#include "drawing/SvgPicture.h"
#include "drawing/SvgPictureSupport.h"
#include "services/TextFile.h"

namespace {

using namespace drawingTest;
using namespace svgPictureTest;

// The contents of the text elements, in order.
std::vector<std::string> textContents(const std::string& svg) {
    std::vector<std::string> contents;
    const std::regex element("<text [^>]*>([^<]*)</text>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it)
        contents.push_back((*it)[1]);
    return contents;
}

struct TextCase {
    const char* name;
    std::string text;
    std::string shown;  // UTF-8, as the text element holds it
};

void PrintTo(const TextCase& textCase, std::ostream* out) { *out << textCase.name; }

class SvgText : public SvgPicture, public testing::WithParamInterface<TextCase> {};

TEST_P(SvgText, ShowsTheCharactersOfTheText) {
    EXPECT_EQ(textContents(pictureOfTexts({GetParam().text})), std::vector<std::string>{GetParam().shown});
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SvgText,
    testing::Values(TextCase{"Plain", "Qty", "Qty"},
                    TextCase{"BlanksKept", "  two  blanks ", "  two  blanks "},
                    TextCase{"MarkupEscaped", "a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d\"e'f"},
                    TextCase{"EscapesDecoded", "\\U+00C4pfel \\U+20ac", "\xC3\x84pfel \xE2\x82\xAC"},
                    // A byte as CAD programs read the drawing, in Windows-1252 (Python's
                    // b"\x8e\xe1\xff\xe9".decode("cp1252") is "Žáÿé").
                    TextCase{"HighBytesAsWindows1252", "\x8E\xE1\xFF\xE9", "\xC5\xBD\xC3\xA1\xC3\xBF\xC3\xA9"},
                    // Control bytes and DEL as the PC draws them: a smiling face, a circle, a house.
                    TextCase{"ControlBytesAsCodePage437", "\x01\x09\x7F", "\xE2\x98\xBA\xE2\x97\x8B\xE2\x8C\x82"},
                    TextCase{"EscapedControlAsCodePage437", "\\U+0001", "\xE2\x98\xBA"},
                    // A surrogate and a non-character have no place in XML: the replacement character.
                    TextCase{"EscapesXmlCannotHold", "\\U+D800\\U+FFFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                    TextCase{"SurrogatePairIsOneCharacter", "\\U+D83D\\U+DE00", "\xF0\x9F\x98\x80"},
                    TextCase{"BrokenEscapeAsItStands", "\\U+00G1", "\\U+00G1"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// An empty text draws nothing, so it has no element.
TEST_F(SvgPicture, EmptyTextsHaveNoElement) {
    EXPECT_EQ(textContents(pictureOfTexts({"a", "", "b"})), (std::vector<std::string>{"a", "b"}));
}

// Coordinates carry the drawing's 16 digits, Y negated; lines are ended by LF alone.
TEST_F(SvgPicture, WritesTheDrawingsNumbersWithYNegated) {
    DrawingRecord record(true);
    DxfWriter measuring(record);
    const Extended unstoredY = 12.75L - static_cast<Extended>(builtInSettings().rowPitch);
    measuring.useTextLook(".125", "1");
    measuring.writeTextEntity(1.21296298503875732421875L, unstoredY, "x");
    measuring.writeLineEntity(0.708333313465118408203125L, -0.0214312374591827392578125L, 0.05L, 12.75L);
    const std::string svg = picture(record);
    // Texts are laid out a hundred times larger in a group scaled back.
    EXPECT_NE(svg.find(R"x(<g fill="black" font-family="sans-serif" xml:space="preserve" transform="scale(1E-002)">)x"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find(R"(<text x="121.2962985038757" y="-1242.856875061989" font-size="17.5">x</text>)"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find(R"(<line x1=".7083333134651184" y1="2.143123745918274E-002" x2="5E-002")"),
              std::string::npos)
        << svg;
    EXPECT_EQ(svg.find('\r'), std::string::npos);
    EXPECT_EQ(svg.back(), '\n');
}

// ---- Well-formed XML ----

struct XmlCount {
    std::string root;
    int texts = 0, lines = 0, depth = 0;
    std::string viewBox;
};

void startElement(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& count = *static_cast<XmlCount*>(data);
    const std::string element = name;
    if (count.depth++ == 0) {
        count.root = element;
        for (const XML_Char** a = attributes; *a; a += 2)
            if (std::string(a[0]) == "viewBox") count.viewBox = a[1];
    }
    count.texts += element == "http://www.w3.org/2000/svg|text";
    count.lines += element == "http://www.w3.org/2000/svg|line";
}

void endElement(void* data, const XML_Char*) { --static_cast<XmlCount*>(data)->depth; }

// Parses with namespaces; an XML error fails the calling test.
XmlCount parseXml(const std::string& svg) {
    XmlCount count;
    XML_Parser parser = XML_ParserCreateNS("UTF-8", '|');
    XML_SetUserData(parser, &count);
    XML_SetElementHandler(parser, startElement, endElement);
    if (XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), XML_TRUE) != XML_STATUS_OK)
        ADD_FAILURE() << "not well-formed: " << XML_ErrorString(XML_GetErrorCode(parser)) << " at line "
                      << XML_GetCurrentLineNumber(parser);
    XML_ParserFree(parser);
    return count;
}

TEST_F(SvgPicture, IsWellFormedWithEveryByteAndEscapeInItsTexts) {
    std::vector<std::string> texts;
    for (int byte = 1; byte < 256; ++byte) texts.push_back(std::string(1, static_cast<char>(byte)) + "x");
    for (const char* escape : {"\\U+0000", "\\U+0008", "\\U+000D", "\\U+003C", "\\U+0026", "\\U+DFFF", "\\U+FFFF",
                               "\\U+FFFD", "\\U+0085"})
        texts.push_back(escape);
    const XmlCount count = parseXml(pictureOfTexts(texts));
    EXPECT_EQ(count.root, "http://www.w3.org/2000/svg|svg");
    EXPECT_EQ(count.texts, static_cast<int>(texts.size()));
}

TEST_F(SvgPicture, OfAnEmptyDrawingIsAWhiteSquare) {
    const std::string svg = picture(DrawingRecord(true));
    const XmlCount count = parseXml(svg);
    EXPECT_EQ(count.root, "http://www.w3.org/2000/svg|svg");
    EXPECT_EQ(count.texts + count.lines, 0);
    EXPECT_EQ(count.viewBox, "0 0 1 1");
}

// ---- Rendered by rsvg-convert ----

// A small table: two columns, two rows, one cell empty.
const std::vector<Cell> smallTable{{1, 1, 9, "AB"}, {1, 2, 12, "C1"}, {2, 1, 9, "DE"}};


TEST_F(RenderedSvg, ShowsBoxLinesAndTextsWhereTheDrawingPutsThem) {
    const ConversionSettings settings = builtInSettings();
    const auto grid = std::make_unique<CellGrid>();
    enterCells(*grid, smallTable, settings);
    const DrawingRecord record = measure(*grid, settings);
    Mapping at{};
    const std::optional<PngImage> image = render(picture(record), at);
    if (!image) return;
    ASSERT_GT(at.scaleX, 300.0);  // pixels per drawing unit: enough to tell a line from a text

    const auto darkNear = [&](double column, double row, int reach) {
        for (int y = static_cast<int>(std::lround(row)) - reach; y <= std::lround(row) + reach; ++y)
            for (int x = static_cast<int>(std::lround(column)) - reach; x <= std::lround(column) + reach; ++x)
                if (x >= 0 && y >= 0 && x < image->width && y < image->height && isDark(image->at(x, y))) return true;
        return false;
    };

    // Every line is dark all along, from end to end.
    for (const RecordedLine& line : record.lines()) {
        const double x0 = at.column(static_cast<double>(line.startX)), y0 = at.row(static_cast<double>(line.startY));
        const double x1 = at.column(static_cast<double>(line.endX)), y1 = at.row(static_cast<double>(line.endY));
        const int steps = static_cast<int>(std::hypot(x1 - x0, y1 - y0));
        for (int step = 0; step <= steps; ++step) {
            const double part = static_cast<double>(step) / steps;
            ASSERT_TRUE(darkNear(x0 + (x1 - x0) * part, y0 + (y1 - y0) * part, 1))
                << "no line at pixel " << x0 + (x1 - x0) * part << ", " << y0 + (y1 - y0) * part;
        }
    }

    // Where a text may stand: from its insertion point one height up (and a little below the
    // baseline for descenders), one height per character to the right.
    struct Area {
        double left, top, right, bottom;  // pixels
    };
    std::vector<Area> textAreas;
    const double height = 0.125;
    for (const RecordedText& text : record.texts()) {
        if (text.text.empty()) continue;
        const double x = static_cast<double>(text.x), y = static_cast<double>(text.y);
        textAreas.push_back(Area{at.column(x) - 2, at.row(y + 1.2 * height),
                                 at.column(x + height * static_cast<double>(text.text.size())), at.row(y - 0.3 * height)});

        int topRow = image->height, bottomRow = -1, leftColumn = image->width, rightColumn = -1;
        for (int row = static_cast<int>(textAreas.back().top); row <= textAreas.back().bottom; ++row)
            for (int column = static_cast<int>(textAreas.back().left); column <= textAreas.back().right; ++column)
                if (isDark(image->at(column, row))) {
                    topRow = std::min(topRow, row);
                    bottomRow = std::max(bottomRow, row);
                    leftColumn = std::min(leftColumn, column);
                    rightColumn = std::max(rightColumn, column);
                }
        SCOPED_TRACE(text.text);
        ASSERT_GE(bottomRow, 0) << "no text pixels";

        // The capitals stand on the baseline and reach about one height up.
        const double heightInPixels = height * at.scaleY;
        EXPECT_NEAR(bottomRow, at.row(y), 0.1 * heightInPixels);
        EXPECT_NEAR(topRow, at.row(y + height), 0.15 * heightInPixels);

        // Inside its box, clear of the lines around it.
        Area box{-1e9, -1e9, 1e9, 1e9};
        for (const RecordedLine& line : record.lines()) {
            if (line.startX == line.endX) {
                const double lineX = static_cast<double>(line.startX);
                if (lineX < x) box.left = std::max(box.left, at.column(lineX));
                if (lineX > x) box.right = std::min(box.right, at.column(lineX));
            } else {
                const double lineY = static_cast<double>(line.startY);
                if (lineY > y) box.top = std::max(box.top, at.row(lineY));
                if (lineY < y) box.bottom = std::min(box.bottom, at.row(lineY));
            }
        }
        EXPECT_GT(leftColumn, box.left + 2);
        EXPECT_LT(rightColumn, box.right - 2);
        EXPECT_GT(topRow, box.top + 2);
        EXPECT_LT(bottomRow, box.bottom - 2);
    }

    // White everywhere else: clear of the lines by two pixels and outside every text's area.
    const auto nearLine = [&](int column, int row) {
        for (const RecordedLine& line : record.lines()) {
            const double x0 = at.column(static_cast<double>(line.startX)), y0 = at.row(static_cast<double>(line.startY));
            const double x1 = at.column(static_cast<double>(line.endX)), y1 = at.row(static_cast<double>(line.endY));
            if (column >= std::min(x0, x1) - 3 && column <= std::max(x0, x1) + 3 && row >= std::min(y0, y1) - 3 &&
                row <= std::max(y0, y1) + 3)
                return true;
        }
        return false;
    };
    int stray = 0;
    for (int row = 0; row < image->height; ++row)
        for (int column = 0; column < image->width; ++column) {
            if (nearLine(column, row)) continue;
            bool inText = false;
            for (const Area& area : textAreas)
                inText = inText || (column >= area.left && column <= area.right && row >= area.top && row <= area.bottom);
            if (!inText && !isWhite(image->at(column, row)) && stray++ < 5)
                ADD_FAILURE() << "pixel " << column << ", " << row << " is not white";
        }
    EXPECT_EQ(stray, 0);
}

// A hyphen's bar is thinner than one unit at a drawing's text height: laid out
// at that size, rsvg-convert hinted it away ("P-101" showed "P 101").
TEST_F(RenderedSvg, DrawsAHyphen) {
    DrawingRecord record(true);
    DxfWriter measuring(record);
    measuring.useTextLook(".125", "1");
    measuring.writeTextEntity(1, 2, "-");
    Mapping at{};
    const std::optional<PngImage> image = render(picture(record), at);
    if (!image) return;
    int dark = 0;
    for (int row = 0; row < image->height; ++row)
        for (int column = 0; column < image->width; ++column) dark += isDark(image->at(column, row)) ? 1 : 0;
    EXPECT_GT(dark, 10);
}

}  // namespace
