/*
 * Draws a level straight from TileTable, one cell at a time. drawmap works out the visible cells
 * and the pixel offset with Range and keeps them in members, and Layer walks those cells for
 * either layer. overmap ignores its own view arguments and uses what drawmap kept, so drawmap has
 * to run first, as it does in drawview.
 */
#include "support/cell_by_cell_level.h"

#include "graphics/draw.h"
#include "shell/globals.h"
#include "world/map_file.h"
#include "world/tiles.h"

#include <algorithm>

namespace {

std::vector<uint8_t> Encode(const tlevel& level) {
    MapLayers m;
    m.cols = uint16_t(level.cols);
    m.rows = uint16_t(level.rows);
    m.base = level.base;
    m.overlay = level.overlay;
    return EncodeMap(m);
}

// A negative view puts the map's start inside the picture: view -64 with extent 320 gives off 64
// and cells 0 to 9. Otherwise scroll 70 with cell 32 and extent 320 gives first 2, off -6 and last
// 13. The last cell is inclusive and cut to count - 1, so no cell past the map is read.
void Range(int32_t view, int32_t scroll, int32_t extent, int32_t cell, int32_t count, int32_t& first, int32_t& last,
           int32_t& off) {
    if (view < 0) {
        off = -view;
        first = 0;
        last = int32_t((uint32_t(view + extent) >> 5) + 1);
    } else {
        first = int32_t(uint32_t(scroll) >> 5);
        off = -(scroll % cell);
        last = int32_t((uint32_t(extent) >> 5) + uint32_t(first) + 1);
    }
    if (last >= count) last = count - 1;
}

void Cell(int32_t t, int32_t x, int32_t y, uint8_t key, const TSprite& target) {
    const TTileInfo& tile = TileTable[size_t(t)];
    if (tile.frames <= 0) {
        if (tile.loaded) DrawSprite(target, x, y, tile.image, false, key);
        return;
    }
    // The picture changes every 8 frames, from self through the framelist: with frames 2,
    // FrameCount 8 to 15 shows framelist[0], 16 to 23 framelist[1], and 24 is back at self.
    const int32_t i = int32_t((FrameCount >> 3) % uint32_t(tile.frames + 1));
    const int32_t t2 = i == 0 ? tile.self : tile.framelist[size_t(i - 1)];
    if (t2 >= 0 && t2 < TileCount && TileTable[size_t(t2)].loaded)
        DrawSprite(target, x, y, TileTable[size_t(t2)].image, false, key);
}

} // namespace

CellByCellLevel::CellByCellLevel(const tlevel& level) : tlevel(32, 32, Encode(level)) {
    // Encode passes on only the size and the two layers, so header and name are copied here.
    info = level.info;
    name = level.name;
}

void CellByCellLevel::drawmap(int32_t vx, int32_t vy, const TSprite& target) {
    Range(vx, ScrollX, target.Width, tilew, cols, firstcol_, lastcol_, offx_);
    Range(vy, ScrollY, target.Height, tileh, rows, firstrow_, lastrow_, offy_);
    Layer(base, false, target);
}

void CellByCellLevel::overmap(int32_t, int32_t, const TSprite& target) { Layer(overlay, true, target); }

void CellByCellLevel::drawview(int32_t vx, int32_t vy, const TSprite& target, const std::function<void()>& between) {
    drawmap(vx, vy, target);
    if (between) between();
    overmap(vx, vy, target);
}

void CellByCellLevel::Layer(const std::vector<uint16_t>& layer, bool over, const TSprite& target) const {
    // Up to 4 columns and 2 rows before the first visible cell.
    const int32_t colback = std::min(firstcol_, 4), rowback = std::min(firstrow_, 2);
    for (int32_t r = firstrow_ - rowback; r <= lastrow_; ++r) {
        const int32_t y = offy_ - 32 * rowback + tileh * (r - firstrow_ + rowback);
        for (int32_t c = firstcol_ - colback; c <= lastcol_; ++c) {
            const int32_t x = offx_ - 32 * colback + tilew * (c - firstcol_ + colback);
            const int32_t t = layer[size_t(c) + size_t(r) * size_t(cols)];
            // Cell numbers outside 1 to 665 draw nothing. KeySource is used only in the over
            // layer, and there only for tiles marked over.
            if (t > 0 && t < 666) Cell(t, x, y, over && TileTable[size_t(t)].over ? KeySource : KeyNone, target);
        }
    }
}
