/*
 * Advances the animation on each call, picks a new random step when the tick count passes the
 * interval, and moves the monster by the current step.
 */
#include "monsters/wander.h"

#include "monsters/geometry.h"
#include "monsters/monster.h"
#include "platform/random.h"

tWander::tWander(tMonster& owner_, const TMonsterBlock& walk)
    : tMonsterAction(owner_, walk), frames(setname, 63, false), perdir(frames.perdir()), rate(CountedRate(walk.rate)) {}

void tWander::setup() {
    // The direction and the time to the next pick carry on.
    phase = 0;
}

void tWander::call() {
    tMonster& m = owner;
    phase = NextPhase(phase, rate, perdir);
    if (++ticks > interval) {
        ticks = 0;
        // With speed 3 the span is 7, so draws 0 to 6 shift to -3 to 3, zero included.
        const int32_t span = static_cast<int32_t>(2 * int64_t(m.speed) + 1);
        dx = Moved(Random(span), -int64_t(m.speed));
        dy = Moved(Random(span), -int64_t(m.speed));
        m.dir = DirOf(dx, dy);
    }
    SetFrame(frames, phase % perdir + int64_t(perdir) * m.dir);
    m.x = Moved(m.x, dx);
    m.y = Moved(m.y, dy);
    if (phase == 1) PlayOwnSound();
}
