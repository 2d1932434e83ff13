// The real game, headless, on a small data folder: the hero walks into a
// sword someone left for it, the shotgun code is typed, the inventory opens
// and closes, and the status bar shows over the level.
#include "platform/video.h"
#include "support/test_data.h"
#include "world/map_file.h"
#include "world/tile_set_file.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Two different pixel values, so that one pixel of the screenshot tells the level from the status
// bar.
constexpr uint16_t Grass = 0x07e0, BarPiece = 0xf800;

// A plain 32 by 32 tile in one colour; shape 1 lets the hero walk on it.
TileRecord OpenTile(int32_t number, uint16_t colour) {
    TileRecord r;
    r.number = number;
    r.shape = 1;
    r.width = r.height = 32;
    r.pixels.assign(32 * 32, colour);
    return r;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST(HeroRun, WalksIntoASwordTypesTheShotgunCodeAndVisitsTheInventory) {
    TestData data;
    data.levels.erase(data.levels.begin() + 2);  // our own start level
    // The sword's area spans x 380 to 420 and y 200 to 280. The hero starts at (320, 240), so
    // walking right leads into it without a turn.
    data.AddText(data.levels, "start.lvl",
                 "map = 'start'\ntileset = 'fields'\ncreateobj(item, sword, 380, 200, 420, 280)\n");
    // Only the first piece is large and coloured for the check; the other 29 are small filler.
    std::vector<VspFrame> bar(30, SolidFrame(2, 2, 0x1234));
    bar[0] = SolidFrame(40, 40, BarPiece);
    data.graphics.push_back({"bar.vsp", EncodeVsp(bar)});
    data.Write();
    const std::vector<uint8_t> tiles = EncodeTileSet({OpenTile(1, Grass)});
    std::ofstream(data / "fields.Tiles", std::ios::binary)
        .write(reinterpret_cast<const char*>(tiles.data()), static_cast<std::streamsize>(tiles.size()));

    // New Game at tick 110; the game's first step and frame at 111.
    std::ofstream(data / "run.txt") << "110 tap Return\n"
                                       "115 dump start.json\n"
                                       "120 down Right\n"
                                       "140 up Right\n"
                                       "150 type wrandelox\n"
                                       "160 shot game.png\n"
                                       "160 dump armed.json\n"
                                       "170 tap Tab\n"
                                       "185 down Escape\n"
                                       "191 up Escape\n"
                                       "200 dump after.json\n"
                                       "201 quit\n";
    std::string err;
    // The whole script runs within this call, so the dumps and the screenshot exist only once it
    // returns. The seed is fixed to make the run repeatable.
    ASSERT_EQ(RunGame({"--headless", "--data", data.Folder(), "--seed", "1", "--input", data / "run.txt",
                       "--shot-dir", data.Folder()}, &err), 0) << err;

    const std::string start = ReadTextFile(data / "start.json");
    EXPECT_TRUE(Has(start, "\"player\":{\"x\":320,\"y\":240,\"health\":30,\"maxHealth\":30,\"money\":0"))
        << start;
    EXPECT_TRUE(Has(start, "\"weapons\":[\"dagger\",null,null],\"items\":[\"herb\",null]")) << start;

    const std::string armed = ReadTextFile(data / "armed.json");
    // Right is held from tick 120 to 140: 20 * 4 = 80 pixels, from 320 to 400.
    EXPECT_TRUE(Has(armed, "\"x\":400,\"y\":240")) << "20 steps of 4 pixels to the right: " << armed;
    // The sword came from touching its area and the shotgun from the typed code. The shotgun was
    // gained last, so slot 2 is the equipped one.
    EXPECT_TRUE(Has(armed, "\"weapons\":[\"dagger\",\"sword\",\"shotgun\"]")) << armed;
    EXPECT_TRUE(Has(armed, "\"weaponCount\":3,\"itemCount\":1,\"equippedWeapon\":2")) << armed;
    // The typed code has been used up and replaced by filler.
    EXPECT_TRUE(Has(armed, "\"cheatBuffer\":\"lszesxtunu\"")) << armed;
    EXPECT_FALSE(Has(armed, "\"class\":\"tGiveSword\"")) << "the gift is gone once given";

    const std::string after = ReadTextFile(data / "after.json");
    // Escape was held for six ticks to close the inventory, and must not also have left the game.
    EXPECT_TRUE(Has(after, "\"state\":\"InGame\"")) << after;
    // The default action is back and the flags the inventory changes are restored.
    EXPECT_TRUE(Has(after, "\"action\":\"tWalk\",\"carrying\":false,\"active\":true,\"clipOn\":true")) << after;

    auto shot = platform::LoadPng(data / "game.png");
    ASSERT_TRUE(shot);
    // Row takes y and the index is x, so this is the point (60, 25), inside the 40 by 40 piece.
    EXPECT_EQ(shot->Row(25)[60], BarPiece) << "the bar's first piece at (55, 20)";
    // The same column further down, clear of the bar, shows the level's own tile.
    EXPECT_EQ(shot->Row(300)[60], Grass);
}
