#pragma once
// The full-screen effects of a level change. Each runs to its end, drawing
// into BackBuffer and presenting every frame with FlipScreen: the slides
// move 64 pixels a frame, the fade darkens in six steps each way.
#include "graphics/sprite.h"
#include "world/object.h"

#include <cstdint>

// Plays effect `transition` (1 left, 2 right, 3 up, 4 down, 6 warp; any
// other number plays nothing) from the outgoing picture a to the incoming
// picture b. The slides ask the player (if any) to draw itself at its place
// in the moving picture.
void PlayTransition(uint8_t transition, const TSprite& a, const TSprite& b, tobj* player);

void SlideLeft(const TSprite& a, const TSprite& b);
void SlideRight(const TSprite& a, const TSprite& b, tobj* player);
void SlideUp(const TSprite& a, const TSprite& b, tobj* player);
void SlideDown(const TSprite& a, const TSprite& b, tobj* player);
void FadeThrough(const TSprite& a, const TSprite& b);
