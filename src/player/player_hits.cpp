// What the hero does about the objects it touches, and the two typed codes.
#include "audio/sound.h"
#include "platform/int32_range.h"
#include "player/give_item.h"
#include "player/player.h"
#include "script/talk.h"
#include "script/variables.h"
#include "shell/globals.h"
#include "world/pickups.h"
#include "world/pokalu.h"
#include "world/talk_field.h"
#include "world/warp.h"
#include "world/world.h"

#include <algorithm>

namespace {

// The scrambled text the buffer is reset to after a code, so that each code
// acts once per typing.
constexpr const char* CheatReset = "lszesxtunu";

} // namespace

// Each overlap is tested just before its reaction, so a hero already moved by an earlier object,
// for instance pushed back by a person, is tested at its new place. The hero is skipped so that it
// cannot hit itself.
void tPlayer::CheckHits() {
    if (!World) return;
    tobjlist& objects = World->objects;
    for (tobj* o = objects.First(); o; o = objects.Next())
        if (o != this && o->overlaps(*this)) HitObject(*o);
}

// At most one branch runs per object. Where a branch tests both the kind and the class, the two
// must agree; an object that has only one of them falls through to the later tests.
void tPlayer::HitObject(tobj& o) {
    auto warpTo = [this](const tWarpField& warp) {
        // The hero's place and the view are set here only after the level has loaded; a failed
        // load skips all four assignments.
        if (LoadLevel(*World, warp.levelname, 0, 0, TransitionWarp, this)) {
            x = warp.destx;
            y = warp.desty;
            ViewX = ScrollX;
            ViewY = ScrollY;
        }
    };

    // The flag tested here is the hero's own, not the field's: an inactive hero takes no damage.
    if (o.kind == objkind::MonsterHitField && active) {
        enemy.known = true;
        enemy.x = o.x;
        enemy.y = o.y;
        changeaction(HitAction.get());
        health -= 5;
    } else if (auto* warp = dynamic_cast<tWarpField*>(&o); o.kind == objkind::Warp && warp) {
        warpTo(*warp);
    } else if (auto* cwarp = dynamic_cast<tConditionWarpField*>(&o); o.kind == objkind::ConditionWarp && cwarp) {
        if (TestCondition(cwarp->condition, World->vars)) warpTo(*cwarp);
    } else if (auto* talk = dynamic_cast<tConditionTalk*>(&o);
               o.kind == objkind::ConditionTalk && talk && o.active) {
        if (TestCondition(talk->condition, World->vars)) {
            const std::string text = ReadTalk(talk->talkfile, talk->index);
            ShowTalk(text);  // centred at the bottom of the screen
            if (!talk->assignment.empty()) AssignLine(talk->assignment, World->vars);
            // Together with the test of o.active above, clearing the flag lets the talk run only
            // once, even if the object is met again before it leaves the list.
            World->objects.Kill(&o);
            o.active = false;
        }
    } else if (auto* give = dynamic_cast<tGiveItem*>(&o); o.kind == objkind::GiveItem && give) {
        give->OnGive(*this);
        World->objects.Kill(&o);
    } else if (auto* heart = dynamic_cast<tHeart*>(&o); o.kind == objkind::Heart && o.active && heart) {
        // A kept game may bring life up to the 32-bit limit.
        health = static_cast<int32_t>(std::min<int64_t>(int64_t(health) + heart->value, maxHealth));
        o.active = false;
        World->objects.Kill(&o);
        PlaySound("objpick.wav", 0);
    } else if (auto* gem = dynamic_cast<tGem*>(&o); o.kind == objkind::Gem && o.active && gem) {
        AddClamped(money, gem->value);
        o.active = false;
        World->objects.Kill(&o);
        PlaySound("objpick.wav", 0);
    } else if (o.kind == objkind::ShotGun && o.active && dynamic_cast<tShotGun*>(&o)) {
        GiveShotgun();
        ShowFoundNotice("shotgun");
        o.active = false;
        World->objects.Kill(&o);
        PlaySound("objpick.wav", 0);
    } else if (o.kind == objkind::Person) {
        // People block: the hero keeps whichever axis of its move stays clear.
        const int32_t newX = x, newY = y;
        // Each axis is tried alone against the old value of the other. From (100, 100) to (104,
        // 103): if the box at (104, 100) overlaps, x returns to 100; if (100, 103) is clear, y
        // stays 103, so the hero slides along the person.
        y = oldY;
        const bool blockX = overlaps(o);
        x = oldX;
        y = newY;
        const bool blockY = overlaps(o);
        x = blockX ? oldX : newX;
        y = blockY ? oldY : newY;
    }
}

void tPlayer::CheckCodes() {
    // Both comparisons below end at the tenth character (4 + 6 and 1 + 9), so a shorter buffer
    // cannot hold a code.
    if (CheatBuffer.size() < 10) return;
    if (CheatBuffer.compare(4, 6, "plivex") == 0) {
        PlaySound("cartr.wav", 0);
        CheatBuffer = CheatReset;
        if (World) World->objects.AddLast(new tpokalu("cartr"));
        health = maxHealth;
    } else if (CheatBuffer.compare(1, 9, "wrandelox") == 0) {
        PlaySound("boom.wav", 0);
        CheatBuffer = CheatReset;
        GiveShotgun();
    }
}
