// The clip check: walls hold the hero, a map edge with a neighbour leads into
// it, and a hero pushed into a wall slides around corners.
#include "platform/int32_range.h"
#include "player/player.h"
#include "shell/globals.h"
#include "world/shapes.h"
#include "world/world.h"

bool tPlayer::checkclip(int32_t fromX, int32_t fromY) {
    const tlevel& level = *World->level;
    const uint8_t r = WalkTest(x, y, clip, level);
    if (r == WalkOutside) {
        // The edge tests use the hit box, not the feet box. A neighbour makes
        // the hero arrive just inside the opposite edge once the shift of
        // the level change has moved it.
        const int32_t W = level.pixw, H = level.pixh;
        const TLevelInfo& info = level.info;
        // In 64 bits: a hero far out must not wrap round into another edge.
        if (x < w) {
            if (LoadLevel(*World, info.left, W, 0, TransitionLeft, this)) {
                x = ClampToInt32(int64_t(x) - 2 * w);
                return true;
            }
        } else if (x > int64_t(W) - w) {
            if (LoadLevel(*World, info.right, -W, 0, TransitionRight, this)) {
                x = ClampToInt32(int64_t(x) + 2 * w);
                return true;
            }
        } else if (y < h) {
            if (LoadLevel(*World, info.up, 0, H, TransitionUp, this)) {
                y = ClampToInt32(int64_t(y) - h);
                return true;
            }
        } else if (int64_t(y) + 10 > int64_t(H) - h) {
            if (LoadLevel(*World, info.down, 0, -H, TransitionDown, this)) {
                y = ClampToInt32(int64_t(y) + 2 * h);
                return true;
            }
        }
    }
    if (r == WalkFree) return false;

    // Slide or stop. Left tries up-left before down-left, down tries
    // down-right before down-left, up tries up-right before up-left, right
    // tries up-right before down-right; the slide goes at walking speed even
    // while running.
    const int32_t s = speed;
    auto freeAt = [&](int32_t px, int32_t py) { return WalkTest(px, py, clip, level) == WalkFree; };
    struct Rule {
        bool held;
        int32_t dx, dy;
    } const rules[] = {
        {keyLeft, -s, -s}, {keyDown, s, s},  {keyLeft, -s, s}, {keyUp, s, -s},
        {keyRight, s, -s}, {keyDown, -s, s}, {keyRight, s, s}, {keyUp, -s, -s},
    };
    for (const Rule& rule : rules) {
        const int32_t slideX = ClampToInt32(int64_t(fromX) + rule.dx), slideY = ClampToInt32(int64_t(fromY) + rule.dy);
        if (rule.held && freeAt(slideX, slideY)) {
            x = slideX;
            y = slideY;
            return false;
        }
    }
    // Otherwise keep whichever axis of the move is free.
    if (!freeAt(x, fromY)) x = fromX;
    if (!freeAt(fromX, y)) y = fromY;
    return false;
}
