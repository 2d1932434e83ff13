#pragma once
// The tile table: what every tile number looks like, how it animates, how it
// blocks and what it is made of. One table for the whole game, refilled from
// a tile set file ("<name>.Tiles" in the data folder) when a level with
// another tile set becomes current.
#include "graphics/sprite.h"

#include <array>
#include <cstdint>
#include <string>

inline constexpr int32_t TileCount = 1024;       // tile numbers 0..1023
inline constexpr int32_t FirstImageTile = 1;     // only 1..665 can have images
inline constexpr int32_t LastImageTile = 665;
inline constexpr int32_t MaxTileFrames = 20;     // animation frames kept per tile

struct TTileInfo {
    TSprite image;
    uint8_t shape = 0;   // collision shape 0..28 (shapes.h)
    uint8_t attr = 0;    // 2: water, where the hero wades
    int32_t frames = 0;  // extra animation frames; 0 or less for a still tile
    int16_t self = 0;    // the first entry of the animation cycle
    std::array<int16_t, MaxTileFrames> framelist{};
    uint8_t over = 0;    // drawn with the source colour key in the over layer
    uint8_t loaded = 0;  // the record has an image
};

using TTileTable = std::array<TTileInfo, TileCount>;
extern TTileTable TileTable;

// Fills the table from a tile set file in the working directory. The pixels
// go into new sprites the direct way, or the converted way when
// UseSoftwareFix is set; each sprite remembers the file and its position so
// that a lost surface can be refilled. Errors name the file.
void LoadTiles(const std::string& fileName);
// The same into a table of the caller's (a level change loads the new set
// aside, so that a set that cannot be read leaves the current one alone).
void LoadTilesInto(TTileTable& table, const std::string& fileName);
// Frees every loaded image and zeroes the table.
void ClearTiles();
