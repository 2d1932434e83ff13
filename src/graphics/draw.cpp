/*
 * Cuts each copy to the visible part of the target and hands matching source and destination
 * rectangles to the platform blits. The plain and clipped draws share ClippedCopy, which copies
 * pixel for pixel; the scaled draw, and text through it, uses ScaledCopy, which stretches. Both
 * helpers return the blit's result, or Invalid when nothing shows, and the plain and scaled draws
 * go by it to decide on a restore and a second try.
 */
#include "graphics/draw.h"

#include "graphics/display.h"
#include "platform/int32_range.h"

#include <algorithm>

namespace {

// A value other than the two keyed modes copies unkeyed instead of failing.
platform::ColorKey KeyOf(uint8_t KeyMode) {
    switch (KeyMode) {
    case KeySource:
        return platform::ColorKey::Source;
    case KeyDest:
        return platform::ColorKey::Dest;
    default:
        return platform::ColorKey::None;
    }
}

// The copy of the sprite's part that falls inside clip, with its top-left at (X, Y).
platform::BlitResult ClippedCopy(const TSprite& Target, int32_t X, int32_t Y, const TSprite& Sprite,
                                 const platform::Rect& clip, uint8_t KeyMode) {
    // 64-bit sums: positions far off the target must not wrap around onto it.
    const int64_t x = X, y = Y;
    const int64_t left = std::max<int64_t>(x, clip.left), top = std::max<int64_t>(y, clip.top);
    const int64_t right = std::min<int64_t>(x + Sprite.Width, clip.right);
    const int64_t bottom = std::min<int64_t>(y + Sprite.Height, clip.bottom);
    // Invalid differs from SurfaceLost, so a sprite off the target does not make DrawSprite
    // restore anything.
    if (left >= right || top >= bottom) return platform::BlitResult::Invalid; // nothing of it shows
    // Back to sprite coordinates: a sprite 10 wide at X = -3 has left 0 and right 7, so its
    // columns 3 to 9 are read.
    const platform::Rect src{int32_t(left - x), int32_t(top - y), int32_t(right - x), int32_t(bottom - y)};
    return platform::BltFast(*Target.Surface, int32_t(left), int32_t(top), *Sprite.Surface, src,
                             KeyOf(KeyMode));
}

} // namespace

void DrawSprite(const TSprite& Target, int32_t X, int32_t Y, const TSprite& Sprite, bool Centred,
                uint8_t KeyMode) {
    if (!Sprite.Surface || !Target.Surface) return;
    if (Centred) {
        // A sprite 5 wide centred on 10 moves by -2 and covers columns 8 to 12.
        AddClamped(X, -(Sprite.Width >> 1));
        AddClamped(Y, -(Sprite.Height >> 1));
    }
    const platform::Rect bounds{0, 0, Target.Width, Target.Height};
    // The result does not tell which surface was lost, so both are restored. The second result is
    // ignored: a repeated loss skips the sprite rather than looping.
    if (ClippedCopy(Target, X, Y, Sprite, bounds, KeyMode) == platform::BlitResult::SurfaceLost) {
        RestoreSprite(Target);
        RestoreSprite(Sprite);
        ClippedCopy(Target, X, Y, Sprite, bounds, KeyMode);
    }
}

void DrawSpriteClipped(const TSprite& Target, int32_t X, int32_t Y, const TSprite& Sprite, bool Centred,
                       const platform::Rect& ClipRect, uint8_t KeyMode) {
    if (!Sprite.Surface || !Target.Surface) return;
    if (Centred) {
        AddClamped(X, -(Sprite.Width >> 1));
        AddClamped(Y, -(Sprite.Height >> 1));
    }
    // The rectangle is meant to lie inside the target; one that does not is
    // cut to it rather than losing the whole copy.
    const platform::Rect clip{std::max(ClipRect.left, 0), std::max(ClipRect.top, 0),
                              std::min(ClipRect.right, Target.Width),
                              std::min(ClipRect.bottom, Target.Height)};
    // A ClipRect off the target or with swapped edges has left >= right or top >= bottom by now,
    // which ClippedCopy answers without copying.
    ClippedCopy(Target, X, Y, Sprite, clip, KeyMode);
}

namespace {

platform::BlitResult ScaledCopy(const TSprite& Target, int64_t X, int64_t Y, int64_t Width, int64_t Height,
                                const TSprite& Sprite, uint8_t KeyMode) {
    const int64_t sw = Sprite.Width, sh = Sprite.Height, tw = Target.Width, th = Target.Height;
    // The right and bottom edges are outside, one short of the full size.
    platform::Rect src{0, 0, int32_t(sw - 1), int32_t(sh - 1)};
    // A sprite 32 wide stretched to 64 at X = -10 hides 10 of its 64 columns, so 32 * 10 / 64 = 5
    // source columns are skipped. The division relies on DrawSpriteScaled having refused sizes of
    // 0 or less.
    if (X < 0) src.left = int32_t(sw * -X / Width);
    if (X + Width >= tw) src.right = int32_t(sw * (tw - X) / Width);
    if (Y < 0) src.top = int32_t(sh * -Y / Height);
    if (Y + Height >= th) src.bottom = int32_t(sh * (th - Y) / Height);
    const int64_t left = std::max<int64_t>(X, 0), top = std::max<int64_t>(Y, 0);
    const int64_t right = std::min(X + Width, tw) - 1, bottom = std::min(Y + Height, th) - 1;
    // This also stops a rectangle wholly off the target before the source edges worked out for it
    // are used. A Width or Height of 1 leaves nothing to draw.
    if (right - left <= 0 || bottom - top <= 0) return platform::BlitResult::Invalid;
    const platform::Rect dst{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)};
    return platform::BltStretch(*Target.Surface, dst, *Sprite.Surface, src, KeyOf(KeyMode));
}

} // namespace

void DrawSpriteScaled(const TSprite& Target, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                      const TSprite& Sprite, bool Centred, uint8_t KeyMode) {
    if (!Sprite.Surface || !Target.Surface || Width <= 0 || Height <= 0) return;
    if (Centred) {
        X -= Sprite.Width >> 1;
        Y -= Sprite.Height >> 1;
    }
    if (ScaledCopy(Target, X, Y, Width, Height, Sprite, KeyMode) == platform::BlitResult::SurfaceLost) {
        RestoreSprite(Target);
        RestoreSprite(Sprite);
        ScaledCopy(Target, X, Y, Width, Height, Sprite, KeyMode);
    }
}

void DrawText(const TSprite& Target, const TSpriteFont& Font, int32_t X, int32_t Y, int32_t FixedWidth,
              int32_t FixedHeight, int32_t Scale, const std::string& Text, uint8_t KeyMode) {
    if (Scale == 0) Scale = 1;
    int32_t x = X;
    // Unsigned, so that bytes from 128 up do not become negative indices into the font.
    for (unsigned char c : Text) {
        const TSprite& glyph = Font[c];
        // FixedWidth alone chooses the branch; with it set and FixedHeight 0, DrawSpriteScaled
        // draws nothing.
        if (FixedWidth != 0)
            DrawSpriteScaled(Target, x, Y, FixedWidth, FixedHeight, glyph, false, KeyMode);
        else
            DrawSpriteScaled(Target, x, Y, glyph.Width * Scale, glyph.Height * Scale, glyph, false, KeyMode);
        // The step ignores FixedWidth: glyphs 8 wide at Scale 1 start 8 apart even when each is
        // stretched to 16.
        x += glyph.Width * Scale;
    }
}
