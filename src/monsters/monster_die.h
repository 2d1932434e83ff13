#pragma once
// Dying (the monster's tDie): the monster stops taking part (no hits, no
// noticing, no walls), drops its reward, and shows each picture of its
// facing for `rate` steps, stopping on the last, where it stays until its
// level is left. While the pictures run, the steps on which the picture does
// not advance run its death assignment. The hero's own death is tPlayerDie.
//
// The reward: on a level whose map is "orc" always the shotgun; elsewhere a
// heart or a gem, or nothing, by a throw of four.
#include "monsters/monster_action.h"

class tDie : public tMonsterAction {
public:
    tDie(tMonster& owner, const TMonsterBlock& death);
    void setup() override;
    void call() override;

    TMonsterFrames frames;  // last index 31, in system memory
    int32_t perdir = 1;
    int32_t count = 0;
    int32_t ticks = 0;
    int32_t rate = 0;
};

// What a dying monster leaves: frame delay 1, value 5.
inline constexpr int32_t DropDelay = 1, DropValue = 5;
