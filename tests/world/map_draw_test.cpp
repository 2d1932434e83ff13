#include "graphics/display.h"
#include "shell/globals.h"
#include "world/map.h"
#include "world/map_file.h"
#include "world/tiles.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Tile t gets a w x h picture of one colour (never 0, the colour key).
void GiveTile(int32_t t, int32_t w, int32_t h, uint16_t colour) {
    TTileInfo& tile = TileTable[t];
    CreateSprite(tile.image, w, h, true);
    ClearSprite(tile.image, colour);
    tile.loaded = 1;
    tile.self = int16_t(t);
}

tlevel MakeLevel(uint16_t cols, uint16_t rows, std::function<uint16_t(int, int)> base,
                 std::function<uint16_t(int, int)> over = nullptr) {
    MapLayers m;
    m.cols = cols;
    m.rows = rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            m.base.push_back(base(c, r));
            m.overlay.push_back(over ? over(c, r) : 0);
        }
    return tlevel(32, 32, EncodeMap(m));
}

constexpr uint16_t Red = 0xf800, Green = 0x07e0, Blue = 0x001f, White = 0xffff;

struct MapDraw : ::testing::Test {
    TSprite screen;
    void SetUp() override {
        ClearTiles();
        CreateSprite(screen, 640, 480, true);
        ScrollX = ScrollY = 0;
        FrameCount = 0;
        GiveTile(1, 32, 32, Red);
    }
    void TearDown() override {
        ClearTiles();
        ScrollX = ScrollY = 0;
        FrameCount = 0;
    }
    uint16_t At(int x, int y) const { return screen.Surface->Row(y)[x]; }
};

} // namespace

TEST_F(MapDraw, ScrolledViewStartsAColumnEarly) {
    // ScrollX 40: first visible column 1 at x = -8, and column 0 drawn at
    // x = -40, where its 64-wide picture reaches into the view.
    GiveTile(2, 64, 32, Green);
    tlevel lv = MakeLevel(30, 20, [](int c, int) { return c == 0 ? 2 : c == 1 ? 0 : 1; });
    ScrollX = 40;
    lv.drawmap(40, 0, screen);
    EXPECT_EQ(At(0, 5), Green);
    EXPECT_EQ(At(23, 5), Green);
    EXPECT_EQ(At(24, 5), Red);  // column 2 at x = 24
    EXPECT_EQ(At(639, 479), Red);
}

TEST_F(MapDraw, ExtraColumnsAndRowsBeforeTheFirstVisibleCell) {
    // ScrollX 200: first column 6 at x = -8; drawing starts 4 columns early,
    // so column 2 is drawn at x = -136 and column 1 not at all. ScrollY 70:
    // first row 2 at y = -6; rows 0 and 1 are drawn above it.
    GiveTile(3, 160, 32, Green);  // reaches x = 23 from column 2
    GiveTile(4, 200, 32, Blue);   // would reach x = 31 from column 1
    GiveTile(5, 32, 96, White);   // reaches y = 25 from row 0
    tlevel lv = MakeLevel(40, 30, [](int c, int r) -> uint16_t {
        if (r == 10 && c == 2) return 3;
        if (r == 11 && c == 1) return 4;
        if (r == 0 && c == 8) return 5;
        if ((c >= 1 && c <= 7 && (r == 10 || r == 11)) || (c == 8 && r <= 2)) return 0;
        return 1;
    });
    ScrollX = 200;
    ScrollY = 70;
    lv.drawmap(200, 70, screen);
    // row 10 is at y = -6 + 32 * 8 = 250, column 8 at x = 56
    EXPECT_EQ(At(0, 260), Green);
    EXPECT_EQ(At(23, 260), Green);
    EXPECT_EQ(At(24, 260), 0);    // columns 3..7 of row 10 are empty
    EXPECT_EQ(At(30, 290), 0);    // column 1 is five columns back: never drawn
    EXPECT_EQ(At(60, 0), White);  // row 0 at y = -70, its tall picture down to y = 25
    EXPECT_EQ(At(60, 25), White);
    EXPECT_EQ(At(60, 26), Red);   // row 3 at y = 26
}

TEST_F(MapDraw, NegativeViewCentresANarrowMap) {
    tlevel lv = MakeLevel(10, 5, [](int, int) { return 1; });
    lv.drawmap(-100, -50, screen);
    EXPECT_EQ(At(99, 60), 0);
    EXPECT_EQ(At(100, 60), Red);
    EXPECT_EQ(At(419, 60), Red);
    EXPECT_EQ(At(420, 60), 0);
    EXPECT_EQ(At(200, 49), 0);
    EXPECT_EQ(At(200, 50), Red);
    EXPECT_EQ(At(200, 209), Red);
    EXPECT_EQ(At(200, 210), 0);
}

TEST_F(MapDraw, OverLayerUsesTheRangeOfDrawmapAndItsTilesKey) {
    // Tile 6 is a frame: colour round a transparent middle. With the over
    // flag its middle shows the base layer, without it the middle is cleared.
    TTileInfo& frame = TileTable[6];
    CreateSprite(frame.image, 32, 32, true);
    ClearSprite(frame.image, Blue);
    platform::ColorFill(*frame.image.Surface, platform::Rect{8, 8, 24, 24}, 0);
    frame.loaded = 1;
    frame.over = 1;
    tlevel lv = MakeLevel(30, 20, [](int, int) { return 1; }, [](int c, int r) { return c == 1 && r == 1 ? 6 : 0; });
    ScrollX = 0;
    lv.drawmap(0, 0, screen);
    lv.overmap(-300, -300, screen);  // its own view is not used
    EXPECT_EQ(At(33, 33), Blue);
    EXPECT_EQ(At(48, 48), Red);
    frame.over = 0;
    lv.overmap(0, 0, screen);
    EXPECT_EQ(At(48, 48), 0);
}

TEST_F(MapDraw, AnimatedTilesStepEveryEightFrames) {
    GiveTile(7, 32, 32, Green);
    GiveTile(8, 32, 32, Blue);
    TileTable[1].frames = 2;
    TileTable[1].framelist[0] = 7;
    TileTable[1].framelist[1] = 8;
    tlevel lv = MakeLevel(2, 1, [](int c, int) { return c == 0 ? 1 : 9; });
    TileTable[9].frames = 1;
    TileTable[9].self = 9;
    TileTable[9].framelist[0] = 2000;  // no tile: that frame shows nothing
    const uint16_t expect[] = {Red, Green, Blue, Red};
    for (uint32_t f = 0; f < 32; ++f) {
        FrameCount = f;
        ClearSprite(screen, White);
        lv.drawmap(0, 0, screen);
        EXPECT_EQ(At(5, 5), expect[f / 8]) << f;
        EXPECT_EQ(At(40, 5), White) << f;  // tile 9 has no picture of its own either
    }
}

TEST_F(MapDraw, OnlyTileNumbersBelow666AreDrawn) {
    GiveTile(665, 32, 32, Green);
    tlevel lv = MakeLevel(3, 1, [](int c, int) -> uint16_t { return c == 0 ? 665 : c == 1 ? 666 : 0; });
    TileTable[666 - 1].self = 665;
    lv.drawmap(0, 0, screen);
    EXPECT_EQ(At(5, 5), Green);
    EXPECT_EQ(At(40, 5), 0);
    EXPECT_EQ(At(70, 5), 0);
}
