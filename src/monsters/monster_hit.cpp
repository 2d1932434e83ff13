#include "monsters/monster_hit.h"

#include "monsters/geometry.h"
#include "monsters/monster.h"

tHit::tHit(tMonster& owner_, const TMonsterBlock& hit)
    : tMonsterAction(owner_, hit), frames(setname, 63, false), perdir(frames.perdir()), rate(CountedRate(hit.rate)) {}

void tHit::setup() {
    tMonster& m = owner;
    count = 0;
    ticks = 0;
    m.active = false;
    m.alert = false;
    if (m.enemy) {
        // Away from what hit it; without an enemy the last push stays.
        knockx = 3 * Sign(int64_t(m.x) - m.enemy.x());
        knocky = 3 * Sign(int64_t(m.y) - m.enemy.y());
    }
}

void tHit::call() {
    tMonster& m = owner;
    if (++ticks % rate != 0) return;
    // The first pictures of the set, whatever the facing.
    SetFrame(frames, count / 6);
    SetOffset();
    m.x = Moved(m.x, knockx);
    m.y = Moved(m.y, knocky);
    if (++count >= int64_t(perdir) * rate * 2) {
        m.alert = true;
        m.changeaction(m.LastAction);
        m.stun = MonsterStun;
    }
    if (count == 1) PlayOwnSound();
}

void tHit::close() {
    owner.alert = true;
    owner.stun = MonsterStun;
}
