#pragma once
// An attack with an item: the hero's body swings through the item's attack
// set while the weapon picture follows it; on the first step the weapon
// sounds and either fires its projectile or strikes the tile ahead (cutting
// bushes, breaking walls) and leaves a hit field there for the monsters.
#include "player/action.h"

#include <array>

class tBItem;

class tWeaponAttack : public tPlayerAction {
public:
    tWeaponAttack(tPlayer& owner, tBItem& item);
    ~tWeaponAttack() override;
    void setup() override;
    void call() override;

    tBItem* info;  // the item whose record drives the attack
    int32_t n = 0;
    // Room for a set of twelve pictures per facing: the item's set may be one
    // that another action uses whole ("tavpick" of the lift).
    std::array<TSprite, 48> frames{};

private:
    void Strike();
};

// Weapon picture (1-based into the item's effect pictures) per attack picture
// index, for weapons that shoot and for those that swing.
extern const std::array<int8_t, 24> ShootingPictures, SwingingPictures;
