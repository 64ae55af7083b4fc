// The drawings of small listings, entity by entity, their numbers worked out by hand.
// u, p and m are as in WorkedDrawingTest: u = single(100/1944), p = single(1.7143 * 0.125 * 1.5),
// m = 1/24 unstored; 9u = single(9u) is exact. Every value of a column is 9 characters wide.
#include <gtest/gtest.h>

#include "drawing/DrawingTestSupport.h"

namespace {

using namespace drawingTest;

// Texts: X accumulated in single from 0.75, Y = 12.75 - k p formed in extended and not stored.
const std::string x1 = " .75 ";
const std::string x2 = " 1.212962985038757 ";  // single(0.75 + 9u) = 1.21296298503875732421875
const std::string y0 = " 12.75 ";
const std::string y1 = " 12.42856875061989 ";  // 12.75 - p = 12.4285687506198883056640625 (stored: 12.42856884002686)
const std::string y2 = " 12.10713750123978 ";  // 12.75 - 2p = 12.107137501239776611328125
const std::string y3 = " 11.78570625185966 ";  // 12.75 - 3p = 11.7857062518596649169921875

// Boxes, every value stored in single.
const std::string left = " .7083333134651184 ";  // L = single(0.75 - m) = 0.708333313465118408203125
const std::string top = " 12.97321605682373 ";   // T = single((p + .125) / 2 + 12.75) = 12.97321605682373046875
const std::string v2 = " 1.171296238899231 ";    // single(L + 9u) = 1.17129623889923095703125
const std::string v3 = " 1.634259223937988 ";    // single(v2 + 9u) = 1.63425922393798828125
const std::string right1 = " 1.171296358108521 ";  // single(x2 - m) = 1.1712963581085205078125
// single(single(x2 + 9u) - m) = single(1.6759259700775146484375 - m) = 1.63425934314727783203125
const std::string right2 = " 1.634259343147278 ";
const std::string b1 = " 12.65178489685059 ";  // single(T - p) = 12.6517848968505859375
const std::string b3 = " 12.0089225769043 ";   // single(T - 3p) = 12.008922576904296875
// single(b3 + p) = 12.33035373687744140625; single of that + p is b1 again, and + p once more is T.
const std::string b3p = " 12.33035373687744 ";
const std::string b4 = " 11.68749141693115 ";  // single(T - 4p) = 11.68749141693115234375; + p is b3

struct EdgeCase {
    const char* name;
    std::vector<Cell> cells;
    float upperLeftX;
    float upperLeftY;
    std::vector<Entity> entities;
    float lowerRightX;
    int rowsSpanned;
};

void PrintTo(const EdgeCase& edgeCase, std::ostream* out) { *out << edgeCase.name; }

class DrawingEdgeCase : public DrawingFolder, public testing::WithParamInterface<EdgeCase> {};

TEST_P(DrawingEdgeCase, WritesTheseEntitiesInOrder) {
    ConversionSettings settings = builtInSettings();
    settings.upperLeftX = GetParam().upperLeftX;
    settings.upperLeftY = GetParam().upperLeftY;
    LowerRightPosition lowerRight;
    const std::string bytes = convert(GetParam().cells, settings, &lowerRight);
    EXPECT_EQ(entitiesOf(bytes), GetParam().entities);
    EXPECT_EQ(lowerRight.lowerRightX, GetParam().lowerRightX);
    EXPECT_EQ(lowerRight.rowsSpanned, GetParam().rowsSpanned);
}

INSTANTIATE_TEST_SUITE_P(
    Listings, DrawingEdgeCase,
    testing::Values(
        EdgeCase{"NoCell", {}, 0.75f, 12.75f, {}, 0.75f, 0},
        EdgeCase{"OnlyA1",
                 {{1, 1, 9, "a"}},
                 0.75f,
                 12.75f,
                 {text(x1, y0, "a"), line(left, b1, left, top), line(v2, b1, v2, top), line(right1, b1, left, b1),
                  line(right1, top, left, top)},
                 1.21296298503875732421875f,
                 1},
        // A2 gets its entity with the empty text. Three rows: the top horizontal line,
        // accumulated from b3, lands on T exactly with the default position.
        EdgeCase{"A1AndA3",
                 {{1, 1, 9, "a"}, {3, 1, 9, "c"}},
                 0.75f,
                 12.75f,
                 {text(x1, y0, "a"), text(x1, y1, ""), text(x1, y2, "c"), line(left, b3, left, top),
                  line(v2, b3, v2, top), line(right1, b3, left, b3), line(right1, b3p, left, b3p),
                  line(right1, b1, left, b1), line(right1, top, left, top)},
                 1.21296298503875732421875f,
                 3},
        // Three rows with Y typed as 3: the top line misses T = single((p + .125) / 2 + 3)
        // = 3.223215579986572265625 in its last digits. bottom = single(T - 3p) = 2.2589218616485595703125,
        // then single(+ p): 2.5803530216217041015625, 2.9017841815948486328125, 3.2232153415679931640625.
        // Y of the texts: 3, 3 - p = 2.6785687506198883056640625, 3 - 2p = 2.357137501239776611328125.
        EdgeCase{"ThreeRowsTopLineOffTopEdge",
                 {{1, 1, 9, "1"}, {2, 1, 9, "2"}, {3, 1, 9, "3"}},
                 0.75f,
                 3.0f,
                 {text(x1, " 3 ", "1"), text(x1, " 2.678568750619888 ", "2"), text(x1, " 2.357137501239777 ", "3"),
                  line(left, " 2.25892186164856 ", left, " 3.223215579986572 "),
                  line(v2, " 2.25892186164856 ", v2, " 3.223215579986572 "),
                  line(right1, " 2.25892186164856 ", left, " 2.25892186164856 "),
                  line(right1, " 2.580353021621704 ", left, " 2.580353021621704 "),
                  line(right1, " 2.901784181594849 ", left, " 2.901784181594849 "),
                  line(right1, " 3.223215341567993 ", left, " 3.223215341567993 ")},
                 1.21296298503875732421875f,
                 3},
        // Column B, named by no cell, is 0 wide: B1 and C1 share X, and two vertical lines share v2.
        EdgeCase{"A1AndC1",
                 {{1, 1, 9, "a"}, {1, 3, 9, "c"}},
                 0.75f,
                 12.75f,
                 {text(x1, y0, "a"), text(x2, y0, ""), text(x2, y0, "c"), line(left, b1, left, top),
                  line(v2, b1, v2, top), line(v2, b1, v2, top), line(v3, b1, v3, top), line(right2, b1, left, b1),
                  line(right2, top, left, top)},
                 1.6759259700775146484375f,
                 1},
        // Columns B and C by rows 2 to 5: column B at 0.75, row 2 at 12.75, column by column.
        EdgeCase{"B2AndC5",
                 {{2, 2, 9, "b2"}, {5, 3, 9, "c5"}},
                 0.75f,
                 12.75f,
                 {text(x1, y0, "b2"), text(x1, y1, ""), text(x1, y2, ""), text(x1, y3, ""), text(x2, y0, ""),
                  text(x2, y1, ""), text(x2, y2, ""), text(x2, y3, "c5"), line(left, b4, left, top),
                  line(v2, b4, v2, top), line(v3, b4, v3, top), line(right2, b4, left, b4),
                  line(right2, b3, left, b3), line(right2, b3p, left, b3p), line(right2, b1, left, b1),
                  line(right2, top, left, top)},
                 1.6759259700775146484375f,
                 4},
        // X typed as -2: L = single(-2 - m) = -2.0416667461395263671875,
        // single(L + 9u) = -1.57870376110076904296875, single(single(-2 + 9u) - m)
        // = single(-1.53703701496124267578125 - m) = -1.5787036418914794921875.
        EdgeCase{"NegativeX",
                 {{1, 1, 9, "a"}},
                 -2.0f,
                 12.75f,
                 {text("-2 ", y0, "a"), line("-2.041666746139526 ", b1, "-2.041666746139526 ", top),
                  line("-1.578703761100769 ", b1, "-1.578703761100769 ", top),
                  line("-1.578703641891479 ", b1, "-2.041666746139526 ", b1),
                  line("-1.578703641891479 ", top, "-2.041666746139526 ", top)},
                 -1.53703701496124267578125f,
                 1},
        // X typed as 0.05: single(0.05) = 0.0500000007450580596923828125 and
        // L = single(0.05 - m) = 0.008333333767950534820556640625 are written in the exponent form;
        // single(L + 9u) = single(single(0.05 + 9u) - m) = 0.4712962806224822998046875.
        EdgeCase{"SmallX",
                 {{1, 1, 9, "a"}},
                 0.05f,
                 12.75f,
                 {text(" 5.000000074505806E-002 ", y0, "a"),
                  line(" 8.333333767950535E-003 ", b1, " 8.333333767950535E-003 ", top),
                  line(" .4712962806224823 ", b1, " .4712962806224823 ", top),
                  line(" .4712962806224823 ", b1, " 8.333333767950535E-003 ", b1),
                  line(" .4712962806224823 ", top, " 8.333333767950535E-003 ", top)},
                 0.51296293735504150390625f,
                 1},
        // Y typed as 0.3: the second row's Y, single(0.3) - p = 0.300000011920928955078125
        // - 0.3214312493801116943359375 = -0.0214312374591827392578125, lies between -0.1 and 0.
        // T = single((p + .125) / 2 + single(0.3)) = 0.52321565151214599609375,
        // bottom = single(T - 2p) = -0.119646847248077392578125, single(bottom + p) = 0.2017844021320343...
        EdgeCase{"NegativeYInExponentForm",
                 {{1, 1, 9, "a"}, {2, 1, 9, "b"}},
                 0.75f,
                 0.3f,
                 {text(x1, " .300000011920929 ", "a"), text(x1, "-2.143123745918274E-002 ", "b"),
                  line(left, "-.1196468472480774 ", left, " .523215651512146 "),
                  line(v2, "-.1196468472480774 ", v2, " .523215651512146 "),
                  line(right1, "-.1196468472480774 ", left, "-.1196468472480774 "),
                  line(right1, " .2017844021320343 ", left, " .2017844021320343 "),
                  line(right1, " .523215651512146 ", left, " .523215651512146 ")},
                 1.21296298503875732421875f,
                 2}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

class FarDownRows : public DrawingFolder {};

// Rows 1 and 41 with the default position: 41 texts in column A, the last 40 pitches down.
TEST_F(FarDownRows, LieBelowZeroWithTheMinusSign) {
    const std::vector<Entity> entities = entitiesOf(convert({{1, 1, 9, "top"}, {41, 1, 9, "low"}}, builtInSettings()));
    ASSERT_EQ(entities.size(), 41u + 2u + 42u);
    EXPECT_EQ(entities[0], text(x1, y0, "top"));
    // 12.75 - 39p = 0.2141812741756439208984375, still above 0
    EXPECT_EQ(entities[39], text(x1, " .2141812741756439 ", ""));
    // 12.75 - 40p = -0.1072499752044677734375
    EXPECT_EQ(entities[40], text(x1, "-.1072499752044678 ", "low"));
    // bottom = single(T - 41p) = -0.2054651677608489990234375
    EXPECT_EQ(entities[41], line(left, "-.205465167760849 ", left, top));
    EXPECT_EQ(entities[43], line(right1, "-.205465167760849 ", left, "-.205465167760849 "));
    // 41 single additions of p from there end 3 units of the last place below T
    EXPECT_EQ(entities.back(), line(right1, " 12.97321319580078 ", left, " 12.97321319580078 "));
}

}  // namespace
