#include "world/transitions.h"

#include "graphics/display.h"
#include "graphics/draw.h"
#include "graphics/effects.h"
#include "shell/globals.h"
#include "world/world.h"

namespace {

constexpr int32_t SlideStep = 64;

void Put(const TSprite& picture, int32_t x, int32_t y) { DrawSprite(BackBuffer, x, y, picture, false, KeyNone); }

// The fade works on a screen-sized copy so that the pictures stay as they are.
void FadeFrames(const TSprite& picture, const TSprite& work, std::initializer_list<uint8_t> amounts) {
    for (uint8_t d : amounts) {
        DrawSprite(work, 0, 0, picture, false, KeyNone);
        DarkenRect(work, 0, 0, work.Width - 1, work.Height - 1, d);
        Put(work, 0, 0);
        FlipScreen();
    }
}

} // namespace

// The old picture moves right and the new one comes in from the left. The
// last frame leaves the new picture 64 pixels short; the next game frame
// draws it in place.
void SlideLeft(const TSprite& a, const TSprite& b) {
    const int32_t w = BackBuffer.Width;
    for (int32_t off = 0; off < w; off += SlideStep) {
        Put(a, off, 0);
        Put(b, off - w, 0);
        FlipScreen();
    }
}

void SlideRight(const TSprite& a, const TSprite& b, tobj* player) {
    const int32_t w = BackBuffer.Width;
    for (int32_t n = w - 1; n > 0; n -= SlideStep) {
        Put(b, n, 0);
        Put(a, n - w, 0);
        if (player) player->drawat(n, ScreenY(player->y));
        FlipScreen();
    }
}

void SlideUp(const TSprite& a, const TSprite& b, tobj* player) {
    const int32_t h = BackBuffer.Height;
    for (int32_t off = 0; off < h; off += SlideStep) {
        Put(b, 0, off - h);
        Put(a, 0, off);
        if (player) player->drawat(ScreenX(player->x), off);
        FlipScreen();
    }
}

void SlideDown(const TSprite& a, const TSprite& b, tobj* player) {
    const int32_t h = BackBuffer.Height;
    for (int32_t n = h - 1; n > 0; n -= SlideStep) {
        Put(a, 0, n - h);
        Put(b, 0, n);
        if (player) player->drawat(ScreenX(player->x), n);
        FlipScreen();
    }
}

// Out through black and back in; the new picture is never shown undarkened
// here, the next game frame shows it.
void FadeThrough(const TSprite& a, const TSprite& b) {
    TSprite work;
    CreateSprite(work, BackBuffer.Width, BackBuffer.Height, true);
    FadeFrames(a, work, {3, 8, 13, 18, 23, 28});
    FadeFrames(b, work, {29, 24, 19, 14, 9, 4});
    FreeSprites(work);
}

void PlayTransition(uint8_t transition, const TSprite& a, const TSprite& b, tobj* player) {
    switch (transition) {
    case TransitionLeft: SlideLeft(a, b); break;
    case TransitionRight: SlideRight(a, b, player); break;
    case TransitionUp: SlideUp(a, b, player); break;
    case TransitionDown: SlideDown(a, b, player); break;
    case TransitionWarp: FadeThrough(a, b); break;
    default: break;
    }
}
