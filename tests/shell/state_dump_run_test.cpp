// The real game, headless: a dump taken while the talk box or the inventory
// is open says so, with what it shows.
#include "support/test_data.h"

#include <gtest/gtest.h>

#include <fstream>

// Plays a scripted game from the title to its quit and then reads the four dumps it left. The data
// gets its own start level and talk text, and the input file sets at which tick a key goes down or
// a dump is taken. The dumps are taken with the talk box open, after it, with the inventory open
// and after that.
TEST(StateDumpRun, DumpsTakenWhileADisplayIsOpenNameIt) {
    TestData data;
    // The sample's own start level goes first, so that the name stands only once in the data.
    std::erase_if(data.levels, [](const StuffMember& m) { return m.name == "start.lvl"; });
    data.AddText(data.levels, "start.lvl",
                 "map = 'start'\nmet = false\ncreateobj(talk, 300, 220, 340, 260, (met = false), inn, 1, met = true)\n");
    // The level asks for index 1, which counts from 0 and so picks the second line, the one
    // expected in talk.json.
    data.AddText(data.levels, "inn.talk", "Hello.\nThe inn is full tonight.\n");
    data.Write();
    // New Game at tick 110: the hero stands in the talk field from the first step.
    std::ofstream(data / "run.txt") << "110 tap Return\n"
                                       "118 dump talk.json\n"
                                       "120 tap Return\n"
                                       "130 dump after.json\n"
                                       "140 tap Tab\n"
                                       "150 dump menu.json\n"
                                       "160 down Escape\n"
                                       "166 up Escape\n"
                                       "180 dump closed.json\n"
                                       "181 quit\n";
    std::string err;
    ASSERT_EQ(RunGame({"--headless", "--data", data.Folder(), "--seed", "1", "--input", data / "run.txt",
                       "--shot-dir", data.Folder()},
                      &err),
              0)
        << err;
    const std::string talk = ReadTextFile(data / "talk.json");
    EXPECT_NE(talk.find("\"display\":{\"name\":\"talkBox\",\"text\":\"The inn is full tonight.\",\"offset\":0}"),
              std::string::npos)
        << talk;
    const std::string after = ReadTextFile(data / "after.json");
    EXPECT_NE(after.find("\"display\":null"), std::string::npos) << after;
    // The talk's assignment has run by now. It also makes the talk's own condition, met = false,
    // untrue.
    EXPECT_NE(after.find("{\"name\":\"met\",\"type\":\"bool\",\"value\":true}"), std::string::npos) << after;
    const std::string menu = ReadTextFile(data / "menu.json");
    EXPECT_NE(menu.find("\"display\":{\"name\":\"inventory\",\"page\":0,\"column\":0,\"row\":0}"), std::string::npos)
        << menu;
    EXPECT_NE(ReadTextFile(data / "closed.json").find("\"display\":null"), std::string::npos);
}
