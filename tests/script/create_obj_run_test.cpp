// The real game, headless: the start level's createobj-lines put their
// objects into the world, ahead of everything else, as the state dump shows.
#include "support/test_data.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(CreateObjRun, TheStartLevelsObjectsStandInTheWorld) {
    TestData data;
    // Takes out a start level already in the test data, so that the one added below is the only
    // member of that name.
    std::erase_if(data.levels, [](const StuffMember& m) { return m.name == "start.lvl"; });
    data.AddText(data.levels, "start.lvl",
                 "map = 'start'\n"
                 "createobj(warp, cave, 0, 0, 32, 64, 100, 200)\n"
                 "if (gotkey = true)\n"
                 "createobj(warp, vault, 64, 64, 96, 96, 10, 10)\n"
                 "endif\n"
                 "createobj(talk, 96, 128, 224, 160, (metmarla = false), inn, 0, metmarla = true)\n"
                 "createobj(person, marla, 300, 200, , inn, 1)\n");
    data.graphics.push_back({"marla.vsp", EncodeVsp({SolidFrame(24, 40, 0x7BEF)})});
    data.Write();
    // Return is tapped at tick 110 to get into the game, and the dump is written one tick before
    // quitting.
    std::ofstream(data / "run.txt") << "110 tap Return\n150 dump game.json\n151 quit\n";
    std::string err;
    ASSERT_EQ(RunGame({"--headless", "--data", data.Folder(), "--seed", "1", "--input", data / "run.txt",
                       "--shot-dir", data.Folder()}, &err), 0) << err;
    const std::string dump = ReadTextFile(data / "game.json");
    // The script gives corners, the dump a centre and a size: 0, 0, 32, 64 becomes centre (16,
    // 32), 32 x 64. The talk field's 96 to 224 across becomes x = 160, w = 128.
    const size_t warp = dump.find("{\"class\":\"tWarpField\",\"kind\":11,\"x\":16,\"y\":32,\"w\":32,\"h\":64");
    const size_t talk = dump.find("{\"class\":\"tConditionTalk\",\"kind\":15,\"x\":160,\"y\":144,\"w\":128,\"h\":32");
    // A person's position is taken as given, and the 14 x 30 box does not follow the 24 x 40
    // picture.
    const size_t person = dump.find("{\"class\":\"tPerson\",\"kind\":13,\"x\":300,\"y\":200,\"w\":14,\"h\":30");
    ASSERT_NE(warp, std::string::npos) << dump;
    ASSERT_NE(talk, std::string::npos) << dump;
    ASSERT_NE(person, std::string::npos) << dump;
    EXPECT_LT(warp, talk);  // in the order of their lines
    EXPECT_LT(talk, person);
    // Nothing set gotkey, so the block is skipped; its warp from 64 to 96 would have had its
    // centre at (80, 80).
    EXPECT_EQ(dump.find("\"x\":80,\"y\":80"), std::string::npos) << "the skipped block built its warp";
}

} // namespace
