/*
 * Changes 5-6-5 pixels in place, or fills thin rectangles with one colour. The mask, darken and
 * blend effects first pass through Open, which refuses a missing or lost surface and gives the
 * size to clip to, then walk the visible part row by row through pointers from Area. The line
 * functions clip for themselves and leave the writing to the platform's fill, and FrameRect is
 * built from four of them.
 */
#include "graphics/effects.h"

#include "platform/surface.h"

#include <algorithm>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The target and the size to work within, or false when it has no pixels
// (none, or lost).
struct Drawable {
    // Borrowed from the sprite, so it is good only while the sprite keeps its surface.
    platform::Surface* surface = nullptr;
    int32_t width = 0, height = 0;
};

bool Open(const TSprite& Target, Drawable& out) {
    if (!Target.Surface || Target.Surface->IsLost()) return false;
    out.surface = Target.Surface.get();
    // The smaller of the sprite's and the surface's size, so that rows written directly stay
    // inside both.
    out.width = std::min(Target.Width, out.surface->Width());
    out.height = std::min(Target.Height, out.surface->Height());
    return true;
}

// Takes eight pixels at a time where SSE2 is present and the rest singly; both ways must give the
// same result. With amount 4, 0xFFFF splits into 31, 63, 31, becomes 27, 55, 27 and is packed as
// 0xDEFB.
void DarkenRow(uint16_t* p, int32_t count, int32_t amount) {
    int32_t i = 0;
#if defined(__SSE2__)
    // Limited before the cast, as a larger amount would wrap in 16 bits and darken too little.
    const __m128i a = _mm_set1_epi16(static_cast<int16_t>(std::min(amount, 0x7FFF)));
    const __m128i a2 = _mm_set1_epi16(static_cast<int16_t>(std::min(amount * 2, 0x7FFF)));
    // Red needs no mask: shifting a 16-bit pixel right by 11 leaves just its five bits.
    const __m128i green = _mm_set1_epi16(0x3F), blue = _mm_set1_epi16(0x1F);
    for (; i + 8 <= count; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // The saturating subtraction stops at 0; a plain one would wrap a dark channel round to a
        // bright one.
        const __m128i r = _mm_subs_epu16(_mm_srli_epi16(v, 11), a);
        const __m128i g = _mm_subs_epu16(_mm_and_si128(_mm_srli_epi16(v, 5), green), a2);
        const __m128i b = _mm_subs_epu16(_mm_and_si128(v, blue), a);
        const __m128i out = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 5)), b);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), out);
    }
#endif
    // The last count % 8 pixels, or the whole row without SSE2.
    for (; i < count; ++i) {
        const int32_t r = std::max((p[i] >> 11) - amount, 0);
        const int32_t g = std::max(((p[i] >> 5) & 63) - 2 * amount, 0);
        const int32_t b = std::max((p[i] & 31) - amount, 0);
        p[i] = static_cast<uint16_t>(r << 11 | g << 5 | b);
    }
}

} // namespace

void DrawMask(const TSprite& Target, int32_t X, int32_t Y, const TMask& Mask, bool Centred) {
    if (Mask.Width <= 0 || Mask.Height <= 0 || Mask.Pixels.size() < size_t(Mask.Width) * size_t(Mask.Height))
        return;
    if (Centred) {
        X -= Mask.Width >> 1;
        Y -= Mask.Height >> 1;
    }
    // Past this test X is greater than 4 - Mask.Width, so negating it below cannot overflow.
    if (X >= Target.Width || Y >= Target.Height || int64_t(X) + Mask.Width <= 4 ||
        int64_t(Y) + Mask.Height <= 4)
        return;
    Drawable t;
    if (!Open(Target, t)) return;
    const int32_t skipX = X < 0 ? -X : 0, skipY = Y < 0 ? -Y : 0;
    const int32_t x0 = std::max(X, 0), y0 = std::max(Y, 0);
    // A mask 20 wide at X = -6 has 14 visible columns, which the & ~3 cuts to 12.
    const int32_t cols =
        static_cast<int32_t>(std::min<int64_t>(int64_t(Mask.Width) - skipX, t.width - x0) & ~3);
    const int32_t rows = static_cast<int32_t>(std::min<int64_t>(int64_t(Mask.Height) - skipY, t.height - y0));
    if (cols <= 0) return;
    for (int32_t row = 0; row < rows; ++row) {
        const uint16_t* m = Mask.Pixels.data() + size_t(skipY + row) * size_t(Mask.Width) + skipX;
        uint16_t* d = t.surface->Area({x0, y0 + row, x0 + cols, y0 + row + 1});
        for (int32_t i = 0; i < cols; ++i)
            d[i] &= m[i];
    }
}

void DarkenRect(const TSprite& Target, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint8_t Amount) {
    if (X2 < X1) std::swap(X1, X2);
    if (Y2 < Y1) std::swap(Y1, Y2);
    // Corners are inclusive here: a rectangle whose X2 is 4 is left alone, while 0 to 5 darkens
    // six columns.
    if (!(X1 < Target.Width && Y1 < Target.Height && X2 > 4 && Y2 > 4)) return;
    Drawable t;
    if (!Open(Target, t)) return;
    X1 = std::max(X1, 0);
    Y1 = std::max(Y1, 0);
    X2 = std::min(X2, t.width - 1);
    Y2 = std::min(Y2, t.height - 1);
    if (Amount == 0 || X1 > X2) return;
    // Area takes an exclusive right edge, hence X2 + 1. No test for Y1 > Y2 is needed, since the
    // loop then does not run.
    for (int32_t y = Y1; y <= Y2; ++y)
        DarkenRow(t.surface->Area({X1, y, X2 + 1, y + 1}), X2 - X1 + 1, Amount);
}

void BlendRect(const TSprite& Target, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint8_t R, uint8_t G,
               uint8_t B, const TColorTable& Table) {
    if (X2 < X1 || Y2 < Y1) return;
    Drawable t;
    if (!Open(Target, t)) return;
    // Callers keep the rectangle on the target; the part outside it is skipped
    // rather than written past the surface.
    X1 = std::max(X1, 0);
    Y1 = std::max(Y1, 0);
    X2 = std::min(X2, t.width - 1);
    Y2 = std::min(Y2, t.height - 1);
    if (X1 > X2) return;
    for (int32_t y = Y1; y <= Y2; ++y) {
        // Moved back by X1 so that the row can be indexed by target column.
        uint16_t* row = t.surface->Area({X1, y, X2 + 1, y + 1}) - X1;
        for (int32_t x = X1; x <= X2; ++x) {
            // The shifts halve the sum and reduce it to channel width in one go: a table red of
            // 200 with R = 8 gives 208 >> 4 = 13. Two values of 255 give 31 for red and 63 for
            // green, so no channel spills into the next.
            const TColorEntry& e = Table[row[x]];
            row[x] =
                static_cast<uint16_t>((((e.r + R) >> 4) << 11) + (((e.g + G) >> 3) << 5) + ((e.b + B) >> 4));
        }
    }
}

void HLine(const TSprite& Target, int32_t X1, int32_t X2, int32_t Y, uint16_t Colour) {
    if (X2 < X1) std::swap(X1, X2);
    // A row at or below the bottom is rejected by the fill too; it is caught
    // here so that Y + 1 cannot overflow.
    if (Y <= 0 || Y >= Target.Height || X1 >= Target.Width || X2 < 0 || !Target.Surface) return;
    const platform::Rect r{std::max(X1, 0), Y, std::min(X2, Target.Width), Y + 1};
    platform::ColorFill(*Target.Surface, r, Colour);
}

void VLine(const TSprite& Target, int32_t X, int32_t Y1, int32_t Y2, uint16_t Colour) {
    if (Y2 < Y1) std::swap(Y1, Y2);
    if (X <= 0 || X >= Target.Width || Y1 >= Target.Height || Y2 < 0 || !Target.Surface) return;
    // X is already known to be below the target's width, so X + 1 cannot overflow.
    const platform::Rect r{X, std::max(Y1, 0), X + 1, std::min(Y2, Target.Height)};
    platform::ColorFill(*Target.Surface, r, Colour);
}

// For corners (2, 3) and (6, 8) the top covers columns 2 to 5, the bottom 2 to 6, and the sides
// rows 3 to 7. The extra column at the bottom fills corner (6, 8), which the right side stops
// short of. With Y1 or X1 at 0 the top or left edge is missing, as the line functions skip row and
// column 0.
void FrameRect(const TSprite& Target, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint16_t Colour) {
    HLine(Target, X1, X2, Y1, Colour);
    HLine(Target, X1, X2 + 1, Y2, Colour);
    VLine(Target, X1, Y1, Y2, Colour);
    VLine(Target, X2, Y1, Y2, Colour);
}
