/*
 * Moves a monster toward its enemy, one step per call. A search runs when replan is set; the step
 * then follows the path found or, without one, heads straight for the enemy. Both kinds of step
 * set replan again after a while. Distance is measured after the move, so the attack can begin in
 * the same call.
 */
#include "monsters/chase.h"

#include "monsters/geometry.h"
#include "monsters/monster.h"
#include "shell/globals.h"
#include "world/world.h"

tChase::tChase(tMonster& owner_, const TMonsterBlock& walk)
    : tMonsterAction(owner_, walk), frames(setname, 63, false), perdir(frames.perdir()), rate(CountedRate(walk.rate)) {
    grid.SetSize(owner_.gridsize);
}

void tChase::setup() {
    phase = 0;
    ticks = 666;  // past the interval: the first straight step aims at once
    interval = 32;
    havepath = false;
    replan = true;
}

void tChase::call() {
    tMonster& m = owner;
    phase = NextPhase(phase, rate, perdir);
    if (!m.enemy) return;
    if (replan) {
        const tlevel* level = World ? World->level.get() : nullptr;
        havepath = level && grid.FindPath({m.x, m.y}, {m.enemy.x(), m.enemy.y()}, path, *level, m.speed, m.clip);
        step = 1;
        replan = false;
    }
    if (havepath) smartchase();
    else dumbchase();
    if (Distance(m.x, m.y, m.enemy.x(), m.enemy.y()) < m.reach) m.changeaction(m.AttackAction.get());
    // Each direction has perdir consecutive frames: with perdir 8, phase 3 and dir 2 give frame
    // 19.
    SetFrame(frames, phase % perdir + int64_t(perdir) * m.dir);
    if (phase == 1) PlayOwnSound();
}

void tChase::smartchase() {
    tMonster& m = owner;
    const uint8_t code = step >= 1 && step <= PathLength ? path[static_cast<size_t>(step - 1)] : 0;
    switch (code) {
    case PathDown: m.y = Moved(m.y, m.speed); break;
    case PathUp: m.y = Moved(m.y, -int64_t(m.speed)); break;
    case PathLeft: m.x = Moved(m.x, -int64_t(m.speed)); break;
    case PathRight: m.x = Moved(m.x, m.speed); break;
    default: break;  // past the end of the path: it waits for the next search
    }
    // Entries 1 to 16 are taken, then step becomes 17 and the next call searches.
    if (++step > ChaseSteps) replan = true;
}

void tChase::dumbchase() {
    tMonster& m = owner;
    if (++ticks > interval) {
        ticks = 0;
        // An eighth of the distance, limited to speed: 80 pixels give 10, cut to 4 at speed 4.
        dx = ClampTo(static_cast<int32_t>((int64_t(m.enemy.x()) - m.x) / 8), m.speed);
        dy = ClampTo(static_cast<int32_t>((int64_t(m.enemy.y()) - m.y) / 8), m.speed);
        m.dir = DirOf(dx, dy);
        replan = true;
    }
    m.x = Moved(m.x, dx);
    m.y = Moved(m.y, dy);
}
