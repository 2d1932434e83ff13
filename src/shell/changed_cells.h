#pragma once
// The cells of a level that are no longer as its map file has them: bushes
// cut, rocks lifted, whatever the game or the level's script changed since
// the level was loaded.
#include <cstdint>
#include <vector>

class TMapp;

struct TChangedCell {
    bool over = false; // the over layer; else the base layer
    int32_t col = 0, row = 0;
    int32_t old = 0, now = 0; // the map's tile number, the level's
};

// Base layer first, then the over layer, each row by row.
std::vector<TChangedCell> ChangedCells(const TMapp& level);
