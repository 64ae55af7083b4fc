// The sample listing of examples/ converted by the whole program, the drawing
// read back by a real DXF reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "form/ConversionDriver.h"
#include "services/Console.h"
#include "support/DxfLibrary.h"
#include "support/TempFolder.h"


namespace {

namespace fs = std::filesystem;

const fs::path sampleListing = fs::path(__FILE__).parent_path().parent_path().parent_path() / "examples" / "PARTS.PRN";

// Converts the sample with the default answers and declines another.
fs::path convertSample(const TempFolder& folder) {
    fs::copy_file(sampleListing, folder.path() / "PARTS.PRN");
    std::vector<Key> keys;
    for (const std::string& line : {(folder.path() / "PARTS").string(), std::string(), std::string(), std::string("n")}) {
        for (const char c : line) keys.push_back(Key{Key::Kind::printable, static_cast<unsigned char>(c)});
        keys.push_back(Key{Key::Kind::enter, 0});
    }
    std::size_t next = 0;
    Console console([&] { return next < keys.size() ? keys[next++] : Key{Key::Kind::enter, 0}; });
    ConversionDriver(console).run();
    EXPECT_EQ(next, keys.size());
    return folder.path() / "PARTS.DXF";
}

#ifdef CELLS2DXF_HAVE_DXFLIB

struct ReadBack : DL_CreationAdapter {
    struct Text {
        double x, y, height;
        std::string text, style, layer;
    };
    struct Line {
        double x1, y1, x2, y2;
        std::string layer;
    };
    void addText(const DL_TextData& data) override {
        texts.push_back({data.ipx, data.ipy, data.height, data.text, data.style, getAttributes().getLayer()});
    }
    void addLine(const DL_LineData& data) override {
        lines.push_back({data.x1, data.y1, data.x2, data.y2, getAttributes().getLayer()});
    }
    std::vector<Text> texts;
    std::vector<Line> lines;
};

TEST(ExampleConversion, SampleListingOpensInADxfReader) {
    TempFolder folder;
    const fs::path drawing = convertSample(folder);
    ReadBack read;
    DL_Dxf dxf;
    ASSERT_TRUE(dxf.in(drawing.string(), &read));

    // Columns A to E by rows 1 to 11: every position a text, then 6 vertical and 12 horizontal lines.
    ASSERT_EQ(read.texts.size(), 55u);
    EXPECT_EQ(read.lines.size(), 18u);
    for (const auto& text : read.texts) {
        EXPECT_EQ(text.layer, "K&W");
        EXPECT_EQ(text.height, 0.125);
        EXPECT_EQ(text.style, "1");
    }
    for (const auto& line : read.lines) EXPECT_EQ(line.layer, "K&W");

    EXPECT_EQ(read.texts[0].text, "PARTS LIST");
    EXPECT_DOUBLE_EQ(read.texts[0].x, 0.75);
    EXPECT_DOUBLE_EQ(read.texts[0].y, 12.75);
    EXPECT_EQ(read.texts[3].text, "Hex bolt M8");  // column A, row 4
    EXPECT_EQ(read.texts[1].text, "");             // row 2 holds no cell
    EXPECT_EQ(read.texts[11 + 3].text, "150");     // column B, row 4
    EXPECT_EQ(read.texts[44 + 10].text, "");       // E11
    EXPECT_EQ(read.texts[33 + 10].text, "195.9");  // D11
    // Each column's texts share its X, each row's texts their Y; rows step down.
    for (std::size_t i = 0; i < read.texts.size(); ++i) {
        EXPECT_EQ(read.texts[i].x, read.texts[i / 11 * 11].x);
        EXPECT_EQ(read.texts[i].y, read.texts[i % 11].y);
    }
    EXPECT_LT(read.texts[1].y, read.texts[0].y);
    EXPECT_GT(read.texts[11].x, read.texts[0].x);
}

#else

TEST(ExampleConversion, SampleListingOpensInADxfReader) { GTEST_SKIP() << "dxflib is not installed"; }

#endif

}  // namespace
