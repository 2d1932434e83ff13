/*
 * Builds the records that describe the hero's equipment, and the objects that hold them. The
 * weapons share one base record and differ in their held offsets, damage and, for the shotgun, the
 * way they attack. An item object keeps its own copy of the record and loads its pictures into
 * that copy, so the record passed in can be a temporary.
 */
#include "player/item.h"

#include "graphics/display.h"
#include "graphics/draw.h"
#include "player/shotgun_bullet.h"
#include "shell/globals.h"

namespace {

// In the order down, right, up, left: a stab to the right lands 24 pixels right of the centre and
// makes a field 34 wide and 70 high.
constexpr TFacingPairs StabPoints{{{-3, 50}, {24, 0}, {-3, -20}, {-24, 0}}};
constexpr TFacingPairs StabFields{{{60, 50}, {34, 70}, {60, 50}, {34, 70}}};

tbitemInfo Weapon(const std::array<TPair, 24>& held, int32_t damage) {
    tbitemInfo i;
    i.attackSet = "tavswng2";
    i.strikePoints = StabPoints;
    i.fieldSizes = StabFields;
    i.itemClass = 2;
    i.rate = 4;
    i.fieldLife = 10;
    i.damage = damage;
    i.strikes = 1;
    i.heldOffsets = held;
    i.sound = "Sword1.wav";
    return i;
}

} // namespace

tbitemInfo HerbInfo() {
    // The fields not set here keep their defaults: no strike, no projectile, no damage and no
    // sound.
    tbitemInfo i;
    i.attackSet = "tavpick";
    i.itemClass = 1;
    i.rate = 4;
    return i;
}

tbitemInfo DaggerInfo() {
    return Weapon({{{0, 4},    {-5, -7},  {-16, -10}, {-23, -6}, {-28, 0},  {-35, 3},  {2, 21},  {6, 15},
                    {13, 6},   {9, 0},    {8, -3},    {3, -4},   {-23, 20}, {-13, 33}, {-2, 40}, {7, 38},
                    {13, 32},  {12, 27},  {-19, 22},  {-25, 15}, {-34, 6},  {-30, 0},  {-20, -2}, {-14, -4}}},
                  1);
}

tbitemInfo SwordInfo() {
    return Weapon({{{0, 5},    {-6, -5},  {-18, -10}, {-32, 4},  {-35, 1},  {-44, 4},  {0, 27},  {3, 23},
                    {12, 7},   {8, -1},   {6, -1},    {2, -3},   {-35, 19}, {-23, 31}, {-1, 50}, {6, 43},
                    {12, 38},  {12, 31},  {-27, 27},  {-32, 22}, {-44, 8},  {-38, 0},  {-28, -1}, {-22, -4}}},
                  3);
}

tbitemInfo ShotgunInfo() {
    // Weapon fills in the common values first; the rate of 4 and the damage of 3 stay, while the
    // lines below replace the rest of what a shotgun does differently.
    tbitemInfo i = Weapon({{{0, 0},   {7, 20},   {-7, 3},   {-7, 3},   {-6, 14},  {-7, 3},   {0, 0},   {6, 20},
                            {2, 7},   {2, 7},    {0, 18},   {2, 7},    {-10, 19}, {5, 21},   {0, 0},   {0, 0},
                            {0, 0},   {0, 0},    {0, 0},    {-24, 20}, {-24, 7},  {-22, 7},  {-20, 18}, {-24, 7}}},
                          3);
    // Both a strike and a projectile: the projectile wins, so the strike
    // points and field sizes stay zero.
    i.attackSet = "tavshot";
    i.attackOffsets = {{{6, 10}, {37, -10}, {0, -21}, {-30, -13}}};
    i.strikePoints = {};
    i.fieldSizes = {};
    i.projectile = CreateProjectile<tShotgunBullet>;
    i.sound = "shotgn2.wav";
    return i;
}

tBItem::tBItem(const std::string& name, const tbitemInfo& info) : name(name), info(info) {
    x = info.x;
    y = info.y;
    // The parameter hides the member, and this-> reaches the item's own copy, the one the
    // destructor frees. The icon set takes a suffix: "dagger" loads "dagger_i".
    LoadFrames(this->info.effectFrames, 15, name, true);
    LoadFrames(icon, 0, name + "_i", false);
}

tBItem::~tBItem() {
    FreeFrames(info.effectFrames, 15, name);
    FreeFrames(icon, 0, name + "_i");
}

void tBItem::draw() { DrawSprite(BackBuffer, ScreenX(info.x), ScreenY(info.y), icon[0], true, KeySource); }

tobj* BuildLyingItem(const std::string& itemName, int32_t px, int32_t py) {
    // Apart from the position, these are the values of HerbInfo.
    tbitemInfo info;
    info.x = px;
    info.y = py;
    info.attackSet = "tavpick";
    info.itemClass = 1;
    info.rate = 4;
    return new tBItem(itemName, info);
}
