// The real game, headless: the hero walks off the edge into a level whose
// monster list does not exist. The load fails with the file error, the game
// says so once and goes on.
#include "support/test_data.h"
#include "world/map_file.h"
#include "world/tile_set_file.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(MissingListRun, ALevelNamingAMissingListFailsItsLoadAndTheGameGoesOn) {
    TestData data;
    data.levels.clear();
    data.AddText(data.levels, "game.cfg", "600\n240\nstart\n\n");
    data.AddText(data.levels, "init.lvl", "");
    data.AddText(data.levels, "start.lvl", "map = 'start'\ntileset = 'open'\nright = 'east'\n");
    data.AddText(data.levels, "east.lvl", "map = 'start'\nleft = 'start'\nmonsterlist = 'nowhere'\n"
                                          "createobj(orc, 100, 100)\n");
    MapLayers map;
    map.cols = 20;
    map.rows = 15;
    map.base.assign(300, 1);
    map.overlay.assign(300, 0);
    data.levels.push_back({"start.map", EncodeMap(map)});
    data.Write();
    TileRecord open;
    open.number = 1;
    open.shape = 1;
    open.width = open.height = 32;
    open.pixels.assign(32 * 32, 0x07e0);
    const std::vector<uint8_t> tiles = EncodeTileSet({open});
    std::ofstream(data / "open.Tiles", std::ios::binary)
        .write(reinterpret_cast<const char*>(tiles.data()), std::streamsize(tiles.size()));
    std::ofstream(data / "run.txt") << "110 tap Return\n112 down Right\n140 up Right\n150 dump after.json\n151 quit\n";
    std::string err;
    ASSERT_EQ(RunGame({"--headless", "--data", data.Folder(), "--seed", "1", "--input", data / "run.txt",
                       "--shot-dir", data.Folder()},
                      &err),
              0)
        << err;
    EXPECT_NE(err.find("File not found"), std::string::npos) << err;
    const std::string after = ReadTextFile(data / "after.json");
    EXPECT_NE(after.find("\"state\":\"InGame\""), std::string::npos) << after;
    // The first try ran the script up to its list; the next found the list's
    // name unchanged and so loaded the level, with no monster kinds.
    EXPECT_NE(after.find("\"level\":{\"name\":\"east\""), std::string::npos) << after;
    EXPECT_EQ(after.find("\"class\":\"tMonster\""), std::string::npos) << after;
}
