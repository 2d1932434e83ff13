#pragma once
// The recoil (the monster's tHit): struck, the monster is pushed 3 pixels a
// step on each axis away from what hit it, once every `rate` steps,
// perdir × rate × 2 times, and then resumes what it was doing. It cannot be
// hit, nor notice the hero, until 20 steps after that. The hero's own hurt is
// tPlayerHit.
#include "monsters/monster_action.h"

class tHit : public tMonsterAction {
public:
    tHit(tMonster& owner, const TMonsterBlock& hit);
    void setup() override;
    void call() override;
    void close() override;

    TMonsterFrames frames;  // last index 63
    int32_t perdir = 1;
    int32_t count = 0;
    int32_t knockx = 0, knocky = 0;
    int32_t ticks = 0;
    int32_t rate = 0;
};
