/*
 * Turns the held keys into movement and walking pictures. setup puts the hero into the standing
 * picture; each call then applies the held directions, advances frame and lets SetPictures choose
 * from facing and frame, so both must be up to date before it runs. The two picture sets live as
 * long as the action: loaded in the constructor, freed in the destructor.
 */
#include "player/walk.h"

#include "player/player.h"

tWalk::tWalk(tPlayer& owner, const TFacingPairs& offsets, const std::string& name)
    : tPlayerAction(owner, offsets, name) {
    n = PicturesPerFacing(LoadFrames(frames, 47, name, false), 47);
    m = PicturesPerFacing(LoadFrames(carryingFrames, 30, "tavwd", false), 30);
}

tWalk::~tWalk() {
    FreeFrames(frames, 47, name);
    FreeFrames(carryingFrames, 30, "tavwd");
}

void tWalk::setup() {
    frame = 0;
    owner.face = FrameAt(owner.faceFrames, FaceWalk);
    SetPictures();
    ApplyOffsets();
    MakeEven();
}

void tWalk::call() {
    tPlayer& p = owner;
    p.face = FrameAt(p.faceFrames, FaceWalk);
    // Every held direction moves; the last one sets the facing and heading.
    if (p.keyLeft) {
        AddClamped(p.x, -p.speed);
        p.headingX = -1, p.headingY = 0, p.facing = 3;
    }
    if (p.keyRight) {
        AddClamped(p.x, p.speed);
        p.headingX = 1, p.headingY = 0, p.facing = 1;
    }
    if (p.keyUp) {
        AddClamped(p.y, -p.speed);
        p.headingX = 0, p.headingY = -1, p.facing = 2;
    }
    if (p.keyDown) {
        AddClamped(p.y, p.speed);
        p.headingX = 0, p.headingY = 1, p.facing = 0;
    }
    // Picture 0 is standing: a walk cycles pictures 1 to n - 1.
    if (p.keyAny) {
        // With n = 4, frame runs up to 11, wraps to 0 and is moved on to 3, so picture 3 is
        // followed by picture 1. Starting from rest, frames 1 and 2 still show picture 0.
        frame = (frame + 1) % (3 * n);
        if (frame == 0) frame = 3;
    } else {
        frame = 0;
    }
    SetPictures();
    ApplyOffsets();
}

void tWalk::SetPictures() const {
    tPlayer& p = owner;
    if (p.carrying) {
        p.body = FrameAt(p.carryFrames, p.facing);
        p.lower = Picture(carryingFrames, m, p.facing, frame / 3);
    } else {
        p.body = Picture(frames, n, p.facing, frame / 3);
    }
}
