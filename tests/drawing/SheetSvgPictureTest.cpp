// The sheet layout's texts in the SVG picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "drawing/SheetDrawing.h"
#include "drawing/SvgPictureSupport.h"

namespace {

using namespace svgPictureTest;

std::string shownWidth(Extended width) {
    std::string text = formatNumber(width);
    text.pop_back();
    if (text.front() == ' ') text.erase(0, 1);
    return text;
}

// The sheet layout's texts in the picture stand at their justification's
// point as the CAD program aligns them: a right text ends at its alignment
// point, a centred one is centred on it, a left one starts at its insertion
// point. Their width is the font metric's times the width factor, given as
// textLength, which browsers honour; rsvg-convert draws its own font's width.
TEST_F(RenderedSvg, SheetTextsStandAtTheirAlignmentPoints) {
    // H .125: columns of 9 characters are 1 wide from .75; nine W squeezed to 0.656.
    SheetTable table;
    table.addCell(TableCell{1, 1, CellKind::number, CellAlignment::general, 0, false, table.keepText("150")});
    table.addCell(TableCell{1, 2, CellKind::text, CellAlignment::center, 0, false, table.keepText("Qty")});
    table.addCell(TableCell{1, 3, CellKind::text, CellAlignment::general, 0, false, table.keepText("WWWWWWWWW")});
    SheetDrawingSettings settings;
    settings.upperLeftX = 0.75;
    settings.upperLeftY = 12.75;
    settings.boxes = BoxChoice::none;
    DrawingRecord record(true);
    DxfWriter measuring(record);
    writeSheetDrawing(measuring, table, settings);
    const std::string svg = picture(record);
    // Every text carries the width it is drawn with. "150" ends at A's right 1.75 less the margin
    // .0625; "Qty" is centred in B at 2.25; the W start at C's 2.75 + .0625 and fill its room of .875.
    for (const RecordedText& text : record.texts())
        EXPECT_NE(svg.find(R"(textLength=")" + shownWidth(text.drawnWidth * 100) + R"(")"), std::string::npos)
            << text.text;
    // Texts are laid out a hundred times larger in a group scaled by 1/100.
    EXPECT_NE(svg.find(R"(<text x="168.75" y="-1256.25" font-size="17.5" text-anchor="end")"), std::string::npos) << svg;
    EXPECT_NE(svg.find(R"(<text x="225" y="-1256.25" font-size="17.5" text-anchor="middle")"), std::string::npos);
    EXPECT_NE(svg.find(R"(<text x="281.25" y="-1256.25" font-size="17.5" textLength="87.5")"), std::string::npos);

    Mapping at{};
    const std::optional<PngImage> image = render(svg, at);
    if (!image) return;
    // The dark pixels of a text's row, between its baseline and one height up, near its column.
    const auto inkOf = [&](double from, double to, double baseline) {
        std::pair<double, double> ink{1e9, -1e9};
        for (int y = static_cast<int>(std::lround(at.row(baseline + 0.125))); y <= std::lround(at.row(baseline)); ++y)
            for (int x = static_cast<int>(at.column(from)); x <= at.column(to); ++x)
                if (x >= 0 && x < image->width && isDark(image->at(x, y))) {
                    ink.first = std::min(ink.first, static_cast<double>(x));
                    ink.second = std::max(ink.second, static_cast<double>(x));
                }
        return ink;
    };
    const double slack = 0.03 * at.scaleX;  // a glyph's side bearing in the browser's font
    const auto right = inkOf(0.75, 1.75, 12.5625);
    EXPECT_NEAR(right.second, at.column(1.6875), slack);
    const auto centred = inkOf(1.75, 2.75, 12.5625);
    EXPECT_NEAR((centred.first + centred.second) / 2, at.column(2.25), slack);
    const auto left = inkOf(2.75, 3.75, 12.5625);
    EXPECT_NEAR(left.first, at.column(2.8125), slack);
}

}  // namespace
