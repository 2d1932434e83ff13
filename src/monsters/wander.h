#pragma once
// Wandering (tWander), a monster's default action: it walks in one random
// direction and picks another every 51 steps. A new monster stands still,
// facing down, until its first pick. Walls are the monster's own business:
// when both axes are refused it runs this setup again, which restarts the
// animation and keeps the direction.
#include "monsters/monster_action.h"

class tWander : public tMonsterAction {
public:
    tWander(tMonster& owner, const TMonsterBlock& walk);
    void setup() override;
    void call() override;

    TMonsterFrames frames;  // last index 63
    int32_t perdir = 1;
    int32_t phase = 0;
    int32_t ticks = 0;
    int32_t interval = 50;  // steps between two picks of direction
    int32_t dx = 0, dy = 0;
    int32_t rate = 0;
};
