#include "world/map.h"

#include "graphics/draw.h"
#include "shell/globals.h"
#include "world/tiles.h"

#include <algorithm>

namespace {

// Cell t at (x, y), in the over layer keyed by the cell's own over flag.
void DrawCell(int32_t t, int32_t x, int32_t y, uint8_t key, const TSprite& target) {
    if (const TSprite* image = CellPicture(t)) DrawSprite(target, x, y, *image, false, key);
}

// One axis of the visible range: first and last cell and the offset of the
// first cell. A negative view (a map smaller than the screen) places the map
// at -view; otherwise the range follows the scroll position.
void VisibleRange(int32_t view, int32_t scroll, int32_t extent, int32_t cell, int32_t count, int32_t& first,
                  int32_t& last, int32_t& off) {
    if (view < 0) {
        off = -view;
        first = 0;
        last = static_cast<int32_t>((static_cast<uint32_t>(view + extent) >> 5) + 1);
    } else {
        first = static_cast<int32_t>(static_cast<uint32_t>(scroll) >> 5);
        off = -(scroll % cell);
        last = static_cast<int32_t>((static_cast<uint32_t>(extent) >> 5) + static_cast<uint32_t>(first) + 1);
    }
    if (last >= count) last = count - 1;
}

} // namespace

const TSprite* CellPicture(int32_t t) {
    if (t <= 0 || t >= 666) return nullptr;
    const TTileInfo& tile = TileTable[t];
    if (tile.frames <= 0) return tile.loaded && tile.image.Surface ? &tile.image : nullptr;
    const int32_t i = static_cast<int32_t>((FrameCount >> 3) % static_cast<uint32_t>(tile.frames + 1));
    const int32_t t2 = i == 0 ? tile.self : tile.framelist[i - 1];
    if (t2 < 0 || t2 >= TileCount || !TileTable[t2].loaded || !TileTable[t2].image.Surface) return nullptr;
    return &TileTable[t2].image;
}

void tlevel::drawtile(int32_t x, int32_t y, int32_t tile, const TSprite& target) {
    if (tile > 0 && tile < 1023 && TileTable[tile].loaded) DrawSprite(target, x, y, TileTable[tile].image, false, KeyNone);
}

void tlevel::drawlayer(const std::vector<uint16_t>& layer, bool over, const TSprite& target) const {
    // Tile pictures may be larger than a cell and hang down and right from
    // their cell, so drawing starts up to 4 columns and 2 rows early.
    const int32_t colback = std::min(firstcol, 4), rowback = std::min(firstrow, 2);
    for (int32_t r = firstrow - rowback; r <= lastrow; ++r) {
        const int32_t y = offy - 32 * rowback + tileh * (r - firstrow + rowback);
        for (int32_t c = firstcol - colback; c <= lastcol; ++c) {
            const int32_t x = offx - 32 * colback + tilew * (c - firstcol + colback);
            const int32_t t = layer[static_cast<size_t>(c) + static_cast<size_t>(r) * cols];
            if (t > 0 && t < 666) DrawCell(t, x, y, over && TileTable[t].over ? KeySource : KeyNone, target);
        }
    }
}

// The range drawlayer draws, cut from the layers' picture.
bool tlevel::cutlayers(TLayerPicture& picture, TLayerPicture::Layers layers, const TSprite& target,
                       const platform::DamageRecord* since) {
    const int32_t colback = std::min(firstcol, 4), rowback = std::min(firstrow, 2);
    const int64_t x0 = int64_t(offx) - 32 * colback, y0 = int64_t(offy) - 32 * rowback;
    return picture.Draw(*this, layers, firstcol - colback, lastcol, firstrow - rowback, lastrow, x0, y0, target,
                        since);
}

void tlevel::visiblerange(int32_t vx, int32_t vy, const TSprite& target) {
    VisibleRange(vx, ScrollX, target.Width, tilew, cols, firstcol, lastcol, offx);
    VisibleRange(vy, ScrollY, target.Height, tileh, rows, firstrow, lastrow, offy);
}

void tlevel::drawmap(int32_t vx, int32_t vy, const TSprite& target) {
    visiblerange(vx, vy, target);
    baseFromPicture = cutlayers(basePicture, {&base, nullptr}, target);
    if (!baseFromPicture) drawlayer(base, false, target);
}

void tlevel::overmap(int32_t, int32_t, const TSprite& target) {
    overFromPicture = cutlayers(overPicture, {nullptr, &overlay}, target);
    if (!overFromPicture) drawlayer(overlay, true, target);
}

// The view is cut from the picture of both layers; while the game draws its
// objects the target notes where they drew, and the over layer is drawn again
// only there. The target goes on noting what else draws into it (the player
// bar, a notice), so that the next frame, if the view and its cells are as
// they were, copies only those pixels out of the picture again.
void tlevel::drawview(int32_t vx, int32_t vy, const TSprite& target, const std::function<void()>& between) {
    visiblerange(vx, vy, target);
    platform::Surface* surface = target.Surface.get();
    const platform::DamageRecord* since = nullptr;
    if (surface && surface->NotingSince(viewNoting)) {
        since = &surface->Noted();  // kept as it is until noting starts again
        surface->StopNoting();
    }
    if (!surface || !cutlayers(viewPicture, {&base, &overlay}, target, since)) {
        drawmap(vx, vy, target);
        if (between) between();
        overmap(vx, vy, target);
        return;
    }
    viewNoting = surface->StartNoting();
    if (between) between();
    if (surface->IsLost()) {
        // Lost on the way: the over layer is drawn as overmap draws it.
        surface->StopNoting();
        baseFromPicture = true;
        overmap(vx, vy, target);
        return;
    }
    viewPicture.OverAgain(surface->Noted(), target);
    baseFromPicture = overFromPicture = true;
}
