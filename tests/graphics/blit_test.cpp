// The surface copies against a pixel-by-pixel model of their rules, on sizes
// that exercise both the wide paths and the leftover pixels.
#include "graphics/sprite_fixture.h"
#include "platform/keyed_rows.h"
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <vector>

using platform::ColorKey;

namespace {

// Pixels with plenty of zeros in both pictures, in no regular pattern.
uint16_t Noise(int32_t x, int32_t y, uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so the products may overflow freely. The result
    // depends only on x, y and the seed, which lets a test recompute any source pixel later
    // instead of keeping a copy of the picture.
    uint32_t v = (uint32_t(x) * 2654435761u) ^ (uint32_t(y) * 40503u) ^ seed;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    // About one value in three is forced to 0, the value both keys test for, so keyed and plain
    // pixels mix within one wide step.
    return (v % 3 == 0) ? 0 : static_cast<uint16_t>(v);
}

// The model the real copies are held against. With the source key, a 0 in the source leaves the
// target alone; with the target key, only a target pixel of 0 is overwritten, even by a source 0.
// With no key the source is taken as it is.
uint16_t Keyed(ColorKey key, uint16_t target, uint16_t source) {
    if (key == ColorKey::Source && source == 0) return target;
    if (key == ColorKey::Dest && target != 0) return target;
    return source;
}

const ColorKey Keys[] = {ColorKey::None, ColorKey::Source, ColorKey::Dest};

} // namespace

TEST(Blit, FastCopyFollowsTheKeyRules) {
    const TSprite src = MakeSprite(91, 7, [](int32_t x, int32_t y) { return Noise(x, y, 1); });
    for (ColorKey key : Keys) {
        // The widest copy still fits both pictures: 3 + 81 = 84 of 91 source columns, and 5 + 81 =
        // 86 of 90 target columns.
        for (int32_t width : {1, 7, 8, 9, 16, 23, 37, 81}) {
            // Made afresh for each width, since the copy changes it and the target key depends on
            // what was there before.
            const TSprite dst = MakeSprite(90, 9, [](int32_t x, int32_t y) { return Noise(x, y, 2); });
            const Picture before = PixelsOf(dst);
            const platform::Rect r{3, 1, 3 + width, 6};
            ASSERT_EQ(platform::BltFast(*dst.Surface, 5, 2, *src.Surface, r, key), platform::BlitResult::Ok);
            const Picture after = PixelsOf(dst);
            // The whole target is compared, not just the copied part, so a write past any side of
            // the rectangle fails too.
            for (int32_t y = 0; y < 9; ++y)
                for (int32_t x = 0; x < 90; ++x) {
                    const bool in = x >= 5 && x < 5 + width && y >= 2 && y < 7;
                    // Target (5, 2) takes source (3, 1), so the target's corner is subtracted and
                    // the source's added: target (10, 4) reads source (8, 3).
                    const uint16_t want =
                        in ? Keyed(key, before[y][x], Noise(x - 5 + 3, y - 2 + 1, 1)) : before[y][x];
                    ASSERT_EQ(after[y][x], want) << int(key) << " width " << width << " at " << x << "," << y;
                }
        }
    }
}

TEST(Blit, FastCopyRejectsRectanglesOutsideAndCopiesWithinOneSurface) {
    // Every pixel gets its own nonzero value, 1 to 80, so a misplaced pixel shows.
    const TSprite s = MakeSprite(20, 4, [](int32_t x, int32_t y) { return uint16_t(1 + x + 20 * y); });
    // The source rectangle fits, but 15 + 10 = 25 runs past the 20 columns of the target.
    EXPECT_EQ(platform::BltFast(*s.Surface, 15, 0, *s.Surface, {0, 0, 10, 1}, ColorKey::None),
              platform::BlitResult::Invalid);
    // An empty rectangle, zero pixels wide, is refused as well.
    EXPECT_EQ(platform::BltFast(*s.Surface, 0, 0, *s.Surface, {0, 0, 0, 1}, ColorKey::None),
              platform::BlitResult::Invalid);
    // Overlapping source and target within one surface: the copy reads the old pixels.
    ASSERT_EQ(platform::BltFast(*s.Surface, 2, 0, *s.Surface, {0, 0, 18, 1}, ColorKey::None),
              platform::BlitResult::Ok);
    // Copying pixel by pixel from the left would reread pixels already overwritten: column 4 would
    // get 1 instead of 3.
    for (int32_t x = 2; x < 20; ++x)
        ASSERT_EQ(PixelsOf(s)[0][x], 1 + x - 2) << x;
}

TEST(Blit, StretchTakesSourcePixelByProportion) {
    const TSprite src = MakeSprite(13, 6, [](int32_t x, int32_t y) { return Noise(x, y, 3); });
    struct Case {
        platform::Rect from, to;
    } cases[] = {
        {{0, 0, 13, 6}, {1, 1, 40, 19}}, // enlarged: rows repeat
        {{2, 1, 12, 5}, {0, 0, 5, 2}},   // shrunk
        {{0, 0, 13, 6}, {4, 3, 17, 9}},  // same size
        {{5, 2, 6, 3}, {0, 0, 30, 20}},  // one pixel over a large area
    };
    for (ColorKey key : Keys) {
        for (const Case& c : cases) {
            const TSprite dst = MakeSprite(45, 22, [](int32_t x, int32_t y) { return Noise(x, y, 4); });
            const Picture before = PixelsOf(dst);
            ASSERT_EQ(platform::BltStretch(*dst.Surface, c.to, *src.Surface, c.from, key),
                      platform::BlitResult::Ok);
            const Picture after = PixelsOf(dst);
            const int64_t sw = c.from.Width(), sh = c.from.Height(), dw = c.to.Width(), dh = c.to.Height();
            for (int32_t y = 0; y < 22; ++y)
                for (int32_t x = 0; x < 45; ++x) {
                    const bool in = x >= c.to.left && x < c.to.right && y >= c.to.top && y < c.to.bottom;
                    uint16_t want = before[y][x];
                    if (in) {
                        // The division rounds down. In the first case 13 columns become 39, so
                        // offsets 0 to 2 read column 0 and offset 38 reads 38 * 13 / 39 = 12, the
                        // last one. In the shrunk case offset 1 reads column 2 + 1 * 10 / 5 = 4.
                        const int32_t sx = int32_t(c.from.left + (x - c.to.left) * sw / dw);
                        const int32_t sy = int32_t(c.from.top + (y - c.to.top) * sh / dh);
                        want = Keyed(key, before[y][x], Noise(sx, sy, 3));
                    }
                    ASSERT_EQ(after[y][x], want) << int(key) << " at " << x << "," << y;
                }
        }
    }
}

// The source-keyed rows sixteen pixels a step (AVX2) give the same pixels as
// eight a step and as the rule, on every width around the steps, from
// starting points off any alignment: the same game shows the same pictures on
// every processor.
TEST(Blit, WideAndNarrowSourceKeyedRowsGiveTheSamePixels) {
    if (!platform::HasWideKeyRows()) GTEST_SKIP() << "this processor has no wide keyed rows";
    // Counted in pixels, not bytes. It leaves room for the largest case, where the source starts
    // at 18 and ends at 18 + 650 = 668.
    constexpr ptrdiff_t Pitch = 700;
    constexpr int32_t Rows = 5;
    std::vector<uint16_t> source(size_t(Pitch) * Rows);
    for (int32_t y = 0; y < Rows; ++y)
        for (int32_t x = 0; x < Pitch; ++x) source[size_t(y * Pitch + x)] = Noise(x, y, 3);
    for (int32_t width : {1, 8, 15, 16, 17, 31, 32, 33, 47, 48, 63, 640, 650}) {
        for (int32_t offset : {0, 1, 5, 9}) {
            std::vector<uint16_t> wide(size_t(Pitch) * Rows), narrow;
            for (int32_t y = 0; y < Rows; ++y)
                for (int32_t x = 0; x < Pitch; ++x) wide[size_t(y * Pitch + x)] = Noise(x, y, 4);
            narrow = wide;
            const std::vector<uint16_t> before = wide;
            // The source starts twice as far in as the target, so for nonzero offsets the two are
            // aligned differently from each other.
            const uint16_t* s = source.data() + 2 * offset;
            platform::SourceKeyRowsWide(wide.data() + offset, Pitch, s, Pitch, width, Rows);
            platform::SourceKeyRowsNarrow(narrow.data() + offset, Pitch, s, Pitch, width, Rows);
            // Whole buffers are compared, so pixels outside the copied width count too. Once they
            // match, checking the wide result against the rule below covers both.
            ASSERT_EQ(wide, narrow) << "width " << width << ", offset " << offset;
            for (int32_t y = 0; y < Rows; ++y)
                for (int32_t x = 0; x < Pitch; ++x) {
                    const size_t i = size_t(y * Pitch + x);
                    const bool in = x >= offset && x < offset + width;
                    // Both buffers share one pitch, so taking the target's offset from the index
                    // lands on the same row of the source, at column x - offset counted from s.
                    const uint16_t want = in ? Keyed(ColorKey::Source, before[i], s[i - size_t(offset)]) : before[i];
                    ASSERT_EQ(wide[i], want) << "width " << width << ", offset " << offset << " at " << x << "," << y;
                }
        }
    }
}
