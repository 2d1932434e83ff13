// The world's hot paths: both map layers for a full 640 x 480 view, and the
// walk test of the hero's feet box.
#include "graphics/display.h"
#include "shell/globals.h"
#include "world/map.h"
#include "world/map_file.h"
#include "world/shapes.h"
#include "world/tiles.h"

#include <benchmark/benchmark.h>

namespace {

// A 60 x 40 map of varied tiles: every base cell drawn, one over cell in four
// keyed, a few animated tiles, as a busy outdoor level looks.
tlevel BusyLevel() {
    ClearTiles();
    for (int t = 1; t <= 64; ++t) {
        TTileInfo& tile = TileTable[t];
        CreateSprite(tile.image, 32, 32, false);
        ClearSprite(tile.image, RGBTo16(uint8_t(t * 4), uint8_t(200 - t), 90));
        tile.loaded = 1;
        tile.self = int16_t(t);
        tile.shape = 1;
        tile.over = t > 48;
    }
    for (int t = 60; t <= 64; ++t) {
        TileTable[t].frames = 2;
        TileTable[t].framelist[0] = int16_t(t - 1);
        TileTable[t].framelist[1] = int16_t(t - 2);
    }
    MapLayers m;
    m.cols = 60;
    m.rows = 40;
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.cols; ++c) {
            m.base.push_back(uint16_t(1 + (c * 7 + r * 3) % 64));
            m.overlay.push_back((c + r) % 4 == 0 ? uint16_t(49 + (c + r) % 16) : 0);
        }
    return tlevel(32, 32, EncodeMap(m));
}

void BM_DrawMapAndOverMap(benchmark::State& state) {
    tlevel level = BusyLevel();
    TSprite screen;
    CreateSprite(screen, 640, 480, false);
    ScrollX = 500;  // not on a cell boundary: 21 + 1 columns and 16 + 1 rows show
    ScrollY = 300;
    for (auto _ : state) {
        ++FrameCount;
        level.drawmap(ScrollX, ScrollY, screen);
        level.overmap(ScrollX, ScrollY, screen);
        benchmark::DoNotOptimize(screen.Surface->Lock());
    }
    state.SetItemsProcessed(state.iterations());
    ClearTiles();
}
BENCHMARK(BM_DrawMapAndOverMap);

void BM_WalkTestHeroFeet(benchmark::State& state) {
    tlevel level = BusyLevel();
    const TClipRect feet{-13, 10, 13, 36};  // the hero's walk box
    int32_t x = 100;
    for (auto _ : state) {
        x = x >= 1800 ? 100 : x + 3;
        benchmark::DoNotOptimize(WalkTest(x, 600, feet, level));
    }
    state.SetItemsProcessed(state.iterations());
    ClearTiles();
}
BENCHMARK(BM_WalkTestHeroFeet);

} // namespace
