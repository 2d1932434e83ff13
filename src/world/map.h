#pragma once
// The level map: two layers of 32 x 32 cells.
// (Outline: the map file reader, the tile table and the walk test follow.)
#include "graphics/sprite.h"

#include <cstdint>
#include <string>
#include <vector>

class TMapp {
public:
    TMapp(int32_t tw, int32_t th, const std::string& fileName);
    virtual ~TMapp() = default;
    virtual void drawtile(int32_t x, int32_t y, int32_t tile, const TSprite& target) = 0;

    int32_t tilew = 32, tileh = 32;
    int32_t cols = 0, rows = 0;
    int32_t pixw = 0, pixh = 0;
    std::vector<uint16_t> base, overlay;
};

class tlevel : public TMapp {
public:
    using TMapp::TMapp;
    void drawtile(int32_t x, int32_t y, int32_t tile, const TSprite& target) override;
    virtual void drawmap(int32_t vx, int32_t vy, const TSprite& target);
    virtual void overmap(int32_t vx, int32_t vy, const TSprite& target);
};
