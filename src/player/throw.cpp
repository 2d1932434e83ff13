/*
 * Plays the throw and turns the carried picture into a world object partway through. Setup
 * switches the hero's actions off, and the last step switches them on again before the default
 * action returns.
 */
#include "player/throw.h"

#include "audio/sound.h"
#include "player/player.h"
#include "world/throw_item.h"
#include "world/world.h"
#include "shell/globals.h"

tThrow::tThrow(tPlayer& owner, const TFacingPairs& offsets, const std::string& name)
    : tPlayerAction(owner, offsets, name) {
    n = PicturesPerFacing(LoadFrames(frames, 34, name, true), 34);
}

tThrow::~tThrow() { FreeFrames(frames, 34, name); }

void tThrow::setup() {
    frame = 0;
    owner.actionsOn = false;
    owner.carrying = false;
}

void tThrow::call() {
    tPlayer& p = owner;
    ++frame;
    p.body = Picture(frames, n, p.facing, frame / 5);
    ApplyOffsets();
    // The counter grows by one a step, so equality releases exactly one thing per throw.
    if (frame == 5) {
        // Nobody keeps the thrown thing: it flies on until the level changes.
        World->objects.Add(new tThrowItem(p.x, p.y, 4 * p.headingX, 4 * p.headingY, p.held));
        PlaySound("sword1.wav", PanAtHero(p));
    }
    if (frame >= 3 * n) {
        p.actionsOn = true;
        p.changeaction(p.DefaultAction.get());
    }
}
