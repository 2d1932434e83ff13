/*
 * Decodes a map file into two working layers and a second copy of each, then offers bounds-checked
 * reads and writes of the base layer alone.
 */
#include "world/map.h"

#include "world/map_file.h"

TMapp::TMapp(int32_t tw, int32_t th, std::span<const uint8_t> mapFile) : tilew(tw), tileh(th) {
    MapLayers layers = DecodeMap(mapFile);
    cols = layers.cols;
    rows = layers.rows;
    base = std::move(layers.base);
    overlay = std::move(layers.overlay);
    mapBase = base;
    mapOverlay = overlay;
    pixw = cols * tilew;
    pixh = rows * tileh;
}

int32_t TMapp::GetTile(int32_t col, int32_t row) const {
    // Without the column test, col == cols would silently reach the first cell of the next row.
    if (col < 0 || col >= cols || row < 0 || row >= rows) return -1;
    return base[static_cast<size_t>(col) + static_cast<size_t>(row) * cols];
}

void TMapp::SetTile(int32_t col, int32_t row, int32_t value) {
    if (col < 0 || col >= cols || row < 0 || row >= rows) return;
    base[static_cast<size_t>(col) + static_cast<size_t>(row) * cols] = static_cast<uint16_t>(value);
}
