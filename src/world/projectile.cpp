#include "world/projectile.h"

#include "graphics/display.h"
#include "graphics/draw.h"
#include "shell/globals.h"
#include "world/world.h"

TSprite BulletFrame;

int32_t ProjectileTile(const std::string& tileset, int32_t tile) {
    if (tileset == "bland") {
        if (tile == 194 || tile == 199) return 216;
    } else if (tileset == "bcave") {
        if (tile == 3) return 2;
    }
    return tile;
}

tProjectile::tProjectile(int32_t x_, int32_t y_, int32_t dx_, int32_t dy_, std::string name_)
    : dx(dx_), dy(dy_), name(std::move(name_)) {
    x = x_;
    y = y_;
}

void tProjectile::calc() {
    AddClamped(x, dx);
    AddClamped(y, dy);
    if (!World || !World->level) return;
    tlevel& level = *World->level;
    // Cells by unsigned shift: a position left of or above the map becomes a
    // cell far outside it, which reads -1 and is never written.
    const auto col = static_cast<int32_t>(static_cast<uint32_t>(x) >> 5);
    const auto row = static_cast<int32_t>(static_cast<uint32_t>(y) >> 5);
    level.SetTile(col, row, ProjectileTile(World->tileset, level.GetTile(col, row)));
    if (x < 0 || y < 0 || x > level.pixw || y > level.pixh) World->objects.Kill(this);
}

void tProjectile::draw() { DrawSprite(BackBuffer, ScreenX(x), ScreenY(y), BulletFrame, true, KeySource); }
