#pragma once
// The level map: a grid of 32 x 32 pixel cells in two layers. The base layer
// is drawn under the objects and walked on; the over layer (tree tops, roofs)
// is drawn over them. Tile number 0 is an empty cell in both layers.
#include "graphics/sprite.h"
#include "world/level_info.h"
#include "world/map_picture.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class TMapp {
public:
    // Reads a map file's bytes (see map_file.h); a file without the "Mapp"
    // signature gives an empty map. Short layers throw IoError.
    TMapp(int32_t tw, int32_t th, std::span<const uint8_t> mapFile);
    virtual ~TMapp() = default;
    virtual void drawtile(int32_t x, int32_t y, int32_t tile, const TSprite& target) = 0;

    // -1 outside the map, else the base-layer value.
    int32_t GetTile(int32_t col, int32_t row) const;
    // Inside the map the base cell takes the low 16 bits; outside nothing.
    void SetTile(int32_t col, int32_t row, int32_t value);

    int32_t tilew = 32, tileh = 32;
    int32_t cols = 0, rows = 0;
    int32_t pixw = 0, pixh = 0;
    std::vector<uint16_t> base, overlay;  // cell (c, r) at c + r * cols
    // The layers as the map file has them, before the game or the level's
    // script changed a cell.
    std::vector<uint16_t> mapBase, mapOverlay;
};

class tlevel : public TMapp {
public:
    using TMapp::TMapp;
    void drawtile(int32_t x, int32_t y, int32_t tile, const TSprite& target) override;
    // The visible part of the base layer. The column and row range come from
    // ScrollX/ScrollY unless the view is negative (a map narrower than the
    // screen), and are kept for the overmap that follows.
    virtual void drawmap(int32_t vx, int32_t vy, const TSprite& target);
    // The over layer over the range and offsets of the last drawmap; its own
    // vx and vy are not used.
    virtual void overmap(int32_t vx, int32_t vy, const TSprite& target);
    // The view as drawmap, then `between` (the objects), then overmap draw
    // it, with the arguments of drawmap.
    virtual void drawview(int32_t vx, int32_t vy, const TSprite& target, const std::function<void()>& between);
    // The last drawmap and overmap, or the last drawview, were cut from the
    // layers' pictures, not drawn tile by tile.
    bool DrewFromPictures() const { return baseFromPicture && overFromPicture; }

    TLevelInfo info;  // the header of this level, copied when it was loaded
    std::string name; // the level it is the map of (its script is name + ".lvl")

private:
    void drawlayer(const std::vector<uint16_t>& layer, bool over, const TSprite& target) const;
    void visiblerange(int32_t vx, int32_t vy, const TSprite& target);
    bool cutlayers(TLayerPicture& picture, TLayerPicture::Layers layers, const TSprite& target,
                   const platform::DamageRecord* since = nullptr);
    int32_t firstcol = 0, lastcol = -1, firstrow = 0, lastrow = -1;
    int32_t offx = 0, offy = 0;
    TLayerPicture basePicture, overPicture;  // each layer, whole
    TLayerPicture viewPicture;               // both layers, the over one over the base
    uint64_t viewNoting = 0;                 // the target's noting since the last drawview
    bool baseFromPicture = false, overFromPicture = false;
};

// The picture a cell of tile number t draws now: the tile's own, or for an
// animated tile that of its frame now (all step together every 8 drawn
// frames); none when it draws nothing (tile 0, 666 and above, no picture).
const TSprite* CellPicture(int32_t t);
