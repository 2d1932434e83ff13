#pragma once
// Fighting on the way: the nearest monster that still fights is faced along
// the axis where it lies farther off and struck from where the weapon
// reaches: with a sword or dagger from close by, with the shotgun from
// anywhere on its line.
#include "monsters/monster.h"
#include "player/player.h"

#include <cstdint>
#include <set>
#include <string>

// The nearest monster within `range` pixels that is not dying, or none.
tMonster* NearestFoe(const tobj& hero, int32_t range);
// The keys that fight it this tick.
std::set<std::string> FightKeys(const tPlayer& hero, const tMonster& foe, uint64_t tick);
