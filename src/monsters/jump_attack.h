#pragma once
// The leap (tJumpAttack): the monster springs at its enemy, rising for the
// first half of the leap and sinking for the second, and leaves a hit field
// of its own size every other step, which is what hurts the hero. It flies
// over walls while the point far ahead on its line is free. The leap lasts
// perdir × rate steps; then the monster wanders again.
#include "monsters/monster_action.h"

class tJumpAttack : public tMonsterAction {
public:
    tJumpAttack(tMonster& owner, const TMonsterBlock& attack);
    void setup() override;
    void call() override;
    void close() override;

    TMonsterFrames frames;  // last index 63
    int32_t vx = 0, vy = 0;
    int32_t perdir = 1;
    int32_t count = 0;
    int32_t rate = 0;
};

// The field a leap leaves: life 1, damage 2.
inline constexpr int32_t LeapFieldLife = 1, LeapFieldDamage = 2;
