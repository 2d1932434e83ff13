/*
 * Draws masks, darkened and blended rectangles, and lines into small targets, then compares the
 * finished pixels with values worked out by hand. Each case in a table gets a fresh target,
 * because darkening, blending and masking start from the pixels already there and would otherwise
 * add up. Where an effect covers only part of the target, the pixels around it are compared too,
 * so a stray write fails like a missing one. The last test checks that effects do not bring back a
 * lost surface.
 */
#include "graphics/effects.h"
#include "graphics/sprite_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
constexpr uint16_t Bg = 0x1111;

// Packs 5-6-5 channels without masking them: r and b must stay within 0..31 and g within 0..63, or
// bits spill into the next channel. Rgb(15, 31, 15) gives 0x7BEF.
uint16_t Rgb(int r, int g, int b) {
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

// The colour table as it is built: each entry the largest 8-bit values that map to it.
const TColorTable& Table() {
    // Built on the first call and shared by later ones. The table has more than 65536 entries, so
    // it is made on the heap and not as a local object.
    static const std::unique_ptr<TColorTable> table = [] {
        auto t = std::make_unique<TColorTable>();
        // The counter is wider than a pixel because a uint16_t could never reach 65536 and the
        // loop would not end. Pixel 0 gets (7, 3, 7) and 0xFFFF gets (255, 255, 255).
        for (uint32_t p = 0; p < 65536; ++p)
            (*t)[p] = {uint8_t((p >> 11) * 8 + 7), uint8_t(((p >> 5) & 63) * 4 + 3),
                       uint8_t((p & 31) * 8 + 7), 0};
        (*t)[65536] = {0, 0, 0, 0};
        return t;
    }();
    return *table;
}
} // namespace

TEST(DrawMask, AndsWholeGroupsOfFourColumns) {
    // Each mask value is distinct, so a target pixel shows which mask pixel fell on it.
    TMask mask{6, 6, {}};
    // Pixels are pushed row by row, so (x, y) sits at index y * 6 + x. Pixel (3, 2) holds 0xFF23,
    // and no value equals the untouched 0xFFFF.
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 6; ++x)
            mask.Pixels.push_back(uint16_t(0xFF00 | (x + 16 * y)));
    struct Case {
        int32_t x, y;
        bool centred;
        int32_t firstCol, cols, firstRow, rows; // the target pixels changed
    } cases[] = {
        {1, 1, false, 1, 4, 1, 6},  // 6 columns round down to 4
        {-1, 0, false, 0, 4, 0, 6}, // a mask column skipped at the left edge
        {-2, 0, false, 0, 0, 0, 0}, // reaches only 4 columns in: nothing
        {7, 0, false, 7, 4, 0, 6},  // 5 visible columns: 4 of them
        {9, 0, false, 0, 0, 0, 0},  // 3 visible columns: none
        {0, -1, false, 0, 4, 0, 5}, // top row of the mask skipped
        {0, -2, false, 0, 0, 0, 0}, // reaches only 4 rows down: nothing
        {4, 5, true, 1, 4, 2, 6},   // centred: from (1, 2), cut at the bottom
        {0, 12, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TSprite target = Filled(12, 8, 0xFFFF);
        DrawMask(target, c.x, c.y, mask, c.centred);
        // The mask's top left corner on the target; 3 is half of its size of 6. For x = -1, target
        // column 0 therefore shows mask column 1.
        const int32_t mx0 = c.centred ? c.x - 3 : c.x, my0 = c.centred ? c.y - 3 : c.y;
        const Picture p = PixelsOf(target);
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 12; ++x) {
                const bool changed =
                    x >= c.firstCol && x < c.firstCol + c.cols && y >= c.firstRow && y < c.firstRow + c.rows;
                // ANDing with 0xFFFF leaves the mask value itself. The mask is indexed only for
                // changed pixels, since elsewhere the index can fall outside it.
                ASSERT_EQ(p[y][x], changed ? mask.Pixels[(y - my0) * 6 + (x - mx0)] : 0xFFFF)
                    << "mask at " << c.x << "," << c.y << " pixel " << x << "," << y;
            }
    }
    // A mask with fewer pixels than its size says is not drawn.
    const TSprite target = Filled(12, 8, 0xFFFF);
    // Zeros would turn the pixels they reach black, so even a partly drawn mask would show.
    DrawMask(target, 0, 0, TMask{8, 8, std::vector<uint16_t>(10, 0)}, false);
    EXPECT_EQ(PixelsOf(target), PixelsOf(Filled(12, 8, 0xFFFF)));
}

// Green has six bits, so it loses twice the amount: 5 takes (20, 40, 10) to (15, 30, 5). Each
// channel stops at 0 by itself; with amount 4, red 3 becomes 0 and borrows nothing from green or
// blue.
TEST(DarkenRect, SubtractsPerChannelWithGreenTwice) {
    struct Case {
        uint16_t pixel;
        uint8_t amount;
        uint16_t expected;
    } cases[] = {
        {Rgb(20, 40, 10), 5, Rgb(15, 30, 5)},
        {Rgb(31, 63, 31), 31, Rgb(0, 1, 0)},
        {Rgb(31, 63, 31), 32, 0},
        {Rgb(31, 63, 31), 255, 0},
        {Rgb(3, 63, 31), 4, Rgb(0, 55, 27)},
        {Rgb(17, 9, 2), 0, Rgb(17, 9, 2)},
    };
    for (const Case& c : cases) {
        // 19 columns: the wide path and the leftover pixels both see the value.
        const TSprite target = Filled(19, 8, c.pixel);
        // Both corners are included, so 18 and 7 reach the last column and row of the 19 x 8
        // target.
        DarkenRect(target, 0, 0, 18, 7, c.amount);
        for (const auto& row : PixelsOf(target))
            for (uint16_t v : row)
                ASSERT_EQ(v, c.expected) << int(c.amount);
    }
}

TEST(DarkenRect, IncludesBothCornersAndClampsToTheTarget) {
    // An amount of 32 takes 32 from red and blue and 64 from green, more than any channel can
    // hold, so every darkened pixel ends up as 0.
    const uint16_t dark = Rgb(0, 0, 0), full = Rgb(31, 63, 31);
    TSprite target = Filled(12, 10, full);
    DarkenRect(target, 9, 7, 5, 6, 32); // swapped corners: columns 5..9, rows 6..7
    Picture p = PixelsOf(target);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 12; ++x)
            ASSERT_EQ(p[y][x], (x >= 5 && x <= 9 && y >= 6 && y <= 7) ? dark : full) << x << "," << y;

    target = Filled(12, 10, full);
    DarkenRect(target, -5, -5, 100, 100, 32);
    for (const auto& row : PixelsOf(target))
        for (uint16_t v : row)
            ASSERT_EQ(v, dark);

    // Nothing when the far corner is within 4 pixels of the left or top, or
    // the near corner is off the right or bottom.
    for (auto r : {std::array<int32_t, 4>{0, 0, 4, 9}, {0, 0, 9, 4}, {12, 0, 20, 9}, {0, 10, 9, 20}}) {
        target = Filled(12, 10, full);
        DarkenRect(target, r[0], r[1], r[2], r[3], 32);
        EXPECT_EQ(PixelsOf(target), PixelsOf(Filled(12, 10, full)));
    }
}

// The table widens the pixel to 8 bits, the colour is added, and one shift both halves the sum and
// narrows it: 4 for red and blue, 3 for green. For Rgb(10, 20, 30) with 64s that is 151 >> 4 = 9,
// 147 >> 3 = 18 and 311 >> 4 = 19.
TEST(BlendRect, AveragesWithTheColour) {
    struct Case {
        uint16_t pixel;
        uint8_t r, g, b;
        uint16_t expected;
    } cases[] = {
        {0xFFFF, 0, 0, 0, Rgb(15, 31, 15)},
        {0, 255, 255, 255, Rgb(16, 32, 16)}, // (7 + 255) >> 4, (3 + 255) >> 3
        {Rgb(10, 20, 30), 64, 64, 64, Rgb((87 + 64) >> 4, (83 + 64) >> 3, (247 + 64) >> 4)},
    };
    for (const Case& c : cases) {
        const TSprite target = Filled(3, 3, c.pixel);
        BlendRect(target, 0, 0, 2, 2, c.r, c.g, c.b, Table());
        for (const auto& row : PixelsOf(target))
            for (uint16_t v : row)
                ASSERT_EQ(v, c.expected);
    }
}

TEST(BlendRect, ChangesOnlyTheRectangleOnTheTarget) {
    const uint16_t white = 0xFFFF, half = Rgb(15, 31, 15);
    TSprite target = Filled(6, 5, white);
    // Both corners belong to the rectangle: columns 1..3 and rows 2..3 change.
    BlendRect(target, 1, 2, 3, 3, 0, 0, 0, Table());
    Picture p = PixelsOf(target);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 6; ++x)
            ASSERT_EQ(p[y][x], (x >= 1 && x <= 3 && y >= 2 && y <= 3) ? half : white) << x << "," << y;

    target = Filled(6, 5, white);
    BlendRect(target, -3, -3, 50, 50, 0, 0, 0, Table()); // off every edge: only the target changes
    for (const auto& row : PixelsOf(target))
        for (uint16_t v : row)
            ASSERT_EQ(v, half);

    target = Filled(6, 5, white);
    // Reversed corners draw nothing here, first in x and then in y, whereas DarkenRect swaps them.
    BlendRect(target, 3, 0, 2, 4, 0, 0, 0, Table());
    BlendRect(target, 0, 3, 4, 2, 0, 0, 0, Table());
    EXPECT_EQ(PixelsOf(target), PixelsOf(Filled(6, 5, white)));
}

// The end coordinate is left out: HLine from 2 to 5 fills columns 2, 3 and 4. Swapped ends are put
// in order first, so 5 to 2 fills the same columns. HLine draws nothing in row 0, nor VLine in
// column 0, which is why a frame at the origin shows only its bottom and right sides, including
// their ends at (0, 3) and (3, 0).
TEST(Lines, FillHalfOpenRangesAndSkipRowAndColumnZero) {
    struct Case {
        const char* what;
        std::function<void(const TSprite&)> draw;
        std::vector<std::pair<int32_t, int32_t>> pixels; // (x, y) that turn 7
    } cases[] = {
        {"hline", [](const TSprite& t) { HLine(t, 2, 5, 3, 7); }, {{2, 3}, {3, 3}, {4, 3}}},
        {"hline swapped", [](const TSprite& t) { HLine(t, 5, 2, 1, 7); }, {{2, 1}, {3, 1}, {4, 1}}},
        {"hline clipped",
         [](const TSprite& t) { HLine(t, -3, 99, 5, 7); },
         {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        {"hline row 0", [](const TSprite& t) { HLine(t, 0, 6, 0, 7); }, {}},
        {"hline below", [](const TSprite& t) { HLine(t, 0, 6, 6, 7); }, {}},
        {"hline empty", [](const TSprite& t) { HLine(t, 3, 3, 2, 7); }, {}},
        {"vline", [](const TSprite& t) { VLine(t, 4, 1, 3, 7); }, {{4, 1}, {4, 2}}},
        {"vline swapped clipped",
         [](const TSprite& t) { VLine(t, 1, 99, -9, 7); },
         {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}},
        {"vline column 0", [](const TSprite& t) { VLine(t, 0, 0, 6, 7); }, {}},
        {"vline right of target", [](const TSprite& t) { VLine(t, 6, 0, 6, 7); }, {}},
        {"frame",
         [](const TSprite& t) { FrameRect(t, 1, 1, 4, 3, 7); },
         {{1, 1}, {2, 1}, {3, 1}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {1, 2}, {4, 1}, {4, 2}}},
        {"frame at the origin",
         [](const TSprite& t) { FrameRect(t, 0, 0, 3, 3, 7); },
         {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {3, 0}, {3, 1}, {3, 2}}},
    };
    for (const Case& c : cases) {
        const TSprite target = Filled(6, 6, Bg);
        c.draw(target);
        Picture expected(6, std::vector<uint16_t>(6, Bg));
        // Pairs are (x, y) but a Picture is indexed by row first. Their order in the list does not
        // matter.
        for (auto [x, y] : c.pixels)
            expected[y][x] = 7;
        EXPECT_EQ(PixelsOf(target), expected) << c.what;
    }
}

TEST(Effects, LeaveALostTargetAlone) {
    const TSprite target = Filled(8, 8, 0xFFFF);
    target.Surface->MarkLost();
    DarkenRect(target, 0, 0, 7, 7, 32);
    BlendRect(target, 0, 0, 7, 7, 0, 0, 0, Table());
    DrawMask(target, 0, 0, TMask{8, 8, std::vector<uint16_t>(64, 0)}, false);
    HLine(target, 0, 8, 1, 0);
    // Still lost after all four calls, so none of them restored the surface, as DrawSprite would
    // have done.
    EXPECT_TRUE(target.Surface->IsLost());
    // Restoring gives zeroed pixels and not the earlier white, hence the expected picture of 0.
    target.Surface->Restore();
    EXPECT_EQ(PixelsOf(target), PixelsOf(Filled(8, 8, 0))); // fresh memory, nothing drawn into it
}
