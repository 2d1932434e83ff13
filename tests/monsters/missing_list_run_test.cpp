// The real game, headless: the hero walks off the edge into a level whose
// monster list does not exist. The load fails with the file error, the game
// says so once and goes on.
#include "support/test_data.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(MissingListRun, ALevelNamingAMissingListFailsItsLoadAndTheGameGoesOn) {
    TestData data;  // its start level's map is 20 x 15 cells of tile 1
    std::erase_if(data.levels, [](const StuffMember& m) { return m.name == "game.cfg" || m.name == "start.lvl"; });
    data.AddText(data.levels, "game.cfg", "600\n240\nstart\n\n");
    data.AddText(data.levels, "start.lvl", "map = 'start'\ntileset = 'open'\nright = 'east'\n");
    data.AddText(data.levels, "east.lvl", "map = 'start'\nleft = 'start'\nmonsterlist = 'nowhere'\n"
                                          "createobj(orc, 100, 100)\n");
    data.Write();
    data.WriteTiles("open", {SolidTileRecord(1, 0x07e0)});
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
