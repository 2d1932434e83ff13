/*
 * Takes a dying monster out of play, leaves its reward and plays its last pictures. setup does
 * what must happen once, and call repeats each step without asking for another action, so the
 * dying does not end itself.
 */
#include "monsters/monster_die.h"

#include "audio/sound.h"
#include "monsters/monster.h"
#include "platform/random.h"
#include "script/variables.h"
#include "shell/globals.h"
#include "world/pickups.h"
#include "world/world.h"

tDie::tDie(tMonster& owner_, const TMonsterBlock& death)
    : tMonsterAction(owner_, death), frames(setname, 31, true), perdir(frames.perdir()), rate(CountedRate(death.rate)) {}

void tDie::setup() {
    tMonster& m = owner;
    count = 0;
    ticks = 0;
    m.active = m.alert = m.solid = false;
    if (!World) return;
    tobj* drop = nullptr;
    if (World->level && World->level->info.map == "orc") {
        drop = new tShotGun(objkind::ShotGun, m.x, m.y, DropDelay, DropValue, "shotgun");
        PlaySound("gun.wav", 0);
    } else {
        switch (Random(4)) {
        case 0:
            drop = new tHeart(objkind::Heart, m.x, m.y, DropDelay, DropValue, "star");
            PlaySound("money.wav", 0);
            break;
        case 1:
            drop = new tGem(objkind::Gem, m.x, m.y, DropDelay, DropValue, "gem");
            PlaySound("money.wav", 0);
            break;
        default: break;  // nothing
        }
    }
    World->objects.AddLast(drop);
}

void tDie::call() {
    tMonster& m = owner;
    // With perdir 4 and dir 2, counts 0 to 3 show pictures 8 to 11.
    SetFrame(frames, count % perdir + int64_t(perdir) * m.dir);
    ++ticks;
    if (count < perdir - 1) {
        // With perdir 4 and rate 5 the pictures take 15 steps: 3 advance the picture and the other
        // 12 run the assignment, so its effect is repeated. At rate 1 every step advances and the
        // assignment is not run.
        if (ticks % rate == 0) ++count;
        else if (World) AssignLine(m.deathscript, World->vars);
    }
    if (count == 1) PlayOwnSound();
}
