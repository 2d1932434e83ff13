#pragma once
// The shotgun's bullet: a projectile of kind 5 with a 40 x 40 box; monsters
// take a hit of 5 from it.
#include "world/projectile.h"

class tShotgunBullet : public tProjectile {
public:
    tShotgunBullet(int32_t x, int32_t y, int32_t dx, int32_t dy, const std::string& name);
};
