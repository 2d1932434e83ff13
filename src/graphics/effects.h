#pragma once
// Effects that change the target's pixels in place (shadow masks, darkening,
// tinting) and the line and outline fills. They work on the 5-6-5 channels:
// red in bits 15 to 11, green in 10 to 5, blue in 4 to 0. A target that is
// empty or lost is left unchanged.
#include "graphics/display.h"
#include "graphics/sprite.h"

#include <cstdint>
#include <vector>

// A mask of Width x Height values, row after row; each value is ANDed into
// the target pixel under it (0xFFFF keeps a pixel, smaller values darken it).
struct TMask {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint16_t> Pixels;
};

// ANDs the mask into the target at (X, Y), or centred there. Only whole groups
// of 4 columns of the visible part are touched, and nothing at all when the
// mask reaches no further than 4 pixels into the target from the left or top.
// A mask with fewer pixels than its size says draws nothing.
void DrawMask(const TSprite& Target, int32_t X, int32_t Y, const TMask& Mask, bool Centred);

// Darkens the rectangle with both corners inside it: red and blue lose
// Amount, the 6-bit green twice Amount, each stopping at 0.
void DarkenRect(const TSprite& Target, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint8_t Amount);

// Mixes every pixel of the rectangle (both corners inside) half and half with
// (R, G, B), looking the old pixel up in Table. Empty when X2 < X1 or Y2 < Y1;
// only the part on the target is changed.
void BlendRect(const TSprite& Target, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint8_t R, uint8_t G,
               uint8_t B, const TColorTable& Table);

// Pixels X1 to X2 - 1 of row Y. Row 0 is never drawn.
void HLine(const TSprite& Target, int32_t X1, int32_t X2, int32_t Y, uint16_t Colour);
// Pixels Y1 to Y2 - 1 of column X. Column 0 is never drawn.
void VLine(const TSprite& Target, int32_t X, int32_t Y1, int32_t Y2, uint16_t Colour);
// The outline through both corners. The top edge stops at X2 - 1, the bottom
// edge reaches X2, the sides stop at Y2 - 1.
void FrameRect(const TSprite& Target, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint16_t Colour);
