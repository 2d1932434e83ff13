#include "world/map.h"
#include "world/map_file.h"
#include "world/shapes.h"
#include "world/tiles.h"

#include <gtest/gtest.h>

namespace {

struct GridMap : TMapp {
    using TMapp::TMapp;
    void drawtile(int32_t, int32_t, int32_t, const TSprite&) override {}
};

// A map of cols x rows cells, every cell tile `fill`.
GridMap MakeMap(uint16_t cols, uint16_t rows, uint16_t fill) {
    MapLayers m;
    m.cols = cols;
    m.rows = rows;
    m.base.assign(size_t(cols) * rows, fill);
    m.overlay.assign(size_t(cols) * rows, 0);
    return GridMap(32, 32, EncodeMap(m));
}

// Tile n gets shape n (tiles 1..28), so a cell's shape can be set by its tile.
struct Collision : ::testing::Test {
    void SetUp() override {
        ClearTiles();
        for (int t = 0; t < ShapeCount; ++t) TileTable[t].shape = uint8_t(t);
    }
    void TearDown() override { ClearTiles(); }
};

int OpenCount(int shape) {
    int n = 0;
    for (int b = 0; b < 32; ++b)
        for (int a = 0; a < 32; ++a) n += ShapeTests[shape](a, b);
    return n;
}

} // namespace

TEST(Shapes, BoundaryColumnsAndRows) {
    struct Case {
        int shape, a, b;
        bool open;
    } cases[] = {
        {2, 16, 0, true},   {2, 17, 31, false}, {3, 15, 0, false}, {3, 16, 31, true},  {4, 31, 16, true},
        {4, 0, 17, false},  {5, 0, 15, false},  {5, 31, 16, true}, {6, 15, 15, true},  {6, 16, 15, false},
        {9, 16, 15, false}, {9, 16, 16, true},  {7, 5, 5, false},  {7, 5, 6, true},    {8, 6, 5, false},
        {8, 7, 5, true},    {10, 8, 7, false},  {10, 8, 8, true},  {11, 0, 15, true},  {11, 0, 16, false},
        {12, 15, 0, true},  {12, 16, 0, false}, {13, 24, 23, true}, {13, 24, 24, false}, {21, 2, 0, true},
        {21, 1, 0, false},  {21, 0, 16, true},  {21, 0, 15, false}, {20, 15, 15, true}, {20, 24, 23, false},
        {0, 0, 0, false},   {1, 31, 31, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShapeTests[c.shape](c.a, c.b), c.open) << "shape " << c.shape << " at " << c.a << "," << c.b;
    // the halves and triangles cover what they should
    EXPECT_EQ(OpenCount(0), 0);
    EXPECT_EQ(OpenCount(1), 1024);
    EXPECT_EQ(OpenCount(2), 17 * 32);
    EXPECT_EQ(OpenCount(3), 16 * 32);
    EXPECT_EQ(OpenCount(6), 496);
    EXPECT_EQ(OpenCount(9), 496);
    EXPECT_EQ(OpenCount(7), 496);
    EXPECT_EQ(OpenCount(8), 465);
}

TEST(Shapes, CornerShapesAreUnionsAndComplements) {
    auto is = [](int s) { return [s](int a, int b) { return ShapeTests[s](a, b); }; };
    auto aMinusB2 = [](int a, int b) { return a - b >= 2; };
    struct Case {
        int shape;
        std::function<bool(int, int)> first, second;
    } unions[] = {
        {18, is(14), is(17)}, {19, is(16), is(15)}, {20, is(6), is(17)},  {21, aMinusB2, is(15)},
        {22, is(14), is(9)},  {23, is(16), is(7)},  {24, is(16), is(17)}, {25, is(14), is(15)},
        {26, is(15), is(17)}, {27, is(14), is(16)},
    };
    for (int b = 0; b < 32; ++b)
        for (int a = 0; a < 32; ++a) {
            for (const Case& c : unions)
                ASSERT_EQ(ShapeTests[c.shape](a, b), c.first(a, b) || c.second(a, b)) << c.shape << " " << a << "," << b;
            ASSERT_EQ(ShapeTests[28](a, b), ShapeTests[25](a, b) || ShapeTests[24](a, b));
            for (int s : {10, 11, 12, 13}) ASSERT_NE(ShapeTests[s](a, b), ShapeTests[s + 4](a, b)) << s;
        }
    // no test for bytes above 28: they block everywhere
    EXPECT_FALSE(ShapePasses(29, 10, 10));
    EXPECT_FALSE(ShapePasses(255, 31, 31));
}

TEST_F(Collision, GetTileAndSetTileStayInsideTheMap) {
    GridMap m = MakeMap(3, 2, 5);
    m.SetTile(2, 1, 0x12345);
    EXPECT_EQ(m.GetTile(2, 1), 0x2345);
    for (auto [c, r] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) {
        EXPECT_EQ(m.GetTile(c, r), -1);
        m.SetTile(c, r, 9);
    }
    for (uint16_t v : m.base) EXPECT_TRUE(v == 5 || v == 0x2345);
    EXPECT_EQ(m.pixw, 96);
    EXPECT_EQ(m.pixh, 64);
}

TEST_F(Collision, WalkTestOutsideTheMap) {
    GridMap m = MakeMap(4, 4, 1);
    const TClipRect clip{-13, 10, 13, 36};
    EXPECT_EQ(WalkTest(20, 20, clip, m), WalkFree);
    EXPECT_EQ(WalkTest(12, 20, clip, m), WalkOutside);  // left edge at x = -1
    EXPECT_EQ(WalkTest(13, 20, clip, m), WalkFree);
    EXPECT_EQ(WalkTest(20, 128 - 36, clip, m), WalkOutside);  // bottom at y = 128
    EXPECT_EQ(WalkTest(20, 127 - 36, clip, m), WalkFree);
    GridMap empty = GridMap(32, 32, std::vector<uint8_t>{'n', 'o', 'p', 'e'});
    EXPECT_EQ(WalkTest(20, 20, clip, empty), WalkOutside);
}

TEST_F(Collision, WalkTestAtTheEdgeOfAHalfCell) {
    GridMap m = MakeMap(2, 1, 1);
    m.SetTile(1, 0, 2);  // shape 2: open up to column 16 of the cell
    EXPECT_EQ(WalkTest(0, 0, TClipRect{8, 8, 32 + 16, 16}, m), WalkFree);
    EXPECT_EQ(WalkTest(0, 0, TClipRect{8, 8, 32 + 17, 16}, m), 2);
}

TEST_F(Collision, WalkTestReportsTheFirstBlockingShapeInOutlineOrder) {
    // Box (8,8)-(56,56) over four cells: top-left, top-right, bottom-right,
    // bottom-left. The outline runs along the top, down the right, back along
    // the bottom and up the left.
    struct Case {
        uint16_t tl, tr, br, bl;
        int expect;
    } cases[] = {
        {14, 15, 0, 2, 14},
        {1, 15, 0, 2, 15},
        {1, 1, 0, 2, 0},
        {1, 1, 1, 2, 2},
        {1, 1, 1, 1, WalkFree},
    };
    for (const Case& c : cases) {
        GridMap m = MakeMap(2, 2, 1);
        m.SetTile(0, 0, c.tl);
        m.SetTile(1, 0, c.tr);
        m.SetTile(1, 1, c.br);
        m.SetTile(0, 1, c.bl);
        EXPECT_EQ(WalkTest(32, 32, TClipRect{-24, -24, 24, 24}, m), c.expect) << c.tl << c.tr << c.br << c.bl;
    }
}

TEST_F(Collision, WhatTheTileNumberSays) {
    GridMap m = MakeMap(3, 3, 1);
    const TClipRect box{-40, -40, 40, 40};  // outline points in the eight outer cells only
    m.SetTile(1, 1, 0);
    EXPECT_EQ(WalkTest(48, 48, box, m), WalkFree);  // the middle cell lies inside the outline
    m.SetTile(0, 0, 0);                              // tile 0 has shape 0 and blocks
    EXPECT_EQ(WalkTest(48, 48, box, m), 0);
    m.SetTile(0, 0, 1023);  // 1023 and above are always passable
    EXPECT_EQ(WalkTest(48, 48, box, m), WalkFree);
    TileTable[700].shape = 3;
    m.SetTile(0, 0, 700);
    EXPECT_EQ(WalkTest(48, 48, box, m), 3);
    TileTable[700].shape = 77;  // a byte with no test blocks like shape 0
    EXPECT_EQ(WalkTest(48, 48, box, m), 0);
}
