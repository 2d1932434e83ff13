// The real game, headless, keeping its game with --save: a game kept at the
// end is taken up whole by "Resume Game" in the next run; the ending removes
// it; a damaged file is set aside and the menu goes on as if there were none;
// and without --save a headless run neither reads nor writes the kept game.
#include "platform/video.h"
#include "script/variables.h"
#include "shell/kept_game.h"
#include "support/test_data.h"
#include "world/tile_set_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The title runs to tick 33; Down slides to "Resume Game" and Return takes
// the kept game up, which fades in over 12 frames.
constexpr const char* ResumeKeys = "40 tap Down\n60 tap Return\n";

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The text between the first `from` and the `to` after it.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    const size_t a = text.find(from);
    const size_t b = a == std::string::npos ? a : text.find(to, a + from.size());
    return b == std::string::npos ? "(" + from + " not found)"
                                  : text.substr(a + from.size(), b - a - from.size());
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Levels of 20 x 15 open cells: "start" with a sword to walk into and a warp
// to "inn" beyond it; "inn", whose script sets a variable of every type;
// "finale", which wins the game; "nomap", whose script names no map;
// "parlour", open ground with a talk field in its middle.
struct KeepData : TestData {
    KeepData() {
        levels.erase(levels.begin() + 2); // the start level is ours
        AddText(levels, "start.lvl",
                "map = 'start'\ntileset = 'fields'\n"
                "createobj(item, sword, 380, 200, 420, 280)\n"
                "createobj(warp, inn, 470, 0, 520, 480, 100, 200)\n");
        AddText(levels, "inn.lvl", "map = 'inn'\nvisitedinn = true\ninnkeeper = 'marla'\nrooms = 4\n");
        AddText(levels, "finale.lvl", "map = 'inn'\ngamewin = true\n");
        AddText(levels, "nomap.lvl", "rooms = 1\n");
        AddText(levels, "parlour.lvl",
                "map = 'start'\ntileset = 'fields'\ncreateobj(talk, 280, 200, 360, 280, visits = -3, parlour, 0)\n");
        AddText(levels, "parlour.talk", "Back so soon?\n");
        for (const StuffMember& m : std::vector<StuffMember>(levels))
            if (m.name == "start.map") levels.push_back({"inn.map", m.data}); // the same open ground
        Write();
        TileRecord open;
        open.number = 1;
        open.shape = 1;
        open.width = open.height = 32;
        open.pixels.assign(32 * 32, 0x07e0);
        const std::vector<uint8_t> tiles = EncodeTileSet({open});
        WriteFile(*this / "fields.Tiles", std::string(tiles.begin(), tiles.end()));
    }
    std::string Kept() const { return *this / "kept.txt"; }
    // Runs the game on this folder keeping its game in kept.txt.
    int Run(const std::string& script, std::string* err, std::vector<std::string> more = {}) const {
        WriteFile(*this / "run.txt", script);
        std::vector<std::string> args = {"--headless", "--data",          Folder(),     "--seed", "3",
                                         "--input",    *this / "run.txt", "--shot-dir", Folder(), "--save",
                                         Kept()};
        args.insert(args.end(), more.begin(), more.end());
        return RunGame(args, err);
    }
};

// A game in "start" that a new game could not have: hurt, rich, with the
// beer equipped, and variables of the three types.
TKeptGame KeptAtStart() {
    return TKeptGame{.level = "start",
                     .x = 320,
                     .y = 240,
                     .facing = 1,
                     .health = 17,
                     .maxHealth = 30,
                     .money = 42,
                     .weaponCount = 1,
                     .itemCount = 2,
                     .weapons = {true, false, false},
                     .items = {true, true},
                     .equippedWeapon = 0,
                     .equippedItem = 1,
                     .variables = {{"param1", VarString, false, 0, "kept word"},
                                   {"motto", VarString, false, 0, "say \"hi\"\\ now"},
                                   {"visits", VarInt, false, -3, ""},
                                   {"gamewin", VarBool, false, 0, ""}},
                     .tiles = {}};
}

} // namespace

TEST(KeepRun, AGameKeptAtTheEndIsTakenUpWhole) {
    KeepData data;
    WriteFile(data.Kept(), WriteKeptGame(KeptAtStart()));

    // First run: take the kept game up, walk into the sword and on through
    // the warp into the inn, turn up, and end.
    std::string err;
    ASSERT_EQ(data.Run(std::string(ResumeKeys) + "80 dump resumed.json\n90 down Right\n140 up Right\n"
                                                 "170 down Up\n175 up Up\n190 quit\n",
                       &err, {"--dump-state", data / "first.json"}),
              0)
        << err;
    const std::string resumed = ReadTextFile(data / "resumed.json");
    EXPECT_TRUE(Has(resumed, "\"state\":\"InGame\"")) << resumed;
    EXPECT_TRUE(Has(resumed, "\"x\":320,\"y\":240,\"health\":17,\"maxHealth\":30,\"money\":42,\"facing\":1"))
        << resumed;

    const std::string first = ReadTextFile(data / "first.json");
    ASSERT_TRUE(Has(first, "\"level\":{\"name\":\"inn\"")) << first;
    const TKeptGame kept = ReadKeptGame(ReadTextFile(data.Kept()));
    EXPECT_EQ(kept.level, "inn");
    EXPECT_EQ(kept.facing, 2);
    EXPECT_EQ(kept.health, 17);
    EXPECT_EQ(kept.money, 42);
    EXPECT_EQ(kept.weapons, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(kept.weaponCount, 2);
    EXPECT_EQ(kept.equippedWeapon, 1);
    EXPECT_EQ(kept.equippedItem, 1);

    // Second run: "Resume Game" puts everything back as the first run left it.
    ASSERT_EQ(data.Run(std::string(ResumeKeys) + "100 dump second.json\n101 quit\n", &err), 0) << err;
    const std::string second = ReadTextFile(data / "second.json");
    EXPECT_TRUE(Has(second, "\"state\":\"InGame\"")) << second;
    EXPECT_TRUE(Has(second, "\"level\":{\"name\":\"inn\"")) << second;
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"\"player\":{", ",\"action\""},    // position, health, money, facing
             {"\"weaponCount\":", ",\"page\""},  // the counts and the equipment
             {"\"weapons\":", ",\"objects\""},   // both pages
             {"\"variables\":", ",\"player\""}}) // every variable, in order, with its type
        EXPECT_EQ(Between(second, from, to), Between(first, from, to)) << from;
    EXPECT_TRUE(Has(second, "\"weapons\":[\"dagger\",\"sword\",null],\"items\":[\"herb\",\"beer\"]"))
        << second;
    for (const char* variable :
         {"{\"name\":\"rooms\",\"type\":\"int\",\"value\":4}",
          "{\"name\":\"visitedinn\",\"type\":\"bool\",\"value\":true}",
          "{\"name\":\"innkeeper\",\"type\":\"string\",\"value\":\"marla\"}",
          "{\"name\":\"motto\",\"type\":\"string\",\"value\":\"say \\\"hi\\\"\\\\ now\"}",
          "{\"name\":\"visits\",\"type\":\"int\",\"value\":-3}",
          "{\"name\":\"param1\",\"type\":\"string\",\"value\":\"kept word\"}"})
        EXPECT_TRUE(Has(Between(second, "\"variables\":", ",\"player\""), variable)) << variable << "\n"
                                                                                     << second;
}

// A game left while a talk field spoke is taken up standing in it again: the
// field speaks once more, over the scene as the next frame shows it (the
// hero and the player bar), not over the bare floor the level faded in with.
TEST(KeepRun, ATalkTheHeroStandsInOpensOverTheScene) {
    KeepData data;
    TKeptGame kept = KeptAtStart();
    kept.level = "parlour";
    WriteFile(data.Kept(), WriteKeptGame(kept));
    std::string err;
    ASSERT_EQ(data.Run(std::string(ResumeKeys) + "90 dump talk.json\n91 shot talk.png\n100 tap Return\n"
                                                 "120 shot after.png\n121 quit\n",
                       &err),
              0)
        << err;
    const std::string talk = ReadTextFile(data / "talk.json");
    ASSERT_TRUE(Has(talk, "\"talkBox\"")) << talk;
    ASSERT_TRUE(Has(talk, "Back so soon?")) << talk;
    const auto during = platform::LoadPng(data / "talk.png");
    const auto after = platform::LoadPng(data / "after.png");
    ASSERT_TRUE(during && after);
    // Above the talk box both pictures show the same scene.
    int differ = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 640; ++x) differ += during->Row(y)[x] != after->Row(y)[x];
    EXPECT_EQ(differ, 0);
}

// A bush the hero cut or lifted before the game was kept is gone when it is
// taken up, so that the hero does not stand in it, and is kept gone again.
TEST(KeepRun, CellsChangedBeforeTheGameWasKeptStayChanged) {
    KeepData data;
    TKeptGame kept = KeptAtStart();
    kept.tiles = {{10, 7, 0}, {3, 14, 0}};
    WriteFile(data.Kept(), WriteKeptGame(kept));
    std::string err;
    ASSERT_EQ(data.Run(std::string(ResumeKeys) + "80 dump resumed.json\n90 quit\n", &err), 0) << err;
    const std::string resumed = Between(ReadTextFile(data / "resumed.json"), "\"changedTiles\":", "]");
    EXPECT_TRUE(Has(resumed, "{\"col\":10,\"row\":7,\"layer\":\"base\",\"old\":1,\"new\":0}")) << resumed;
    EXPECT_TRUE(Has(resumed, "{\"col\":3,\"row\":14,\"layer\":\"base\",\"old\":1,\"new\":0}")) << resumed;
    EXPECT_EQ(ReadKeptGame(ReadTextFile(data.Kept())).tiles, kept.tiles);
}

TEST(KeepRun, TheEndingRemovesTheKeptGame) {
    struct Case {
        const char* what;
        const char* script;
        bool kept;
    };
    for (const Case& c :
         {Case{"a game left in play", "110 tap Return\n150 quit\n", true},
          Case{"a level whose script wins", "110 tap Return\n150 level finale 6\n200 quit\n", false},
          Case{"the ending reached", "110 tap Return\n150 state EndingStart\n200 quit\n", false}}) {
        KeepData data;
        WriteFile(data.Kept(), WriteKeptGame(KeptAtStart()));
        std::string err;
        ASSERT_EQ(data.Run(c.script, &err, {"--dump-state", data / "end.json"}), 0) << c.what << ": " << err;
        EXPECT_EQ(std::filesystem::exists(data.Kept()), c.kept) << c.what;
        if (c.kept) {
            EXPECT_EQ(ReadKeptGame(ReadTextFile(data.Kept())).health, 30) << "the new game replaced the old";
        } else {
            EXPECT_TRUE(Has(ReadTextFile(data / "end.json"), "\"state\":\"EndingPages\"")) << c.what;
        }
    }
}

TEST(KeepRun, ADamagedKeptGameIsSetAsideAndTheMenuGoesOnWithoutIt) {
    const std::string good = WriteKeptGame(KeptAtStart());
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"cut short", good.substr(0, good.find("var gamewin")), "cut short"},
        {"another version", replaced("zot2 kept game 1", "zot2 kept game 7"), "version 7 is not known"},
        {"an unknown level", replaced("level start", "level nowhere"), "there is no level nowhere"},
        {"a variable line without a type", replaced("var visits int -3", "var visits -3"), "has no type"},
        {"foreign", "GIF89a\x01\x00\x01\x00", "not a kept game"},
        {"a level without a map", replaced("level start", "level nomap"), "names no map"},
        {"a hero outside its level", replaced("position 320 240", "position 320 9000"), "outside the level"},
        {"a cell outside its level", replaced("end\n", "tile 20 3 0\nend\n"), "is outside the level start"},
    };
    for (const Case& c : cases) {
        KeepData data;
        WriteFile(data.Kept(), c.text);
        // Resume Game does nothing; back up to New Game, which starts as always.
        std::string err;
        ASSERT_EQ(data.Run(std::string(ResumeKeys) + "100 dump menu.json\n110 tap Up\n130 tap Return\n"
                                                     "170 dump game.json\n171 quit\n",
                           &err),
                  0)
            << c.what << ": " << err;
        const size_t said = err.find("cannot be taken up");
        EXPECT_NE(said, std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(err.find("cannot be taken up", said + 1), std::string::npos)
            << c.what << ": said twice: " << err;
        EXPECT_TRUE(Has(err, c.reason)) << c.what << ": " << err;
        EXPECT_TRUE(Has(err, "set aside as " + data.Kept() + ".damaged")) << c.what << ": " << err;
        EXPECT_EQ(ReadTextFile(data.Kept() + ".damaged"), c.text) << c.what;

        const std::string menu = ReadTextFile(data / "menu.json");
        EXPECT_TRUE(Has(menu, "\"state\":\"Menu\"")) << c.what << ": " << menu;
        EXPECT_TRUE(Has(menu, "\"gameStarted\":false")) << c.what << ": " << menu;
        EXPECT_TRUE(Has(ReadTextFile(data / "game.json"), "\"state\":\"InGame\"")) << c.what;
        // The new game is kept in its place.
        EXPECT_EQ(ReadKeptGame(ReadTextFile(data.Kept())).level, "start") << c.what;
    }
}

// A kept game that cannot be there, said once at the start: a link to
// nothing, or a folder named with --save that is not there (made when the
// game is kept). Neither is set aside, and New Game keeps its game there.
TEST(KeepRun, ALinkToNothingOrAMissingFolderIsSaidOnce) {
    struct Case {
        const char* what;
        const char* said;
    } const cases[] = {{"link", "it is a symbolic link to nothing"}, {"folder", "its folder does not exist"}};
    for (const Case& c : cases) {
        KeepData data;
        std::string kept = data.Kept();
        if (std::string(c.what) == "link") std::filesystem::create_symlink(data / "gone.txt", kept);
        else kept = data / "not/yet/kept.txt";
        std::string err;
        ASSERT_EQ(data.Run(std::string(ResumeKeys) + "100 dump menu.json\n110 tap Up\n130 tap Return\n"
                                                     "170 dump game.json\n171 quit\n",
                           &err, {"--save", kept}),
                  0)
            << c.what << ": " << err;
        const size_t said = err.find(c.said);
        ASSERT_NE(said, std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(err.find(c.said, said + 1), std::string::npos) << c.what << ": said twice: " << err;
        EXPECT_TRUE(Has(ReadTextFile(data / "menu.json"), "\"gameStarted\":false")) << c.what;
        EXPECT_TRUE(Has(ReadTextFile(data / "game.json"), "\"state\":\"InGame\"")) << c.what;
        EXPECT_EQ(ReadKeptGame(ReadTextFile(kept)).level, "start") << c.what;
    }
}

TEST(KeepRun, WithoutSaveAHeadlessRunNeitherReadsNorWritesTheKeptGame) {
    KeepData data;
    const std::string home = data / "home";
    std::filesystem::create_directories(home + "/share/zot2");
    const std::string kept = home + "/share/zot2/kept-game.txt";
    const std::string text = WriteKeptGame(KeptAtStart());
    WriteFile(kept, text);
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const std::string saved = oldData ? oldData : "";
    setenv("XDG_DATA_HOME", (home + "/share").c_str(), 1);

    WriteFile(data / "run.txt",
              std::string(ResumeKeys) + "100 dump menu.json\n110 tap Up\n130 tap Return\n170 quit\n");
    std::string err;
    const int code = RunGame(
        {"--headless", "--data", data.Folder(), "--input", data / "run.txt", "--shot-dir", data.Folder()},
        &err);
    if (oldData)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    ASSERT_EQ(code, 0) << err;
    EXPECT_TRUE(Has(ReadTextFile(data / "menu.json"), "\"gameStarted\":false"));
    EXPECT_EQ(ReadTextFile(kept), text);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(home + "/share/zot2"))
        ++files;
    EXPECT_EQ(files, 1u);
}

// A recording of a run that kept its game carries the kept game it found and
// how a death goes on: replayed without --save, it takes the same game up and
// ends in the same state, touching no file.
TEST(KeepRun, ARecordingCarriesTheKeptGameItsRunFound) {
    KeepData data;
    const std::string text = WriteKeptGame(KeptAtStart());
    WriteFile(data.Kept(), text);
    std::string err;
    ASSERT_EQ(data.Run(std::string(ResumeKeys) + "90 down Right\n140 up Right\n190 quit\n", &err,
                       {"--record", data / "rec.txt", "--dump-state", data / "first.json"}),
              0)
        << err;
    const std::string recording = ReadTextFile(data / "rec.txt");
    EXPECT_TRUE(Has(recording, "0 keeping continue\n0 kept zot2 kept game 1\n")) << recording;

    std::filesystem::remove(data.Kept());
    ASSERT_EQ(RunGame({"--headless", "--data", data.Folder(), "--input", data / "rec.txt", "--dump-state",
                       data / "replay.json"},
                      &err),
              0)
        << err;
    const std::string first = ReadTextFile(data / "first.json");
    EXPECT_TRUE(Has(first, "\"level\":{\"name\":\"inn\"")) << "the kept game was taken up and played on";
    EXPECT_EQ(ReadTextFile(data / "replay.json"), first);
    EXPECT_FALSE(std::filesystem::exists(data.Kept())) << "the replay keeps its game in memory";
}
