#pragma once
// Chasing (tChase): the monster goes after its enemy along a path found on
// its grid, one path step of `speed` pixels a step for 16 steps, then looks
// again. When no path is found it heads straight for the enemy, re-aimed
// every 33 steps, and tries a new search at each re-aim. Near enough, it
// leaps (the attack action). The chase does not turn the monster while it
// follows a path, and keeps the drawing offset of the action before.
#include "monsters/monster_action.h"
#include "monsters/path_grid.h"

class tChase : public tMonsterAction {
public:
    tChase(tMonster& owner, const TMonsterBlock& walk);
    void setup() override;
    void call() override;
    void smartchase();  // one step along the path
    void dumbchase();   // one step straight at the enemy

    TMonsterFrames frames;  // last index 63
    int32_t perdir = 1;
    int32_t phase = 0;
    int32_t ticks = 0;
    int32_t interval = 32;
    int32_t dx = 0, dy = 0;
    int32_t step = 1;       // the path entry taken next, from 1
    int32_t rate = 0;
    tgrid grid;
    TPath path{};
    bool havepath = false;
    bool replan = false;
};

// Path steps a chase follows before it searches again.
inline constexpr int32_t ChaseSteps = 16;
