#pragma once
// Tile set tables: one row per tile,
//   NUMBER NAME PICTURE SHAPE ATTR OVER [FRAME-TILE ...]
// PICTURE is a picture name (all its frames) or name:frame; SHAPE is the
// collision shape 0 to 28; ATTR a byte (2 marks wading water); OVER is "over"
// when the tile stands in the over layer and lets the ground show through its
// clear pixels, else "-". The numbers after OVER are the tiles that hold the
// picture's further animation frames; they get the same shape, attr and over.
#include "errors.h"
#include "library.h"
#include "world/tile_set_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace artgen {

struct TileRow {
    int number = 0;
    std::string name;
    std::string picture;  // "-" for a tile without image
    int firstFrame = 0;
    bool explicitFrame = false;
    int shape = 0, attr = 0;
    bool over = false;
    std::vector<int> frameTiles;
    Where where;
};

struct TileTable {
    std::string name;  // the tile set's name: "bland" for "bland.table"
    std::vector<TileRow> rows;
};

TileTable ParseTileTable(std::string_view text, const std::string& fileName, const std::string& setName);

// The records of the tile set file, sorted by tile number, one per row and
// one per animation frame tile. Checks the pictures against the rows.
std::vector<TileRecord> BuildTileRecords(const TileTable& table, Library& lib);

// The canvas of a tile as the table shows it (frame 0 of its picture).
const Canvas* TileCanvas(const TileTable& table, Library& lib, int number, int frame = 0);

} // namespace artgen
