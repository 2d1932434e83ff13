// The whole quest, played: the recorded run in content/playthrough goes from
// "New Game" to the last page of the ending on the game's own data. The
// state at the end shows the ending, Grubnak beaten, the sword, the beer and
// the shotgun in Tav's hands, and every place of the story visited on the way.
#include "support/test_data.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Variable(const std::string& name, const std::string& type, const std::string& value) {
    return "{\"name\":\"" + name + "\",\"type\":\"" + type + "\",\"value\":" + value + "}";
}

TEST(QuestPlaythrough, FromNewGameToTheEndingWithEveryItemAndEveryPlace) {
    const std::string data = ZOT_DATA_DIR;
    if (!std::filesystem::exists(data + "/maps_n_levels_n_junk.stuff")) GTEST_SKIP() << "no data folder built";
    ScratchDir out;
    const std::string dump = (out.Path() / "end.json").string();
    std::string err;
    ASSERT_EQ(RunGame({"--headless", "--data", data, "--input", std::string(ZOT_CONTENT_DIR) + "/playthrough/quest.txt",
                       "--dump-state", dump},
                      &err),
              0)
        << err;
    const std::string end = ReadTextFile(dump);
    EXPECT_TRUE(Has(end, "\"state\":\"EndingPages\"")) << end.substr(0, 200);
    EXPECT_TRUE(Has(end, Variable("gamewin", "bool", "true")));
    EXPECT_TRUE(Has(end, Variable("grubnakdown", "bool", "true"))) << "Grubnak was never beaten";
    EXPECT_TRUE(Has(end, "\"weapons\":[\"dagger\",\"sword\",\"shotgun\"]")) << end;
    EXPECT_TRUE(Has(end, "\"items\":[\"herb\",\"beer\"]")) << end;
    for (const char* place : {"home", "bramwick", "inn", "wildwood", "lodge", "eastfield", "hollow", "deep", "fen",
                              "moor", "orc", "ruins", "undercroft", "keep", "postern"})
        EXPECT_TRUE(Has(end, Variable(std::string("been_") + place, "bool", "true"))) << place << " was never visited";
}

} // namespace
