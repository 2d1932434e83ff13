#include "player/death.h"

#include "player/player.h"
#include "shell/globals.h"

#include <algorithm>

tPlayerDie::tPlayerDie(tPlayer& owner, const TFacingPairs& offsets, const std::string& name)
    : tPlayerAction(owner, offsets, name) {
    // A set another action loaded with more pictures reports them all; only
    // the records held here can be shown.
    count = std::min<int32_t>(LoadFrames(frames, 31, name, true), static_cast<int32_t>(frames.size()));
}

tPlayerDie::~tPlayerDie() { FreeFrames(frames, 31, name); }

void tPlayerDie::setup() {
    frame = 0;
    owner.active = false;
    owner.actionsOn = false;
    owner.clipOn = false;
    GameOver = true;
}

void tPlayerDie::call() {
    owner.body = FrameAt(frames, frame / 6);
    if (frame < 6 * count - 1) ++frame;
}
