/*
 * Carries the owner along a line fixed when the leap starts. setup works out speed and facing and
 * lifts the monster off the walls, call advances it step by step, and close puts the flags and the
 * height back however the leap ends.
 */
#include "monsters/jump_attack.h"

#include "monsters/geometry.h"
#include "monsters/monster.h"
#include "shell/globals.h"
#include "world/field.h"
#include "world/shapes.h"
#include "world/world.h"

tJumpAttack::tJumpAttack(tMonster& owner_, const TMonsterBlock& attack)
    : tMonsterAction(owner_, attack), frames(setname, 63, false), perdir(frames.perdir()), rate(CountedRate(attack.rate)) {}

void tJumpAttack::setup() {
    tMonster& m = owner;
    count = 0;
    m.z = 0;
    if (m.enemy) {
        // Without an enemy the last leap's speed stays.
        vx = static_cast<int32_t>((int64_t(m.enemy.x()) - m.x) / 12);
        vy = static_cast<int32_t>((int64_t(m.enemy.y()) - m.y) / 12);
    }
    // With jumpspeed 4, an enemy 60 to the right and 24 below gives (5, 2), held to (4, 2): each
    // axis is limited alone, so the line may miss the enemy.
    vx = ClampTo(vx, m.jumpspeed);
    vy = ClampTo(vy, m.jumpspeed);
    m.dir = DirOf(vx, vy);
    m.jumping = true;
    m.solid = false;
}

void tJumpAttack::call() {
    tMonster& m = owner;
    ++count;
    if (count < int64_t(perdir) * rate) {
        // With perdir 4 and rate 6, z climbs on steps 1 to 11 and falls on 12 to 23; close sets it
        // to 0 whatever is left over.
        if (count < int64_t(rate / 2) * perdir) ++m.z;
        else --m.z;
        if (count % 2 == 0 && World)
            World->objects.Add(new tField(objkind::MonsterHitField, m.x, m.y, m.w, m.h, LeapFieldLife,
                                          LeapFieldDamage, &m));
        m.x = Moved(m.x, vx);
        m.y = Moved(m.y, vy);
        // Over the walls while the point far ahead on the line is free.
        if (World && World->level) {
            // At perdir 4 and vx 3 the tested point lies 72 steps, or 216 pixels, ahead. calc
            // tests the walls after this call, so the new solid already counts in this step.
            const int64_t ahead = 18 * int64_t(perdir);
            m.solid = WalkTest(Moved(m.x, vx * ahead), Moved(m.y, vy * ahead), m.clip, *World->level) != WalkFree;
        }
        SetFrame(frames, count / 6 + int64_t(perdir) * m.dir);
        SetOffset();
    } else {
        m.changeaction(m.DefaultAction.get());
    }
    if (count == 1) PlayOwnSound();
}

void tJumpAttack::close() {
    tMonster& m = owner;
    m.alert = true;
    m.jumping = false;
    m.z = 0;
    m.solid = true;
}
