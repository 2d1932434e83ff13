/*
 * Shows an idle hero with a frame set held only while the action runs. Setup picks and loads the
 * set; call releases it when the time is up or a key is pressed, then returns to the default
 * action.
 */
#include "player/wait.h"

#include "platform/random.h"
#include "player/player.h"

#include <algorithm>

tWait::tWait(tPlayer& owner, const TFacingPairs& offsets1, const TFacingPairs& offsets2, const std::string& name1,
             const std::string& name2)
    : tPlayerAction(owner, offsets1, name1), names{name1, name2}, offsetSets{offsets1, offsets2} {}

tWait::~tWait() {
    if (loaded) FreeFrames(frames, 39, name);
}

void tWait::setup() {
    frame = 0;
    // A set still held is kept, so a second setup only restarts the counter. One index picks both
    // name and offsets, which keeps them matched.
    if (!loaded) {
        const size_t v = static_cast<size_t>(Random(2));
        name = names[v];
        offsets = offsetSets[v];
        count = std::min<int32_t>(LoadFrames(frames, 39, name, true), static_cast<int32_t>(frames.size()));
        loaded = true;
    }
}

void tWait::call() {
    tPlayer& p = owner;
    if (loaded && frame < 4 * count && !p.keyAny) {
        p.face = FrameAt(p.faceFrames, FaceIdle);
        if (!p.carrying) {
            p.body = FrameAt(frames, p.facing);
            ApplyOffsets();
        }
    } else {
        if (loaded) {
            FreeFrames(frames, 39, name);
            loaded = false;
        }
        p.changeaction(p.DefaultAction.get());
    }
    ++frame;
}
