#include "graphics/draw.h"
#include "graphics/sprite_fixture.h"

#include <gtest/gtest.h>

namespace {
constexpr uint16_t Bg = 0x1111;
uint16_t Numbered(int32_t x, int32_t y) {
    return static_cast<uint16_t>(100 + 10 * y + x);
}
} // namespace

TEST(DrawSprite, ClipsAtEveryEdge) {
    // A 4 x 3 sprite at many places on an 8 x 6 target, compared with the
    // picture it must leave: sprite pixels where it overlaps, background elsewhere.
    const TSprite sprite = MakeSprite(4, 3, Numbered);
    const int32_t places[][2] = {{2, 1},  {-1, 0}, {0, -2}, {5, 2}, {3, 4},  {-3, -2},     {6, 5},
                                 {7, -1}, {-4, 0}, {8, 0},  {0, 6}, {0, -3}, {-100000, 5}, {2147483600, 1}};
    for (const auto& p : places) {
        const TSprite target = Filled(8, 6, Bg);
        DrawSprite(target, p[0], p[1], sprite, false, KeyNone);
        for (int32_t y = 0; y < 6; ++y)
            for (int32_t x = 0; x < 8; ++x) {
                const int64_t sx = int64_t(x) - p[0], sy = int64_t(y) - p[1];
                const bool on = sx >= 0 && sx < 4 && sy >= 0 && sy < 3;
                ASSERT_EQ(PixelsOf(target)[y][x], on ? Numbered(int32_t(sx), int32_t(sy)) : Bg)
                    << "sprite at " << p[0] << "," << p[1] << " pixel " << x << "," << y;
            }
    }
}

TEST(DrawSprite, CornerAndOversizeCases) {
    const TSprite big = MakeSprite(32, 32, Numbered);
    TSprite target = Filled(40, 40, Bg);
    DrawSprite(target, -10, -10, big, false, KeyNone);
    Picture p = PixelsOf(target);
    EXPECT_EQ(p[0][0], Numbered(10, 10));
    EXPECT_EQ(p[21][21], Numbered(31, 31));
    EXPECT_EQ(p[22][0], Bg);
    EXPECT_EQ(p[0][22], Bg);

    target = Filled(40, 40, Bg);
    DrawSprite(target, 30, 0, big, false, KeyNone); // only the left 10 columns fit
    p = PixelsOf(target);
    EXPECT_EQ(p[0][29], Bg);
    EXPECT_EQ(p[0][30], Numbered(0, 0));
    EXPECT_EQ(p[31][39], Numbered(9, 31));
    EXPECT_EQ(p[32][39], Bg);

    // Larger than the target and overhanging on both sides.
    const TSprite small = Filled(20, 10, Bg);
    DrawSprite(small, -5, -3, big, false, KeyNone);
    p = PixelsOf(small);
    EXPECT_EQ(p[0][0], Numbered(5, 3));
    EXPECT_EQ(p[9][19], Numbered(24, 12));
}

TEST(DrawSprite, KeyModes) {
    const TSprite sprite = MakeSprite(2, 2, [](int32_t x, int32_t y) { return uint16_t(x == y ? 0 : 7); });
    auto target = [] {
        return MakeSprite(2, 2, [](int32_t x, int32_t) { return uint16_t(x == 0 ? 0 : 5); });
    };
    struct Case {
        uint8_t key;
        Picture expected;
    } cases[] = {
        {KeyNone, {{0, 7}, {7, 0}}},
        {KeySource, {{0, 7}, {7, 5}}}, // the sprite's zeros leave the target alone
        {KeyDest, {{0, 5}, {7, 5}}},   // only the target's zeros are written
    };
    for (const Case& c : cases) {
        const TSprite t = target();
        DrawSprite(t, 0, 0, sprite, false, c.key);
        EXPECT_EQ(PixelsOf(t), c.expected) << int(c.key);
    }
}

TEST(DrawSprite, CentredUsesHalfTheSizeRoundedDown) {
    const TSprite target = Filled(50, 5, Bg);
    DrawSprite(target, 20, 2, Filled(33, 3, 9), true, KeyNone); // starts 16 left, 1 up
    const Picture p = PixelsOf(target);
    EXPECT_EQ(p[1][3], Bg);
    EXPECT_EQ(p[1][4], 9);
    EXPECT_EQ(p[1][36], 9);
    EXPECT_EQ(p[1][37], Bg);
    EXPECT_EQ(p[0][10], Bg);
    EXPECT_EQ(p[3][10], 9);
    EXPECT_EQ(p[4][10], Bg);
}

TEST(DrawSprite, EmptyRecordsDrawNothing) {
    const TSprite target = Filled(4, 4, Bg);
    const Picture before = PixelsOf(target);
    DrawSprite(target, 0, 0, TSprite{}, false, KeyNone);
    DrawSpriteClipped(target, 0, 0, TSprite{}, true, {0, 0, 4, 4}, KeySource);
    DrawSpriteScaled(target, 0, 0, 4, 4, TSprite{}, false, KeyNone);
    DrawSprite(TSprite{}, 0, 0, target, false, KeyNone);
    EXPECT_EQ(PixelsOf(target), before);
}

TEST(DrawSprite, RestoresLostSurfacesAndRetriesOnce) {
    const TSprite target = Filled(4, 4, Bg);
    const TSprite sprite = Filled(2, 2, 9);
    target.Surface->MarkLost();
    DrawSprite(target, 1, 1, sprite, false, KeyNone);
    // The target came back cleared (a plain sprite) and then took the copy.
    EXPECT_EQ(PixelsOf(target), (Picture{{0, 0, 0, 0}, {0, 9, 9, 0}, {0, 9, 9, 0}, {0, 0, 0, 0}}));

    // A lost sprite of kind 0 comes back black and is drawn as such.
    sprite.Surface->MarkLost();
    DrawSprite(target, 0, 0, sprite, false, KeyNone);
    EXPECT_FALSE(sprite.Surface->IsLost());
    EXPECT_EQ(PixelsOf(target)[0][0], 0);

    // The clipped copy does not restore anything.
    target.Surface->MarkLost();
    DrawSpriteClipped(target, 0, 0, sprite, false, {0, 0, 4, 4}, KeyNone);
    EXPECT_TRUE(target.Surface->IsLost());
}

TEST(DrawSpriteClipped, DrawsOnlyInsideTheRectangle) {
    const TSprite sprite = MakeSprite(6, 6, Numbered);
    const TSprite target = Filled(10, 10, Bg);
    DrawSpriteClipped(target, 1, 1, sprite, false, {3, 2, 5, 6}, KeyNone);
    const Picture p = PixelsOf(target);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            const bool in = x >= 3 && x < 5 && y >= 2 && y < 6;
            EXPECT_EQ(p[y][x], in ? Numbered(x - 1, y - 1) : Bg) << x << "," << y;
        }
    // Centred, with the sprite overhanging the rectangle's left and top.
    const TSprite t2 = Filled(10, 10, Bg);
    DrawSpriteClipped(t2, 4, 4, sprite, true, {2, 3, 10, 10}, KeyNone); // sprite from (1, 1)
    EXPECT_EQ(PixelsOf(t2)[3][2], Numbered(1, 2));
    EXPECT_EQ(PixelsOf(t2)[2][2], Bg);
    EXPECT_EQ(PixelsOf(t2)[3][1], Bg);
    EXPECT_EQ(PixelsOf(t2)[6][6], Numbered(5, 5));
}

TEST(DrawSpriteScaled, LeavesOutTheLastColumnAndRow) {
    // 4 x 4 onto 8 x 8 at (1, 1): 7 x 7 pixels from the source's 3 x 3, pixel
    // i taking source i * 3 / 7.
    const TSprite sprite = MakeSprite(4, 4, Numbered);
    const TSprite target = Filled(20, 20, Bg);
    DrawSpriteScaled(target, 1, 1, 8, 8, sprite, false, KeyNone);
    const Picture p = PixelsOf(target);
    const int32_t src[7] = {0, 0, 0, 1, 1, 2, 2};
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x) {
            const bool in = x >= 1 && x < 8 && y >= 1 && y < 8;
            ASSERT_EQ(p[y][x], in ? Numbered(src[x - 1], src[y - 1]) : Bg) << x << "," << y;
        }
}

TEST(DrawSpriteScaled, ClipsTheSourceInProportion) {
    const TSprite sprite = MakeSprite(4, 4, Numbered);
    // Left: source left edge 4 * 4 / 8 = 2; destination columns 0..2 from source column 2.
    TSprite target = Filled(20, 20, Bg);
    DrawSpriteScaled(target, -4, 0, 8, 8, sprite, false, KeyNone);
    Picture p = PixelsOf(target);
    EXPECT_EQ(p[0][0], Numbered(2, 0));
    EXPECT_EQ(p[0][2], Numbered(2, 0));
    EXPECT_EQ(p[0][3], Bg);

    // Right and bottom reaching the target's edge: the source edges move to
    // 4 * (10 - 6) / 8 = 2, onto columns and rows 6..8; column and row 9 stay.
    target = Filled(10, 10, Bg);
    DrawSpriteScaled(target, 6, 6, 8, 8, sprite, false, KeyNone);
    p = PixelsOf(target);
    EXPECT_EQ(p[6][6], Numbered(0, 0));
    EXPECT_EQ(p[8][8], Numbered(1, 1)); // 2 * 2 / 3 = 1
    EXPECT_EQ(p[9][9], Bg);
    EXPECT_EQ(p[6][9], Bg);
    EXPECT_EQ(p[5][6], Bg);

    // The whole-screen stretch: 320 x 200 onto 640 x 480 covers 639 x 479.
    const TSprite title =
        MakeSprite(320, 200, [](int32_t x, int32_t y) { return uint16_t(1 + x + 320 * y); });
    const TSprite screen = Filled(640, 480, Bg);
    DrawSpriteScaled(screen, 0, 0, 640, 480, title, false, KeyNone);
    p = PixelsOf(screen);
    EXPECT_EQ(p[0][0], 1);
    EXPECT_EQ(p[478][638], 1 + 319 + 320 * 199);
    for (int32_t y = 0; y < 480; ++y)
        ASSERT_EQ(p[y][639], Bg) << y;
    for (int32_t x = 0; x < 640; ++x)
        ASSERT_EQ(p[479][x], Bg) << x;

    // Nothing for a size of 0 or one that clipping empties.
    target = Filled(10, 10, Bg);
    DrawSpriteScaled(target, 2, 2, 0, 5, sprite, false, KeyNone);
    DrawSpriteScaled(target, 9, 2, 5, 5, sprite, false, KeyNone); // one column wide, less its last
    DrawSpriteScaled(target, -20, 2, 8, 8, sprite, false, KeyNone);
    EXPECT_EQ(PixelsOf(target), PixelsOf(Filled(10, 10, Bg)));
}

TEST(DrawSpriteScaled, KeyModesCentringAndLoss) {
    const TSprite sprite = MakeSprite(3, 3, [](int32_t x, int32_t) { return uint16_t(x == 0 ? 0 : 7); });
    TSprite target = Filled(10, 10, Bg);
    DrawSpriteScaled(target, 5, 5, 3, 3, sprite, true, KeySource); // from (4, 4), 2 x 2
    Picture p = PixelsOf(target);
    EXPECT_EQ(p[4][4], Bg);
    EXPECT_EQ(p[4][5], 7);
    EXPECT_EQ(p[5][5], 7);
    EXPECT_EQ(p[6][6], Bg);

    target = MakeSprite(4, 4, [](int32_t x, int32_t) { return uint16_t(x < 2 ? 0 : 5); });
    DrawSpriteScaled(target, 0, 0, 4, 4, Filled(4, 4, 9), false, KeyDest);
    EXPECT_EQ(PixelsOf(target)[0], (std::vector<uint16_t>{9, 9, 5, 5}));
    EXPECT_EQ(PixelsOf(target)[3], (std::vector<uint16_t>{0, 0, 5, 5}));

    target.Surface->MarkLost();
    DrawSpriteScaled(target, 0, 0, 3, 3, Filled(2, 2, 9), false, KeyNone);
    EXPECT_EQ(PixelsOf(target)[0], (std::vector<uint16_t>{9, 9, 0, 0}));
}

TEST(DrawText, GlyphsGoThroughTheStretchingCopy) {
    TSpriteFont font;
    font['A'] = MakeSprite(2, 2, [](int32_t x, int32_t y) { return uint16_t(1 + x + 2 * y); });
    font['B'] = MakeSprite(3, 2, [](int32_t x, int32_t y) { return uint16_t(11 + x + 3 * y); });
    // ' ' stays an empty record: it draws nothing and takes no room.
    TSprite target = Filled(12, 6, Bg);
    DrawText(target, font, 1, 1, 0, 0, 0, "A B", KeySource);
    Picture p = PixelsOf(target);
    EXPECT_EQ(p[1], (std::vector<uint16_t>{Bg, 1, Bg, 11, 12, Bg, Bg, Bg, Bg, Bg, Bg, Bg}));
    EXPECT_EQ(p[2], std::vector<uint16_t>(12, Bg));

    target = Filled(12, 6, Bg);
    DrawText(target, font, 0, 0, 0, 0, 2, "AA", KeyNone); // 4 x 4 each, showing 3 x 3 of pixel 1
    p = PixelsOf(target);
    EXPECT_EQ(p[0], (std::vector<uint16_t>{1, 1, 1, Bg, 1, 1, 1, Bg, Bg, Bg, Bg, Bg}));
    EXPECT_EQ(p[2][6], 1);
    EXPECT_EQ(p[3][0], Bg);

    target = Filled(12, 6, Bg);
    DrawText(target, font, 0, 0, 5, 3, 0, "BA", KeyNone); // fixed 5 x 3, advancing by glyph width
    p = PixelsOf(target);
    EXPECT_EQ(p[0], (std::vector<uint16_t>{11, 11, 12, 1, 1, 1, 1, Bg, Bg, Bg, Bg, Bg}));

    const Picture before = PixelsOf(target);
    DrawText(target, font, 0, 0, 0, 0, 0, "", KeyNone);
    EXPECT_EQ(PixelsOf(target), before);
}
