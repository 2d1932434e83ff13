#pragma once
// The hero's equipment: the item record (how an item looks and, used as a
// weapon, how its attack looks, sounds and strikes), the item object, and the
// built-in records of the herb (also the beer), dagger, sword and shotgun.
#include "player/frames.h"
#include "world/object.h"
#include "world/projectile.h"

#include <array>
#include <cstdint>
#include <string>


struct tbitemInfo {
    int32_t x = 0, y = 0;            // where an item lying in a level is
    std::string attackSet;           // the hero's body during the attack
    TFacingPairs attackOffsets{};    // body offsets of the attack (carried, not applied)
    TFacingPairs strikePoints{};     // the point a striking weapon hits, from the hero's centre
    TFacingPairs fieldSizes{};       // width and height of the hit field made there
    int32_t itemClass = 0;           // 1 plain item, 2 weapon
    int32_t rate = 0;                // counter steps per attack picture
    int32_t fieldLife = 0;
    int32_t damage = 0;
    int32_t strikes = 0;             // 1: strikes the tile and makes a hit field
    tProjectileClass projectile = nullptr;  // fires this instead
    std::array<TSprite, 16> effectFrames{}; // the weapon pictures (the set named after the item)
    std::array<TPair, 24> heldOffsets{};    // weapon picture offset per attack picture
    std::string sound;
};

// The built-in records.
tbitemInfo HerbInfo();  // the beer uses it too
tbitemInfo DaggerInfo();
tbitemInfo SwordInfo();
tbitemInfo ShotgunInfo();

// An item: carried in the hero's pages, or lying in a level where it is only
// drawn (its kind stays 0, so touching it does nothing).
class tBItem : public tobj {
public:
    tBItem(const std::string& name, const tbitemInfo& info);
    ~tBItem() override;

    void calc() override {}
    void draw() override;

    std::string name;
    std::array<TSprite, 1> icon{};  // the set name + "_i"
    tbitemInfo info;                // owned copy
};

// An item of any other name that a level script places at (x, y): only drawn,
// with the plain item's record.
tobj* BuildLyingItem(const std::string& name, int32_t x, int32_t y);
