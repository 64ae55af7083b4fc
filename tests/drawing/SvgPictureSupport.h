/*
 * Fixtures that turn recorded drawing entities into an SVG file, hand back its text and, where
 * rsvg-convert is installed, render it to pixels. A test records entities, calls picture() to
 * write the file, then render(), which reads that same file and fills in a Mapping. With the
 * Mapping a test can look up the pixel where a drawing coordinate must appear.
 */
#pragma once
// The SVG picture's tests share these: a picture written into the test's
// folder and read back, and rendered by rsvg-convert with a mapping from
// drawing coordinates to pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "drawing/DrawingTestSupport.h"
#include "drawing/PngImage.h"
#include "drawing/SvgPicture.h"
#include "services/TextFile.h"

namespace svgPictureTest {

using namespace drawingTest;

class SvgPicture : public DrawingFolder {
protected:
    std::string picture(const DrawingRecord& record) {
        {
            // The inner block closes and releases the file before it is read back, so no buffered
            // output is missing.
            const auto file = TextFile::openForWriting(folder_.file("PICTURE.SVG"));
            writeSvgPicture(*file, record);
            file->close();
        }
        return folder_.read("PICTURE.SVG");
    }

    std::string pictureOfTexts(const std::vector<std::string>& texts) {
        DrawingRecord record(true);
        DxfWriter measuring(record);
        measuring.useTextLook(".125", "1");
        // All texts share one insertion point, as only their contents and order matter to the
        // callers.
        for (const std::string& text : texts) measuring.writeTextEntity(1, 2, text);
        return picture(record);
    }
};

// Pixel k covers k to k + 1 and has its centre at k + 0.5, hence the half taken off: at 400 pixels
// per unit, 0.25 to the right of viewX is column 99.5.
struct Mapping {
    double viewX, viewY, scaleX, scaleY;
    // Drawing coordinates to pixel coordinates (Y down), at the pixel's centre.
    double column(double x) const { return (x - viewX) * scaleX - 0.5; }
    double row(double y) const { return (-y - viewY) * scaleY - 0.5; }
};

inline bool isDark(const Rgba& pixel) { return pixel.alpha == 255 && pixel.red + pixel.green + pixel.blue < 3 * 128; }
// Leaves room between the two tests: a grey of 200 at a smoothed edge is neither dark nor white.
inline bool isWhite(const Rgba& pixel) {
    return pixel.alpha == 255 && pixel.red >= 250 && pixel.green >= 250 && pixel.blue >= 250;
}

class RenderedSvg : public SvgPicture {
protected:
    void SetUp() override {
        if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed: the picture is not rendered";
    }

    // Renders at four times the natural size and reads the image back.
    std::optional<PngImage> render(const std::string& svg, Mapping& mapping) {
        // Renders the file picture() wrote last, so svg must be that same text; it is searched
        // only for the viewBox.
        const std::string command = "rsvg-convert -z 4 -f png -o " + folder_.file("PICTURE.PNG") + " " +
                                    folder_.file("PICTURE.SVG") + " 2>" + folder_.file("RSVG.ERR");
        if (std::system(command.c_str()) != 0) {
            ADD_FAILURE() << "rsvg-convert failed: " << folder_.read("RSVG.ERR");
            return std::nullopt;
        }
        std::string why;
        std::optional<PngImage> image = readPng(folder_.read("PICTURE.PNG"), why);
        if (!image) {
            ADD_FAILURE() << "the rendered image cannot be read: " << why;
            return std::nullopt;
        }
        std::smatch box;
        const std::regex viewBox(R"re(viewBox="(\S+) (\S+) (\S+) (\S+)")re");
        if (!std::regex_search(svg, box, viewBox)) {
            ADD_FAILURE() << "no viewBox";
            return std::nullopt;
        }
        // Dividing the real pixel size by the viewBox size takes in both the zoom and any rounding
        // to whole pixels.
        mapping = Mapping{std::stod(box[1]), std::stod(box[2]), image->width / std::stod(box[3]),
                          image->height / std::stod(box[4])};
        return image;
    }
};

}  // namespace svgPictureTest
