#include "player/hurt.h"

#include "audio/sound.h"
#include "platform/random.h"
#include "player/player.h"
#include "world/shapes.h"
#include "world/world.h"
#include "shell/globals.h"

#include <string>

namespace {
int32_t Sign(int64_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
} // namespace

tPlayerHit::tPlayerHit(tPlayer& owner, const TFacingPairs& offsets, const std::string& name)
    : tPlayerAction(owner, offsets, name) {
    n = PicturesPerFacing(LoadFrames(frames, 47, name, true), 47);
}

tPlayerHit::~tPlayerHit() { FreeFrames(frames, 47, name); }

void tPlayerHit::setup() {
    tPlayer& p = owner;
    frame = 0;
    p.clipOn = true;
    // Hurt while standing in a wall (a slide or a jump): back to the last
    // place where it stood still.
    if (World && World->level && WalkTest(p.x, p.y, p.clip, *World->level) != WalkFree) {
        p.x = p.restX;
        p.y = p.restY;
    }
    p.face = FrameAt(p.faceFrames, FaceHurt);
    p.active = false;
    p.actionsOn = false;
    if (p.enemy.known) {
        vx = 3 * Sign(int64_t(p.x) - p.enemy.x);
        vy = 3 * Sign(int64_t(p.y) - p.enemy.y);
    } else {
        vx = -2 * p.headingX;
        vy = -2 * p.headingY;
    }
    PlaySound("hurt" + std::to_string(Random(5) + 1) + ".wav", PanAtHero(p));
}

void tPlayerHit::call() {
    tPlayer& p = owner;
    p.body = Picture(frames, n, p.facing, frame / 10);
    ApplyOffsets();
    AddClamped(p.x, vx);
    AddClamped(p.y, vy);
    if (++frame >= 10 * n) {
        p.actionsOn = true;
        if (p.health > 0) {
            // Back to what was interrupted, where it stood: no new setup.
            p.action = p.LastAction ? p.LastAction : p.DefaultAction.get();
        } else {
            p.changeaction(p.DeathAction.get());
        }
        p.hurtTimer = HurtGrace;
    }
}
