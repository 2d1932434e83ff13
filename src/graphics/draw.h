#pragma once
// Copying sprites into a target (nearly always BackBuffer): plain, clipped
// to a rectangle, stretched, and text through the stretching copy. Target
// coordinates have (0, 0) at the top-left. Key modes: KeyNone copies every
// pixel, KeySource skips the sprite's pixels of colour 0, KeyDest writes only
// where the target is colour 0. Centred means (X, Y) is the sprite's centre:
// the copy starts at X - Width / 2, Y - Height / 2 (halves rounded down).
// An empty sprite or target draws nothing and is no error.
#include "graphics/sprite.h"
#include "platform/surface.h"

#include <cstdint>
#include <string>

// The whole sprite at (X, Y), clipped to the target. A lost surface is
// restored (target, then sprite) and the copy tried once more.
void DrawSprite(const TSprite& Target, int32_t X, int32_t Y, const TSprite& Sprite, bool Centred,
                uint8_t KeyMode);

// As DrawSprite, but only the part inside ClipRect (left and top inside,
// right and bottom outside) is drawn; no restore on a loss.
void DrawSpriteClipped(const TSprite& Target, int32_t X, int32_t Y, const TSprite& Sprite, bool Centred,
                       const platform::Rect& ClipRect, uint8_t KeyMode);

// Stretches the sprite onto the rectangle (X, Y, X + Width - 1, Y + Height - 1),
// right and bottom outside: the sprite's last column and row are not copied
// and the picture covers Width - 1 by Height - 1 pixels. Clipping at the
// target's edges cuts the source in proportion, measured from the unclipped
// rectangle. A lost surface is restored and the copy tried once more.
void DrawSpriteScaled(const TSprite& Target, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                      const TSprite& Sprite, bool Centred, uint8_t KeyMode);

// Text left to right from (X, Y), one glyph per byte, each by the stretching
// copy at FixedWidth x FixedHeight when FixedWidth is not 0, else at its own
// size times Scale (0 counts as 1). The pen moves by the glyph's width times
// Scale; an empty glyph moves it by 0.
void DrawText(const TSprite& Target, const TSpriteFont& Font, int32_t X, int32_t Y, int32_t FixedWidth,
              int32_t FixedHeight, int32_t Scale, const std::string& Text, uint8_t KeyMode);
