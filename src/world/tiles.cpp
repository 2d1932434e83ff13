#include "world/tiles.h"

#include "graphics/display.h"
#include "platform/files.h"
#include "platform/io_error.h"
#include "shell/globals.h"
#include "world/tile_set_file.h"
#include "world/tile_image.h"

#include <algorithm>

TTileTable TileTable;

namespace {

void ReadTileSet(TTileTable& table, const std::string& fileName) {
    const std::vector<uint8_t> data = platform::ReadWholeFile(fileName);
    // Without a single tile the level would show nothing and block everywhere.
    if (data.empty()) throw IoError(fileName, "the tile set is empty");
    TileSetReader reader(data);
    TileRecord rec;
    while (!reader.AtEnd()) {
        size_t imageOffset = 0;
        reader.ReadHeader(rec, imageOffset);
        const int32_t t = rec.number;
        if (t >= 0 && t < TileCount) {
            TTileInfo& tile = table[t];
            tile.shape = rec.shape;
            tile.attr = rec.attr;
            // The table keeps 20 frames; a longer list is read past and the
            // animation cycles through the 20 kept, never beyond them.
            const int32_t n = static_cast<int32_t>(rec.frames.size());
            tile.frames = std::min(n, MaxTileFrames);
            tile.framelist.fill(0);
            std::copy_n(rec.frames.begin(), tile.frames, tile.framelist.begin());
            tile.over = rec.over;
            tile.self = static_cast<int16_t>(t);
        }
        reader.SkipPixels(rec);  // checks that the file holds the picture whole
        if (t >= FirstImageTile && t <= LastImageTile) {
            TTileInfo& tile = table[t];
            tile.loaded = 1;
            LoadTileImage(tile.image, data, imageOffset, fileName, UseSoftwareFix);
        }
    }
}

} // namespace

void LoadTiles(const std::string& fileName) { LoadTilesInto(TileTable, fileName); }

void LoadTilesInto(TTileTable& table, const std::string& fileName) {
    ioerr::In(fileName, [&] { ReadTileSet(table, fileName); });
}

void ClearTiles() {
    for (TTileInfo& tile : TileTable)
        if (tile.loaded) FreeSprites(tile.image);
    TileTable.fill(TTileInfo{});
}
