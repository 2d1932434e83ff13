#include "graphics/display.h"
#include "graphics/draw.h"
#include "graphics/effects.h"
#include "graphics/sprite_fixture.h"
#include "shell/globals.h"
#include "support/cell_by_cell_level.h"
#include "world/map.h"
#include "world/map_file.h"
#include "world/tiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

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

// Read only: reading through the writable rows would count as drawing.
bool SamePixels(const TSprite& a, const TSprite& b) {
    const platform::Surface &sa = *a.Surface, &sb = *b.Surface;
    for (int32_t y = 0; y < a.Height; ++y)
        if (!std::equal(sa.Row(y), sa.Row(y) + a.Width, sb.Row(y))) return false;
    return true;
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

// Random small levels for holding the game's drawing up against the plain
// drawing cell by cell: tiles with noisy pictures (some opaque, one without a
// picture, one animating through a frame with no tile, in some levels one
// larger than a cell, which makes the layers go cell by cell), and changes
// between frames to cells, tile pictures and the tile table.
struct RandomLevels {
    std::mt19937 rng{21};
    static constexpr int32_t Tiles = 12;

    void Noise(const TSprite& s) {
        for (int32_t y = 0; y < s.Height; ++y)
            for (int32_t x = 0; x < s.Width; ++x) s.Surface->Row(y)[x] = uint16_t(rng() % 4 == 0 ? 0 : rng());
    }
    uint16_t Pick(int outOf) {
        const uint32_t r = rng() % 100;
        return r < 8 ? 0 : r < 10 ? 700 : uint16_t(1 + rng() % uint32_t(outOf));
    }
    // Every fourth level from the second has a base cell everywhere that
    // always draws (no tile 0, 700, 4 or 5), so that its views are copied
    // whole in one copy.
    tlevel Make(int level) {
        ClearTiles();
        for (int32_t t = 1; t <= Tiles; ++t) {
            const bool big = level % 4 == 3 && t == Tiles;
            CreateSprite(TileTable[t].image, big ? 64 : 32, 32, true);
            Noise(TileTable[t].image);
            if (t % 3 == 0) ClearSprite(TileTable[t].image, uint16_t(0x1234 + t));  // opaque
            TileTable[t].loaded = t != 5;  // 5 has no picture
            TileTable[t].self = int16_t(t);
            TileTable[t].over = t % 2;
        }
        TileTable[4].frames = 2;  // 4 animates through 6 and 700 (no tile)
        TileTable[4].framelist = {6, 700};
        const uint16_t cols = uint16_t(8 + rng() % 40), rows = uint16_t(6 + rng() % 30);
        const bool full = level % 4 == 1;
        const uint16_t always[] = {1, 2, 3, 6, 7, 8, 9, 10, 11};
        return MakeLevel(cols, rows,
                         [&](int, int) { return full ? always[rng() % std::size(always)] : Pick(Tiles - 1); },
                         [&](int, int) { return rng() % 3 ? 0 : Pick(Tiles); });
    }
    // Something changes between frames, in both levels alike.
    void Change(tlevel& game, tlevel& plain) {
        switch (rng() % 6) {
        case 0: {  // a changed cell
            const int32_t c = int32_t(rng() % uint32_t(game.cols)), r = int32_t(rng() % uint32_t(game.rows));
            const uint16_t t = Pick(Tiles - 1);
            game.SetTile(c, r, t);
            plain.SetTile(c, r, t);
            break;
        }
        case 1: Noise(TileTable[1 + rng() % (Tiles - 1)].image); break;  // a picture changed in place
        case 2: TileTable[1 + rng() % Tiles].image.Surface->MarkLost(); break;
        case 3: TileTable[2].image = TileTable[3].image; break;  // another picture for a tile
        case 4: TileTable[1 + rng() % Tiles].over ^= 1; break;  // the over flag of a tile
        default: break;
        }
    }
    // The view moves a few pixels, as when the hero walks.
    void Walk(int32_t& vx, int32_t& vy) {
        ScrollX += int32_t(rng() % 41) - 20;
        ScrollY += int32_t(rng() % 41) - 20;
        vx = ScrollX;
        vy = ScrollY;
    }
    // The view goes anywhere: a map narrower than the screen, a scroll off the map.
    void MoveView(const tlevel& level, int32_t& vx, int32_t& vy) {
        FrameCount = rng() % 64;
        ScrollX = int32_t(rng() % uint32_t(level.cols * 32 + 200)) - 100;
        ScrollY = int32_t(rng() % uint32_t(level.rows * 32 + 200)) - 100;
        vx = rng() % 5 == 0 ? -int32_t(rng() % 300) : ScrollX;
        vy = rng() % 5 == 0 ? -int32_t(rng() % 300) : ScrollY;
    }
    // A small screen (fewer cells, the same rules) and its copy, noisy: a
    // cell that draws nothing keeps what the screen had there.
    std::pair<TSprite, TSprite> Screens() {
        TSprite a, b;
        CreateSprite(a, 320, 200, true);
        Noise(a);
        CreateSprite(b, 320, 200, true);
        DrawSprite(b, 0, 0, a, false, KeyNone);
        return {a, b};
    }
};

// The layers as the game draws them (cut from pictures of the whole level)
// against the plain drawing cell by cell, frame after frame on random small
// levels, half the frames keeping the view and the animations where they
// were, so that only what changed in between can differ.
TEST_F(MapDraw, CutFromPicturesAsDrawnCellByCell) {
    RandomLevels random;
    int cut = 0;
    for (int level = 0; level < 24; ++level) {
        tlevel game = random.Make(level);
        CellByCellLevel plain(game);
        auto [a, b] = random.Screens();
        int32_t vx = 0, vy = 0;
        for (int frame = 0; frame < 12; ++frame) {
            if (frame == 0 || random.rng() % 2) random.MoveView(game, vx, vy);
            random.Change(game, plain);
            game.drawmap(vx, vy, a);
            plain.drawmap(vx, vy, b);
            game.overmap(0, 0, a);
            plain.overmap(0, 0, b);
            cut += game.DrewFromPictures();
            ASSERT_TRUE(SamePixels(a, b)) << "level " << level << ", frame " << frame;
        }
    }
    EXPECT_GT(cut, 100) << "most frames came from the pictures";
}

// Objects drawn between the layers, as the game draws a frame (the view cut
// from one picture of both layers, the over layer drawn again where the
// objects drew), against drawing the base, the objects and the over layer
// cell by cell. Between frames more is drawn over the screen (a player bar),
// and the view often stays, so that a frame copies only what was drawn over
// since the last one, or moves a few pixels, as when the hero walks; now and
// then the level is drawn onto another screen in between, or the screen is
// lost.
TEST_F(MapDraw, ViewWithObjectsAsDrawnCellByCell) {
    RandomLevels random;
    TColorTable table{};
    for (uint32_t p = 0; p < 65536; ++p) table[p] = TColorEntry{uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 3), 0};
    std::vector<TSprite> sprites(6);
    for (TSprite& s : sprites) {
        CreateSprite(s, 1 + int32_t(random.rng() % 50), 1 + int32_t(random.rng() % 60), true);
        random.Noise(s);
    }
    // The same drawing onto either screen, from one seed.
    auto drawSome = [&](const TSprite& target, uint32_t seed, int count) {
        std::mt19937 r(seed);
        for (int i = 0; i < count; ++i) {
            const int32_t x = int32_t(r() % 380) - 30, y = int32_t(r() % 260) - 30;
            switch (r() % 5) {
            case 0: BlendRect(target, x, y, x + int32_t(r() % 40), y + int32_t(r() % 30), 40, 50, 60, table); break;
            case 1: DarkenRect(target, x, y, x + int32_t(r() % 40), y + int32_t(r() % 30), 3); break;
            default: DrawSprite(target, x, y, sprites[r() % sprites.size()], r() % 2, uint8_t(r() % 3)); break;
            }
        }
    };
    TSprite elsewhere;
    CreateSprite(elsewhere, 320, 200, true);
    int cut = 0;
    for (int level = 0; level < 24; ++level) {
        tlevel game = random.Make(level);
        CellByCellLevel plain(game);
        const auto screens = random.Screens();
        const TSprite &a = screens.first, &b = screens.second;  // named, for the lambdas below
        int32_t vx = 0, vy = 0;
        uint16_t emptied[2] = {0, 0};
        for (int frame = 0; frame < 24; ++frame) {
            if (frame == 0 || random.rng() % 4 == 0) random.MoveView(game, vx, vy);
            else if (random.rng() % 2) random.Walk(vx, vy);
            if (random.rng() % 3 == 0) FrameCount += 8;  // the animations step on
            if (random.rng() % 3 == 0) random.Change(game, plain);
            if (random.rng() % 3 == 0) {
                // The cell in the middle of the view draws nothing, or what it drew before.
                const int32_t c = std::clamp((ScrollX + 160) / 32, 0, game.cols - 1);
                const int32_t r = std::clamp((ScrollY + 100) / 32, 0, game.rows - 1);
                const size_t i = size_t(c) + size_t(r) * size_t(game.cols);
                std::swap(game.base[i], emptied[0]);
                std::swap(game.overlay[i], emptied[1]);
                plain.base[i] = game.base[i];
                plain.overlay[i] = game.overlay[i];
            }
            if (random.rng() % 10 == 0) game.drawview(vx, vy, elsewhere, nullptr);
            if (random.rng() % 20 == 0) a.Surface->MarkLost(), b.Surface->MarkLost();
            const uint32_t objects = random.rng(), bar = random.rng();
            const int count = int(random.rng() % 6);
            game.drawview(vx, vy, a, [&] { drawSome(a, objects, count); });
            plain.drawview(vx, vy, b, [&] { drawSome(b, objects, count); });
            cut += game.DrewFromPictures();
            drawSome(a, bar, 2);
            drawSome(b, bar, 2);
            ASSERT_TRUE(SamePixels(a, b)) << "level " << level << ", frame " << frame;
        }
    }
    EXPECT_GT(cut, 150) << "most frames came from the picture";
}
