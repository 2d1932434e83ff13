// The real game, headless, on a data folder of two levels: the start level is
// drawn in the first game frame, and a level change asked for by the input
// script slides the next level in from the right.
#include "platform/video.h"
#include "support/test_data.h"
#include "world/map_file.h"
#include "world/tile_set_file.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

constexpr uint16_t Green = 0x07e0, Blue = 0x001f;

std::vector<uint8_t> Map(uint16_t tile) {
    MapLayers m;
    m.cols = 20;
    m.rows = 15;
    m.base.assign(300, tile);
    m.overlay.assign(300, 0);
    return EncodeMap(m);
}

TileRecord SolidTile(int32_t number, uint16_t colour) {
    TileRecord r;
    r.number = number;
    r.shape = 1;
    r.width = r.height = 32;
    r.pixels.assign(32 * 32, colour);
    return r;
}

} // namespace

TEST(LevelChangeRun, StartLevelFirstFrameThenASlideToTheRight) {
    TestData data;
    data.levels.clear();
    data.AddText(data.levels, "game.cfg", "320\n240\nstart\n-\n");
    data.AddText(data.levels, "init.lvl", "");
    data.AddText(data.levels, "start.lvl", "map = 'start'\ntileset = 'fields'\nright = 'east'\n");
    data.AddText(data.levels, "east.lvl", "map = 'east'\nleft = 'start'\n");
    data.levels.push_back({"start.map", Map(1)});
    data.levels.push_back({"east.map", Map(2)});
    data.Write();
    const std::vector<uint8_t> tiles = EncodeTileSet({SolidTile(1, Green), SolidTile(2, Blue)});
    std::ofstream(data / "fields.Tiles", std::ios::binary).write(reinterpret_cast<const char*>(tiles.data()), tiles.size());

    // New Game is chosen at tick 110; the game's first frame is presented at
    // tick 111. The level change is asked for at tick 200; the slide's ten
    // frames are presented at ticks 201 to 210 and the next game frame at 211.
    std::ofstream(data / "run.txt") << "110 tap Return\n"
                                       "111 shot first.png\n"
                                       "111 dump first.json\n"
                                       "200 level east 2\n"
                                       "206 shot sliding.png\n"
                                       "211 shot after.png\n"
                                       "211 dump after.json\n"
                                       "212 quit\n";
    std::string err;
    ASSERT_EQ(RunGame({"--headless", "--data", data.Folder(), "--seed", "1", "--input", data / "run.txt",
                       "--shot-dir", data.Folder()}, &err), 0) << err;
    EXPECT_NE(ReadTextFile(data / "first.json").find("\"frameCount\":1,"), std::string::npos);
    EXPECT_NE(ReadTextFile(data / "after.json").find("\"levelWaiting\":false"), std::string::npos);
    // The hero came in just inside the left edge (its feet box reaches 13 left).
    EXPECT_NE(ReadTextFile(data / "after.json").find("\"player\":{\"x\":14,\"y\":240"), std::string::npos);

    auto first = platform::LoadPng(data / "first.png");
    auto sliding = platform::LoadPng(data / "sliding.png");
    auto after = platform::LoadPng(data / "after.png");
    ASSERT_TRUE(first && sliding && after);
    for (int y : {0, 240, 479}) {
        for (int x : {0, 318, 319, 639}) {
            EXPECT_EQ(first->Row(y)[x], Green) << x << "," << y;
            EXPECT_EQ(after->Row(y)[x], Blue) << x << "," << y;
        }
        // the sixth frame of the slide: the new level has come in from the
        // right as far as column 639 - 5 * 64
        EXPECT_EQ(sliding->Row(y)[0], Green);
        EXPECT_EQ(sliding->Row(y)[318], Green);
        EXPECT_EQ(sliding->Row(y)[319], Blue);
        EXPECT_EQ(sliding->Row(y)[639], Blue);
    }
}
