/*
 * Drives the hero one step at a time. Keys and actions only file a request for a new action; the
 * step runs the current action, swaps in the requested one, checks walls, moves the scroll
 * position and looks for hits. Items and actions are owned by unique_ptr, while action, NewAction
 * and LastAction are plain pointers to such actions. As attacks refer to their items, replaced
 * actions and items go to retired lists and are released once nothing refers to them.
 */
#include "player/player.h"

#include "audio/music.h"
#include "audio/switch_notices.h"
#include "graphics/display.h"
#include "input/joystick.h"
#include "input/keys.h"
#include "player/actions.h"
#include "player/inventory.h"
#include "script/variables.h"
#include "shell/globals.h"
#include "world/projectile.h"
#include "world/world.h"

#include <algorithm>
#include <cstdio>

// Each is set while its key is up and cleared when the key acts, so a key held down acts once.
// They start false: a key already down must first be let go.
bool F5Released = false, F6Released = false, TabReleased = false;

namespace {

inline constexpr uint8_t VK_TAB = platform::vk::Tab;
inline constexpr uint8_t VK_X = 'X', VK_J = 'J', VK_Z = 'Z';

bool JoyButton(uint8_t n) { return Joystick && Joystick->Button(n); }
bool JoyDirection(uint8_t n) { return Joystick && Joystick->Direction(n); }
bool Held(uint8_t vk) { return Keys && Keys->Pressed(vk); }

} // namespace

tPlayer::tPlayer(int32_t px, int32_t py) {
    x = px;
    y = py;
    kind = objkind::Player;
    persist = PersistAcrossLevels;
    clipOn = actionsOn = active = true;
    LoadFrames(barFrames, 29, "bar", false);
    LoadFrames(faceFrames, 10, "barf", false);
    LoadFrames(digitFrames, 9, "number", false);
    LoadFrames(bushFrames, 6, "bush", true);
    LoadFrames(carryFrames, 3, "tavpu", false);
    LoadFrames(rockFrames, 5, "rock", false);
    LoadFrames(potFrames, 6, "pot", false);
    LoadFrames(std::span<TSprite>(&BulletFrame, 1), 0, "bullets", true);
}

tPlayer::~tPlayer() {
    // The actions first: an attack refers to its item.
    action = NewAction = LastAction = nullptr;
    for (auto* a : {&DefaultAction, &HitAction, &Action1, &Action2, &RunAction, &ThrowAction, &PickUpAction,
                    &WaitAction, &JumpAction, &DoItAction, &DeathAction, &Inventory})
        a->reset();
    retiredActions_.clear();
    retiredItems_.clear();
    for (auto& i : items) i.reset();
    for (auto& i : weapons) i.reset();
    FreeFrames(barFrames, 29, "bar");
    FreeFrames(faceFrames, 10, "barf");
    FreeFrames(digitFrames, 9, "number");
    FreeFrames(bushFrames, 6, "bush");
    FreeFrames(carryFrames, 3, "tavpu");
    FreeFrames(rockFrames, 5, "rock");
    FreeFrames(potFrames, 6, "pot");
    FreeFrames(std::span<TSprite>(&BulletFrame, 1), 0, "bullets");
}

tTeenPlayer::tTeenPlayer(int32_t px, int32_t py) : tPlayer(px, py) {
    w = 16;
    h = 30;
    speed = 4;
    clip = {-13, 10, 13, 36};
    page = itemCount = weaponCount = 0;

    // The items come before the attacks, which are built with a reference to them.
    weapons[SlotDagger] = std::make_unique<tBItem>("dagger", DaggerInfo());
    weaponCount = 1;
    items[SlotHerb] = std::make_unique<tBItem>("herb", HerbInfo());
    itemCount = 1;

    const TFacingPairs none{};
    DefaultAction = std::make_unique<tWalk>(*this, none, "tav");
    Inventory = std::make_unique<tInventory>(*this, none, "silver");
    // Set directly rather than requested, so the first step has an action to call; its setup is
    // not run here.
    action = DefaultAction.get();

    equippedWeapon = equippedItem = 0;
    Action1 = std::make_unique<tWeaponAttack>(*this, *weapons[SlotDagger]);
    Action2 = std::make_unique<tWeaponAttack>(*this, *items[SlotHerb]);

    RunAction = std::make_unique<tRun>(*this, none, "tav");
    DeathAction = std::make_unique<tPlayerDie>(*this, none, "tavhit2");
    WaitAction = std::make_unique<tWait>(*this, none, none, "tavblink", "tavblink");
    HitAction = std::make_unique<tPlayerHit>(*this, none, "tavhit2");
    PickUpAction = std::make_unique<tPickUp>(*this, none, "tavpick");
    ThrowAction = std::make_unique<tThrow>(*this, none, "tavpick");
    JumpAction = std::make_unique<tJump>(*this, none, "tav");

    controlsOn = clipOn = true;
    carrying = false;
    health = maxHealth = 30;
    money = 0;
}

void tPlayer::controls() {
    keyLeft = Held(VK_LEFT) || JoyDirection(4);
    keyRight = Held(VK_RIGHT) || JoyDirection(6);
    keyUp = Held(VK_UP) || JoyDirection(8);
    keyDown = Held(VK_DOWN) || JoyDirection(2);
    keyAny = keyLeft || keyRight || keyUp || keyDown;
}

void tPlayer::changeaction(tPlayerAction* a) {
    // Only a request: calc swaps it in after the running action returns, so an action can ask for
    // its successor from inside its own call. A later request in the same step replaces an earlier
    // one, and null is ignored.
    if (a) NewAction = a;
}

void tPlayer::CheckActions() {
    if (!Held(VK_F5)) F5Released = true;
    if (!Held(VK_F6)) F6Released = true;
    if (!Held(VK_TAB)) TabReleased = true;
    const bool attack = Held(VK_CONTROL) || JoyButton(1);
    const bool lift = Held(VK_SPACE) || JoyButton(3);
    // One chain, so a step obeys one command at most and the earlier test wins: attack goes before
    // lifting, and lifting before running.
    if (attack) {
        changeaction(Action1.get());
    } else if (lift && !carrying) {
        changeaction(PickUpAction.get());
    } else if (lift) {
        changeaction(ThrowAction.get());
    } else if (Held(VK_X) && !carrying && keyAny) {
        changeaction(RunAction.get());
    } else if (Held(VK_ESCAPE) && EscReleased) {
        GameState = MenuStart;
    } else if (Held(VK_F5) && F5Released) {
        F5Released = false;
        if (World) {
            try {
                ToggleGameMusic(World->music, World->info.music);
            } catch (const EMCIDeviceError& e) {
                // A piece that cannot play leaves the game without music; the
                // step goes on.
                std::fprintf(stderr, "zot2: %s\n", e.what());
            }
        }
        ShowMusicNotice();
    } else if (Held(VK_F6) && F6Released) {
        F6Released = false;
        if (MainForm) MainForm->SoundOn = !MainForm->SoundOn;
        ShowSoundNotice();
    } else if (Held(VK_TAB) && TabReleased) {
        // The inventory, the jump and the item have no key of their own in
        // the action table; Tab, J and Z reach them.
        TabReleased = false;
        changeaction(Inventory.get());
    } else if (Held(VK_J)) {
        changeaction(JumpAction.get());
    } else if (Held(VK_Z) && !carrying) {
        changeaction(Action2.get());
    }
}

void tPlayer::calc() {
    oldX = x;
    oldY = y;
    if (controlsOn) controls();
    if (actionsOn) CheckActions();
    // The hero can be hurt again on the step that brings the timer to 0. Odd coordinates are then
    // made even, so 101 becomes 102.
    if (hurtTimer > 0 && --hurtTimer == 0) {
        active = true;
        if (x & 1) AddClamped(x, 1);
        if (y & 1) AddClamped(y, 1);
    }
    if (keyAny || action != DefaultAction.get()) idleTicks = 0;
    else ++idleTicks;
    // The 301st idle step in a row asks for the waiting action. Any direction key, or an action
    // other than the default one, starts the count again.
    if (idleTicks > 300) {
        changeaction(WaitAction.get());
        idleTicks = 0;
    }

    if (action) action->call();
    // The new action is set up in this step but first called in the next. NewAction is cleared
    // after setup, so a request made inside setup is dropped. A hit that resumes LastAction sets
    // action itself and so passes by this setup.
    if (NewAction) {
        LastAction = action;
        action = NewAction;
        action->setup();
        NewAction = nullptr;
    }
    // Only after the swap do the three pointers show which retired actions are still needed.
    ReleaseRetired();

    const bool haveLevel = World && World->level;
    // Starts true, so a step without a clip check, as in a jump across a gap, leaves the scroll
    // position alone.
    bool levelChanged = true;
    if (clipOn && haveLevel) {
        levelChanged = checkclip(oldX, oldY);
        // Remembers where the hero last stood still with the clip check on; a hit suffered inside
        // a wall puts it back there.
        if (x == oldX && y == oldY) {
            restX = x;
            restY = y;
        }
    }

    if (!levelChanged && haveLevel) {
        // In 64 bits: a hero far out pulls the scroll position past the
        // 32-bit range before the level's edges bring it back.
        int64_t scrollX = ScrollX, scrollY = ScrollY;
        const int64_t sx = x - scrollX, sy = y - scrollY;
        // The picture scrolls only when the hero leaves the middle zone, 160 to 480 across and 160
        // to 320 down: at 500 it moves 20 pixels right, at 100 it moves 60 left.
        if (sx < 160) scrollX -= 160 - sx;
        else if (sx > 480) scrollX += sx - 480;
        if (sy < 160) scrollY -= 160 - sy;
        else if (sy > 320) scrollY += sy - 320;
        const int64_t maxX = int64_t(World->level->pixw) - BackBuffer.Width;
        const int64_t maxY = int64_t(World->level->pixh) - BackBuffer.Height;
        if (scrollX <= 0) scrollX = 0;
        else if (scrollX >= maxX) scrollX = maxX;
        if (scrollY <= 0) scrollY = 0;
        else if (scrollY >= maxY) scrollY = maxY;
        ScrollX = ClampToInt32(scrollX);
        ScrollY = ClampToInt32(scrollY);
        ViewX = ScrollX;
        ViewY = ScrollY;
    }

    CheckHits();
    CheckCodes();
    if (World && TestCondition("gamewin = true", World->vars)) GameState = EndingStart;
}

void tPlayer::GiveWeapon(int32_t slot, const std::string& itemName, const tbitemInfo& info) {
    // The old item is set aside, not destroyed, because the current attack may still refer to it.
    RetireItem(weapons[static_cast<size_t>(slot)]);
    weapons[static_cast<size_t>(slot)] = std::make_unique<tBItem>(itemName, info);
    if (weaponCount < MaxWeapons) ++weaponCount;
    EquipWeapon(slot);
}

void tPlayer::GiveItem(int32_t slot, const std::string& itemName, const tbitemInfo& info) {
    RetireItem(items[static_cast<size_t>(slot)]);
    items[static_cast<size_t>(slot)] = std::make_unique<tBItem>(itemName, info);
    // The count stops at the size of the page. Unlike a weapon, the item is not equipped.
    if (itemCount < MaxItems) ++itemCount;
}

void tPlayer::GiveShotgun() { GiveWeapon(SlotShotgun, "shotgun", ShotgunInfo()); }

void tPlayer::EquipWeapon(int32_t slot) {
    tBItem* item = weapons[static_cast<size_t>(slot)].get();
    if (!item) return;
    // Assigning over Action1 at once would destroy an attack that may be running or waiting to be
    // resumed after a hit.
    Retire(Action1);
    Action1 = std::make_unique<tWeaponAttack>(*this, *item);
    equippedWeapon = slot;
}

void tPlayer::EquipItem(int32_t slot) {
    tBItem* item = items[static_cast<size_t>(slot)].get();
    if (!item) return;
    Retire(Action2);
    Action2 = std::make_unique<tWeaponAttack>(*this, *item);
    equippedItem = slot;
}

void tPlayer::Retire(std::unique_ptr<tPlayerAction>& slot) {
    if (slot) retiredActions_.push_back(std::move(slot));
}

void tPlayer::RetireItem(std::unique_ptr<tBItem>& slot) {
    if (slot) retiredItems_.push_back(std::move(slot));
}

// Actions are released before items, because an item must outlive each retired attack that refers
// to it. An item kept for such an attack goes in a later step, once the attack has gone.
void tPlayer::ReleaseRetired() {
    // A replaced action stays while it runs or waits to run, and while a hit
    // that interrupted it may resume it.
    std::erase_if(retiredActions_, [this](const std::unique_ptr<tPlayerAction>& a) {
        if (a.get() == action || a.get() == NewAction) return false;
        if (a.get() == LastAction) {
            // Only the hit action goes back to LastAction. In any other case the pointer is
            // cleared before its action is destroyed, and a later resume that finds null falls
            // back to the default action.
            if (action == HitAction.get()) return false;
            LastAction = nullptr;
        }
        return true;
    });
    auto usedBy = [](const tPlayerAction* a, const tBItem* item) {
        // The cast gives null for a null pointer and for actions that are not attacks, so neither
        // holds on to an item.
        auto* attack = dynamic_cast<const tWeaponAttack*>(a);
        return attack && attack->info == item;
    };
    std::erase_if(retiredItems_, [&](const std::unique_ptr<tBItem>& item) {
        if (usedBy(Action1.get(), item.get()) || usedBy(Action2.get(), item.get())) return false;
        for (const auto& a : retiredActions_)
            if (usedBy(a.get(), item.get())) return false;
        return true;
    });
}

void PlayerClipOn(tobj& o) {
    // Objects other than the hero are left as they are.
    if (auto* p = dynamic_cast<tPlayer*>(&o)) p->clipOn = true;
}

// Null without a world or without a hero in it, so callers must test the result.
tPlayer* FindPlayer() { return World ? dynamic_cast<tPlayer*>(World->objects.FindKind(objkind::Player)) : nullptr; }
