/*
 * Runs a monster's step and draws it. The actions write the monster's place, flags and picture
 * directly, and calc then settles the result against hits and walls. Switches wait in NewAction,
 * so one that checkhits asks for takes effect in the next step, after the current action has run
 * once more.
 */
#include "monsters/monster.h"

#include "graphics/display.h"
#include "graphics/draw.h"
#include "monsters/geometry.h"
#include "monsters/monster_action.h"
#include "shell/globals.h"
#include "world/shapes.h"
#include "world/world.h"

tMonster::tMonster(const tMonsterInfo& info, const std::string& deathscript_) : deathscript(deathscript_) {
    setinfo(info);
    active = solid = alert = true;
}

tMonster::~tMonster() {
    // These pointers only borrow the actions owned below, so they are cleared before the actions
    // are freed.
    action = NewAction = LastAction = nullptr;
    for (auto* a : {&DefaultAction, &HitAction, &DeathAction, &AttackAction, &ChaseAction}) a->reset();
}

void tMonster::setinfo(const tMonsterInfo& info) {
    kindname = info.name;
    x = info.x;
    y = info.y;
}

void tMonster::changeaction(tMonsterAction* a) {
    // The last request that is not null wins: a fatal hit asks for HitAction and then DeathAction,
    // and the monster dies without a recoil.
    if (a) NewAction = a;
}

void tMonster::calc() {
    // Taken before the nudge and the action, so that the wall test can undo both.
    oldx = x;
    oldy = y;
    if (stun > 0 && --stun == 0) {
        active = true;
        // Back on even ground, as the recoil left it.
        x = Moved(x, x & 1);
        y = Moved(y, y & 1);
    }
    if (action) action->call();
    if (NewAction) {
        LastAction = action;
        // close must come before the next setup because both write the same flags: a leap's close
        // sets solid and alert, which tDie's setup then clears.
        if (action) action->close();
        action = NewAction;
        action->setup();
        // Cleared last, so a switch requested during setup is dropped.
        NewAction = nullptr;
    }
    if (active) checkhits();
    if (solid && World && World->level) {
        // The walls take each axis of the step's whole movement on its own.
        const tlevel& level = *World->level;
        // For a step from (10, 10) to (14, 13) the points tested are (14, 10) and (10, 13), so a
        // monster blocked on one axis slides along the other.
        const bool keepX = WalkTest(x, oldy, clip, level) != WalkFree;
        const bool keepY = WalkTest(oldx, y, clip, level) != WalkFree;
        if (keepX) x = oldx;
        if (keepY) y = oldy;
        if (keepX && keepY && action && action == DefaultAction.get()) action->setup();
    }
}

void tMonster::draw() {
    const int64_t sx = int64_t(x) - ViewX + offx, sy = int64_t(y) - ViewY + offy;
    if (sx < -int64_t(w) || sx > int64_t(BackBuffer.Width) + w || sy < -int64_t(h) ||
        sy > int64_t(BackBuffer.Height) + h)
        return;
    // Its place stays on the ground; the picture rises by z.
    DrawSprite(BackBuffer, static_cast<int32_t>(sx), Moved(static_cast<int32_t>(sy), -int64_t(z)), frame, true,
               KeySource);
}
