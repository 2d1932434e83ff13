#pragma once
// The hero: tPlayer, the one world object the player steers, and its only
// concrete class tTeenPlayer, which equips it. Once per world step `calc`
// reads the controls, runs the current action, keeps the hero out of walls,
// takes the map-edge exits, moves the camera, reacts to what it touches,
// watches for the two typed codes and tests whether the game is won.
//
// Everything the hero does over time is an action object (action.h); the
// hero owns one of each and switches between them at the end of a step.
#include "graphics/layered_picture.h"
#include "graphics/sprite.h"
#include "player/action.h"
#include "player/item.h"
#include "world/object.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

inline constexpr int32_t PageSlots = 43;
inline constexpr int32_t MaxItems = 2, MaxWeapons = 3;
// Fixed slots of the two pages.
inline constexpr int32_t SlotDagger = 0, SlotSword = 1, SlotShotgun = 2;
inline constexpr int32_t SlotHerb = 0, SlotBeer = 1;

class tPlayer : public tobj {
public:
    tPlayer(int32_t x, int32_t y);  // the bar's frame sets, no actions yet
    ~tPlayer() override;

    void calc() override;
    void draw() override;                        // player_draw.cpp
    void drawat(int32_t, int32_t) override {}    // the level-change slides leave the hero out
    virtual void drawstats(const TSprite& target);
    void DrawPlayerBar(int32_t x, int32_t y);
    // Where the bar stands now: at the top of the screen, or at the bottom
    // while the hero is near the top; and the screen box its pieces cover.
    int32_t BarTop() const;
    struct TBarArea {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    };
    TBarArea BarArea() const;

    void controls();
    void CheckActions();
    void changeaction(tPlayerAction* a);
    bool checkclip(int32_t fromX, int32_t fromY);  // true when a new level was loaded
    void CheckHits();
    void HitObject(tobj& o);
    void CheckCodes();

    // Equipment. A replaced item or attack is kept until nothing refers to
    // it any more, so that an attack given away while it runs finishes.
    void GiveWeapon(int32_t slot, const std::string& name, const tbitemInfo& info);  // and equips it
    void GiveItem(int32_t slot, const std::string& name, const tbitemInfo& info);
    void GiveShotgun();
    void EquipWeapon(int32_t slot);
    void EquipItem(int32_t slot);

    std::array<TSprite, 30> barFrames{};    // "bar"
    std::array<TSprite, 11> faceFrames{};   // "barf"
    std::array<TSprite, 10> digitFrames{};  // "number"
    std::array<std::unique_ptr<tBItem>, PageSlots> items;    // page 0
    std::array<std::unique_ptr<tBItem>, PageSlots> weapons;  // page 1
    std::array<TSprite, 7> bushFrames{};    // "bush": 0 lifted, 1..6 the cut animation
    bool bushCut = false;
    std::array<TSprite, 6> rockFrames{};    // "rock"
    std::array<TSprite, 7> potFrames{};     // "pot"
    int32_t bushX = 0, bushY = 0;
    std::array<TSprite, 4> carryFrames{};   // "tavpu": raised arms per facing
    int32_t itemCount = 0, weaponCount = 0;
    int32_t oldX = 0, oldY = 0;
    int32_t page = 0;

    tPlayerAction* action = nullptr;
    tPlayerAction* NewAction = nullptr;
    tPlayerAction* LastAction = nullptr;
    std::unique_ptr<tPlayerAction> DefaultAction, HitAction, Action1, Action2, RunAction, ThrowAction,
        PickUpAction, WaitAction, JumpAction, DoItAction, DeathAction, Inventory;

    TSprite body, lower, held, face;
    int32_t equippedWeapon = 0, equippedItem = 0;
    int32_t bodyX = 0, bodyY = 0;
    int32_t heldX = 0, heldY = 0;
    int32_t restX = 0, restY = 0;
    int32_t jumpHeight = 0;
    int32_t idleTicks = 0;
    int32_t hurtTimer = 0;
    int32_t health = 0, maxHealth = 0, money = 0;
    int32_t facing = 0;
    int32_t speed = 0;
    int32_t headingX = 0, headingY = 0;
    bool keyLeft = false, keyRight = false, keyUp = false, keyDown = false, keyAny = false;
    bool jumping = false;
    bool actionsOn = false;
    bool carrying = false;
    bool clipOn = false;
    bool controlsOn = false;
    // What hurt the hero last, by the place it touched the hero from: the
    // field itself may be gone before the hurt action starts a step later.
    struct {
        bool known = false;
        int32_t x = 0, y = 0;
    } enemy;

protected:
    void Retire(std::unique_ptr<tPlayerAction>& slot);
    void RetireItem(std::unique_ptr<tBItem>& slot);
    void ReleaseRetired();

private:
    std::vector<std::unique_ptr<tPlayerAction>> retiredActions_;
    std::vector<std::unique_ptr<tBItem>> retiredItems_;
    TLayeredPicture bar_;  // the bar's pieces as the last DrawPlayerBar left them
};

class tTeenPlayer : public tPlayer {
public:
    tTeenPlayer(int32_t x, int32_t y);
};

// Latches that make F5 and F6 act once per press (and Tab, which opens the
// inventory).
extern bool F5Released, F6Released, TabReleased;

// Switches the hero's clip check on when a new level becomes current.
void PlayerClipOn(tobj& o);
// The hero of the running game (the first object of kind 1), if any.
tPlayer* FindPlayer();
