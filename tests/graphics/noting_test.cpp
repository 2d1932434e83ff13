// A surface that notes its changes: every way of drawing into it notes at
// least the pixels it changed (a frame that copies only the noted pixels out
// again must not leave a changed one behind), and the plain copies note no
// more than their rectangle.
#include "graphics/draw.h"
#include "graphics/effects.h"
#include "graphics/sprite_fixture.h"
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace {

using platform::DamageRecord;
using platform::Rect;

// Spans are half open: with left 10 and right 30, columns 10 to 29 count as noted. A row whose
// left is not below its right holds nothing, so every x answers false there.
bool Noted(const DamageRecord& d, int32_t x, int32_t y) {
    const DamageRecord::Span s = d.Rows()[size_t(y)];
    return x >= s.left && x < s.right;
}

// The noted spans, row by row, as the rectangle r (empty: no row noted).
void ExpectNotedRect(const DamageRecord& d, const Rect& r, const std::string& what) {
    // Rows outside r must hold an empty span, left not below right, whatever its exact numbers.
    // That is why {0, 0, 0, 0} demands that no row at all is noted.
    for (int32_t y = 0; y < int32_t(d.Rows().size()); ++y) {
        const DamageRecord::Span s = d.Rows()[size_t(y)];
        const bool inside = y >= r.top && y < r.bottom;
        if (inside) {
            EXPECT_EQ(s.left, r.left) << what << ", row " << y;
            EXPECT_EQ(s.right, r.right) << what << ", row " << y;
        } else {
            EXPECT_GE(s.left, s.right) << what << ": row " << y << " is noted";
        }
    }
}

} // namespace

TEST(Noting, PlainDrawingNotesItsRectangleAndWholeMemoryNotesEverything) {
    const TSprite src = MakeSprite(40, 30, [](int32_t x, int32_t y) { return uint16_t((x * 7 + y) % 5 ? x + y : 0); });
    struct Case {
        const char* what;
        std::function<void(platform::Surface&)> draw;
        Rect noted;
    };
    // The keyed copy takes 40 - 3 = 37 columns and 30 - 4 = 26 rows, so {0, 50, 37, 76} is noted
    // whole, skipped pixels included. The copy at x 90 would end at 110 on a surface 100 wide; it
    // is expected to note nothing, not a clipped part. Where writable memory is handed out,
    // everything reachable through it counts, even if one pixel is written: Row(7) notes the full
    // row.
    const Case cases[] = {
        {"a plain copy", [&](platform::Surface& s) { platform::BltFast(s, 10, 5, *src.Surface, {0, 0, 20, 8}, platform::ColorKey::None); }, {10, 5, 30, 13}},
        {"a keyed copy", [&](platform::Surface& s) { platform::BltFast(s, 0, 50, *src.Surface, {3, 4, 40, 30}, platform::ColorKey::Source); }, {0, 50, 37, 76}},
        {"a stretched copy", [&](platform::Surface& s) { platform::BltStretch(s, {5, 6, 75, 9}, *src.Surface, {0, 0, 40, 30}, platform::ColorKey::Dest); }, {5, 6, 75, 9}},
        {"a fill", [](platform::Surface& s) { platform::ColorFill(s, {1, 2, 3, 90}, 0x1234); }, {1, 2, 3, 90}},
        {"a copy that does not fit", [&](platform::Surface& s) { platform::BltFast(s, 90, 5, *src.Surface, {0, 0, 20, 8}, platform::ColorKey::None); }, {0, 0, 0, 0}},
        {"a row handed out", [](platform::Surface& s) { s.Row(7)[3] = 9; }, {0, 7, 100, 8}},
        {"an area handed out", [](platform::Surface& s) { s.Area({4, 5, 9, 11})[0] = 9; }, {4, 5, 9, 11}},
        {"the whole memory handed out", [](platform::Surface& s) { s.Lock()[0] = 9; }, {0, 0, 100, 100}},
        {"restored", [](platform::Surface& s) { s.Restore(); }, {0, 0, 100, 100}},
        {"lost", [](platform::Surface& s) { s.MarkLost(); }, {0, 0, 100, 100}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh surface, and noting starts before the drawing, so the spans
        // checked come from that one call.
        platform::Surface target(100, 100);
        target.StartNoting();
        c.draw(target);
        ExpectNotedRect(target.Noted(), c.noted, c.what);
    }

    // A copy into a surface that keeps the last picture notes the keeper whole.
    platform::Surface shown(100, 100), kept(100, 100);
    // The fill changes one pixel of shown, but it first triggers the copy of the old picture,
    // which writes all of kept. Noting on kept must therefore start before the fill, or that copy
    // would go unnoted.
    shown.CopyBeforeChange(&kept);
    kept.StartNoting();
    platform::ColorFill(shown, {0, 0, 1, 1}, 5);
    ExpectNotedRect(kept.Noted(), {0, 0, 100, 100}, "the keeper");
}

TEST(Noting, EveryPixelAnyDrawingChangesIsNoted) {
    // With a fixed seed the engine gives the same sequence in each run, so a round named in a
    // failure can be looked at again.
    std::mt19937 rng(7);
    auto noise = [&](int32_t w, int32_t h) {
        // About one pixel in three is 0, so the noise mixes zero pixels with random colours.
        return MakeSprite(w, h, [&](int32_t, int32_t) { return uint16_t(rng() % 3 ? rng() : 0); });
    };
    TMask mask;
    mask.Width = 13;
    mask.Height = 9;
    for (int i = 0; i < 13 * 9; ++i) mask.Pixels.push_back(uint16_t(rng()));
    TColorTable table{};
    // All 65536 colours get an entry, with the shifts cut to a byte: 0x1234 gives 0x12, 0x34 and
    // 0x46.
    for (uint32_t p = 0; p < 65536; ++p) table[p] = TColorEntry{uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 3), 0};

    const TSprite target = noise(160, 120);
    for (int round = 0; round < 400; ++round) {
        const TSprite sprite = noise(1 + int32_t(rng() % 60), 1 + int32_t(rng() % 50));
        // x runs from -50 to 169 and y from -50 to 129, so drawings cross the edges of the 160 x
        // 120 target or miss it altogether.
        const int32_t x = int32_t(rng() % 220) - 50, y = int32_t(rng() % 180) - 50;
        // x2 lies between x - 10 and x + 69, y2 between y - 10 and y + 49: rectangles and lines
        // may be empty or reversed as well.
        const int32_t x2 = x + int32_t(rng() % 80) - 10, y2 = y + int32_t(rng() % 60) - 10;
        const Picture before = PixelsOf(target);
        // The target keeps its pixels from round to round, but the notes must start again here.
        // Spans left from an earlier round could cover a pixel this drawing failed to note.
        target.Surface->StartNoting();
        switch (round % 9) {
        case 0: DrawSprite(target, x, y, sprite, rng() % 2, uint8_t(rng() % 3)); break;
        case 1: DrawSpriteClipped(target, x, y, sprite, false, {x2 - 40, y2 - 40, x2, y2}, uint8_t(rng() % 3)); break;
        case 2: DrawSpriteScaled(target, x, y, 1 + int32_t(rng() % 90), 1 + int32_t(rng() % 90), sprite, false, uint8_t(rng() % 3)); break;
        case 3: BlendRect(target, x, y, x2, y2, 10, 20, 30, table); break;
        case 4: DarkenRect(target, x, y, x2, y2, uint8_t(1 + rng() % 8)); break;
        case 5: DrawMask(target, x, y, mask, rng() % 2); break;
        case 6: FrameRect(target, x, y, x2, y2, uint16_t(rng())); break;
        case 7: HLine(target, x, x2, y, uint16_t(rng())); break;
        default: {  // a copy within the target itself
            const int32_t w = 1 + int32_t(rng() % 60), h = 1 + int32_t(rng() % 50);
            // Both positions are limited so that the w x h area fits the target, since a copy that
            // does not fit draws nothing. Source and destination may overlap.
            const int32_t sx = int32_t(rng() % (160 - w + 1)), sy = int32_t(rng() % (120 - h + 1));
            platform::BltFast(*target.Surface, int32_t(rng() % (160 - w + 1)), int32_t(rng() % (120 - h + 1)),
                              *target.Surface, {sx, sy, sx + w, sy + h}, platform::ColorKey::None);
        }
        }
        const Picture after = PixelsOf(target);
        int missed = 0;
        // A pixel drawn over with its own colour is no change and need not be noted; noting too
        // much passes too. At most three missed pixels are reported per round.
        for (int32_t py = 0; py < 120; ++py)
            for (int32_t px = 0; px < 160; ++px)
                if (after[py][px] != before[py][px] && !Noted(target.Surface->Noted(), px, py) && ++missed <= 3)
                    ADD_FAILURE() << "drawing " << round % 9 << " of round " << round << " changed (" << px << ", "
                                  << py << ") unnoted";
    }
}

TEST(Noting, StartsAfreshAndTellsWhetherItWentOnSince) {
    platform::Surface s(10, 10);
    // StartNoting returns a number for this stretch of noting. NotingSince accepts it until noting
    // is started again or stopped, which tells a holder whether the spans still cover everything
    // since its own start.
    const uint64_t first = s.StartNoting();
    platform::ColorFill(s, {0, 0, 10, 10}, 1);
    EXPECT_TRUE(s.NotingSince(first));
    const uint64_t second = s.StartNoting();
    EXPECT_NE(first, second);
    EXPECT_FALSE(s.NotingSince(first));
    EXPECT_TRUE(s.NotingSince(second));
    ExpectNotedRect(s.Noted(), {0, 0, 0, 0}, "started afresh");
    platform::ColorFill(s, {2, 3, 4, 5}, 1);
    // Stopping keeps the spans already noted, so the full fill that follows must not widen them.
    s.StopNoting();
    EXPECT_FALSE(s.NotingSince(second));
    platform::ColorFill(s, {0, 0, 10, 10}, 2);
    ExpectNotedRect(s.Noted(), {2, 3, 4, 5}, "what was noted before it stopped");
}
