#pragma once
// Fighting on the way, as a player who sees a monster a moment late: the
// nearest one that still fights is faced along the axis where it lies
// farther off. With the sword or the dagger the hero lines up out of its
// leap, waits for it to come on and swings as it comes into the blade's
// reach, lets one thrown back by a blow come again rather than follow it,
// and now and then steps up to one that keeps away; with the shotgun it
// lines up on the monster's line from well back and fires. Only monsters
// the pilot sees are fought.
#include "sight.h"

#include <cstdint>
#include <set>
#include <string>

// The nearest monster seen within `range` pixels (across and down) that is
// not dying and not one of `letBe`, or none.
const SeenThing* NearestFoe(const Sight& seen, int32_t range, const std::set<uintptr_t>& letBe = {});
// How to fight it this tick: from where the weapon reaches it, the keys that
// face it and strike; from farther, the place to strike from, and the keys
// that walk straight there.
struct FightMove {
    std::set<std::string> keys;
    bool inReach = false;
    int32_t standX = 0, standY = 0;
};
// `late` is how many ticks old what the pilot sees is: the blade is swung
// that much sooner at what comes on. A pilot that `hunt`s goes after a
// monster that keeps away; else it waits for it, stepping up now and then.
FightMove FightKeys(const SeenHero& hero, const SeenThing& foe, uint64_t tick, int late, bool hunt);
