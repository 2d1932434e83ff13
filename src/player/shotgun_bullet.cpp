/*
 * Sets kind and size once the tProjectile base has been constructed.
 */
#include "player/shotgun_bullet.h"

tShotgunBullet::tShotgunBullet(int32_t px, int32_t py, int32_t vx, int32_t vy, const std::string& setName)
    : tProjectile(px, py, vx, vy, setName) {
    kind = objkind::ShotgunBullet;
    w = 40;
    h = 40;
}
