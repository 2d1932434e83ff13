#pragma once
// tProjectile: something fired across the level (the shotgun's bullets). It
// flies in a straight line through walls and monsters alike, breaks the tiles
// it passes over, and is removed once it has left the map. Projectiles draw
// the one shared bullet picture.
#include "graphics/sprite.h"
#include "world/object.h"

#include <cstdint>
#include <string>

// The bullet picture (frame set "bullets"): the hero loads it when it is
// created and gives it back when it is destroyed.
extern TSprite BulletFrame;

class tProjectile : public tobj {
public:
    tProjectile(int32_t x, int32_t y, int32_t dx, int32_t dy, std::string name);
    void calc() override;  // flies, breaks tiles, leaves the map
    void draw() override;  // BulletFrame, centred on the position

    int32_t dx = 0, dy = 0;
    std::string name;  // the frame-set name it was made with; kept, not used
};

// A class of projectile as a weapon's record holds it: making one goes through
// the class, so a weapon fires whatever its record names.
using tProjectileClass = tProjectile* (*)(int32_t x, int32_t y, int32_t dx, int32_t dy, const std::string& name);

template <class T>
tProjectile* CreateProjectile(int32_t x, int32_t y, int32_t dx, int32_t dy, const std::string& name) {
    return new T(x, y, dx, dy, name);
}

// What a projectile leaves of the tile it flies over in a tile set: the
// fields' grass and flowers of "bland" are mown down to bare ground, the
// cracked walls of "bcave" break open. Any other tile stays.
int32_t ProjectileTile(const std::string& tileset, int32_t tile);
