#pragma once
// What the layers below need of the monster module: the "monsterlist" key
// of level scripts loads MonsterList, and createobj-lines naming a loaded
// kind build its monsters.
#include "monsters/monster.h"

#include <cstdint>
#include <string>

void InstallMonsterHooks();

// A monster of the kind loaded as kind + ".monster", read from the start of
// the kind's data, at (x, y) with its death assignment; none when no such
// kind is loaded.
tMonster* BuildMonster(const std::string& kind, int32_t x, int32_t y, const std::string& deathAssignment);
