/*
 * Moves the hero at running pace while direction keys are held and hands over to the default
 * action once no key is down. The pictures are loaded once, for the life of the action.
 */
#include "player/run.h"

#include "player/player.h"

tRun::tRun(tPlayer& owner, const TFacingPairs& offsets, const std::string& name)
    : tPlayerAction(owner, offsets, name) {
    n = PicturesPerFacing(LoadFrames(frames, 47, name, true), 47);
}

tRun::~tRun() { FreeFrames(frames, 47, name); }

void tRun::setup() {
    frame = 0;
    owner.body = Picture(frames, n, owner.facing, 0);
    ApplyOffsets();
    MakeEven();
}

void tRun::call() {
    tPlayer& p = owner;
    const int32_t step = p.speed + 4;
    if (p.keyLeft) {
        AddClamped(p.x, -step);
        p.headingX = -1, p.headingY = 0, p.facing = 3;
    }
    // The four tests are independent: with left and up held both axes move, and the later test
    // decides the facing, here up.
    if (p.keyRight) {
        AddClamped(p.x, step);
        p.headingX = 1, p.headingY = 0, p.facing = 1;
    }
    if (p.keyUp) {
        AddClamped(p.y, -step);
        p.headingX = 0, p.headingY = -1, p.facing = 2;
    }
    if (p.keyDown) {
        AddClamped(p.y, step);
        p.headingX = 0, p.headingY = 1, p.facing = 0;
    }
    if (!p.keyAny) {
        p.changeaction(p.DefaultAction.get());
        return;
    }
    // Each picture lasts five steps: with n = 4 the counter runs from 0 to 19.
    frame = (frame + 1) % (5 * n);
    p.body = Picture(frames, n, p.facing, frame / 5);
    ApplyOffsets();
}
