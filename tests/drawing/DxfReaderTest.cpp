// The written drawings read back by a real DXF reader, Debian's dxflib.
#include <gtest/gtest.h>

#include <cstdlib>

#include "drawing/DrawingTestSupport.h"
#include "support/DxfLibrary.h"


namespace {

using namespace drawingTest;

#ifdef CELLS2DXF_HAVE_DXFLIB

// What the reader saw, in the form of the written entities: numbers as doubles.
struct ReadEntity {
    std::string kind;
    std::string layer;
    std::vector<double> numbers;  // TEXT: x, y, z, height; LINE: x1, y1, z1, x2, y2, z2
    std::string text;
    std::string style;
};

class Collector : public DL_CreationAdapter {
public:
    void addText(const DL_TextData& data) override {
        entities.push_back(ReadEntity{"TEXT", getAttributes().getLayer(),
                                      {data.ipx, data.ipy, data.ipz, data.height}, data.text, data.style});
    }
    void addLine(const DL_LineData& data) override {
        entities.push_back(ReadEntity{
            "LINE", getAttributes().getLayer(), {data.x1, data.y1, data.z1, data.x2, data.y2, data.z2}, "", ""});
    }
    std::vector<ReadEntity> entities;
};

double numberOf(const std::string& line) { return std::strtod(line.c_str(), nullptr); }

struct ReadBackCase {
    const char* name;
    std::vector<Cell> cells;
    float upperLeftX;
    float upperLeftY;
};

void PrintTo(const ReadBackCase& readBackCase, std::ostream* out) { *out << readBackCase.name; }

class ReadBack : public DrawingFolder, public testing::WithParamInterface<ReadBackCase> {};

TEST_P(ReadBack, ReaderSeesEveryEntityAsWritten) {
    ConversionSettings settings = builtInSettings();
    settings.upperLeftX = GetParam().upperLeftX;
    settings.upperLeftY = GetParam().upperLeftY;
    const std::vector<Entity> written = entitiesOf(convert(GetParam().cells, settings));

    Collector collector;
    DL_Dxf reader;
    ASSERT_TRUE(reader.in(drawingPath().string(), &collector));

    ASSERT_EQ(collector.entities.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE("entity " + std::to_string(i + 1));
        const ReadEntity& read = collector.entities[i];
        const Entity& sent = written[i];
        ASSERT_EQ(read.kind, sent.kind);
        EXPECT_EQ(read.layer, "K&W");
        if (sent.kind == "TEXT") {
            EXPECT_EQ(read.numbers[0], numberOf(sent.values[0]));
            EXPECT_EQ(read.numbers[1], numberOf(sent.values[1]));
            EXPECT_EQ(read.numbers[2], 0.0);
            EXPECT_EQ(read.numbers[3], 0.125);
            EXPECT_EQ(read.text, sent.values[2]);
            EXPECT_EQ(read.style, "1");
        } else {
            EXPECT_EQ(read.numbers[0], numberOf(sent.values[0]));
            EXPECT_EQ(read.numbers[1], numberOf(sent.values[1]));
            EXPECT_EQ(read.numbers[2], 0.0);
            EXPECT_EQ(read.numbers[3], numberOf(sent.values[2]));
            EXPECT_EQ(read.numbers[4], numberOf(sent.values[3]));
            EXPECT_EQ(read.numbers[5], 0.0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, ReadBack,
    testing::Values(ReadBackCase{"WorkedFile", {{1, 1, 9, "Qty"}, {1, 2, 12, "Price"}}, 0.75f, 12.75f},
                    ReadBackCase{"EmptyTextsAndAnEmptyColumn", {{2, 2, 9, "b2"}, {5, 4, 20, "d5"}}, 0.75f, 12.75f},
                    ReadBackCase{"NegativeAndExponentForms", {{1, 1, 9, "a"}, {2, 1, 9, "b"}}, 0.05f, 0.3f},
                    ReadBackCase{"NegativeX", {{1, 1, 9, "a&b"}}, -2.0f, 12.75f}),
    [](const testing::TestParamInfo<ReadBackCase>& info) { return std::string(info.param.name); });

#else

TEST(ReadBack, NeedsDxflib) { GTEST_SKIP() << "dxflib (libdxflib-dev) is not installed: drawings are not read back"; }

#endif

}  // namespace
