// The real game, headless, with its real pictures, sounds, tile set and orc,
// in an arena of its own: a stone wall runs up from the bottom edge between
// the orc and the hero and ends a little above the hero, so that heading
// straight for the hero runs the orc into the wall. The hero takes the sword
// lying at its feet, walks up until the orc notices it, waits for it to come,
// and then swings the sword for as long as the run lasts. The orc goes up
// along the wall and over its end, leaps at the hero and hurts it, is struck,
// and dies, leaving a reward.
//
// A first run dumps the state every few steps; the moments are found in the
// dumps, and a second run of the same seed takes a picture at each. Whether
// a dying monster leaves anything is a throw of four, so the seeds are tried
// in turn until the orc leaves something.
#include "platform/video.h"
#include "support/scratch_dir.h"
#include "support/test_data.h"
#include "world/map_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr int NewGameTick = 110, LastTick = 1600, DumpEvery = 4;
// The wall: column 11 (x 352..383) from row 7 (y 224) to the bottom edge.
constexpr int WallCol = 11, WallTopRow = 7;
constexpr int OrcX = 420, OrcY = 280, HeroX = 120, HeroY = 240;

// The tile of that name in the tile set's table.
uint16_t TileNumber(const std::string& set, const std::string& name) {
    std::ifstream table(std::string(ZOT_CONTENT_DIR) + "/tiles/" + set + ".table");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream words(line);
        int number = 0;
        std::string word;
        if (words >> number >> word && word == name) return uint16_t(number);
    }
    ADD_FAILURE() << "no tile " << name << " in " << set << ".table";
    return 0;
}

// The data folder: the built game's pictures, sounds, tile set and orc, and
// a level archive holding only the arena.
void MakeArena(const ScratchDir& dir) {
    const fs::path real = ZOT_DATA_DIR;
    for (const char* f : {"graphics.stuff", "sounds.stuff", "title.stuff", "bland.Tiles"})
        fs::copy_file(real / f, dir.Path() / f);
    fs::create_directories(dir.Path() / "Monsters");
    fs::copy_file(real / "Monsters/orc.monster", dir.Path() / "Monsters/orc.monster");
    std::ofstream(dir / "Monsters/arena.mst") << "orc.monster\n";

    MapLayers map;
    map.cols = 20;
    map.rows = 15;
    map.base.assign(300, TileNumber("bland", "grass"));
    map.overlay.assign(300, 0);
    const uint16_t wall = TileNumber("bland", "swall");
    for (int r = WallTopRow; r < 15; ++r) map.base[size_t(WallCol + r * 20)] = wall;
    auto text = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    WriteStuff(dir / "maps_n_levels_n_junk.stuff",
               {{"game.cfg", text(std::to_string(HeroX) + "\n" + std::to_string(HeroY) + "\narena\n\n")},
                {"init.lvl", text("orcdead = false\n")},
                {"arena.lvl", text("map = 'arena'\ntileset = 'bland'\nmonsterlist = 'arena'\n"
                                   "createobj(item, sword, 100, 220, 140, 260)\n"
                                   "createobj(orc, " + std::to_string(OrcX) + ", " + std::to_string(OrcY) +
                                   ", orcdead = true)\n")},
                {"arena.map", EncodeMap(map)}});
}

// The hero walks right for 43 steps, waits, and then holds the attack key;
// `extra` lines ("TICK command") come in tick order among them.
std::string Script(const std::vector<std::pair<int, std::string>>& extra) {
    std::vector<std::pair<int, std::string>> lines = {{NewGameTick, "tap Return"},
                                                      {NewGameTick + 2, "down Right"},
                                                      {NewGameTick + 45, "up Right"},
                                                      {NewGameTick + 300, "down Control"},
                                                      {LastTick, "quit"}};
    lines.insert(lines.end(), extra.begin(), extra.end());
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string s;
    for (const auto& [tick, command] : lines) s += std::to_string(tick) + " " + command + "\n";
    return s;
}

// ----- reading the dumps -----

std::string DumpName(int tick) {
    std::string name = "d";
    name += std::to_string(tick) + ".json";
    return name;
}

std::optional<int> Number(const std::string& text, size_t from, const std::string& key) {
    const size_t at = text.find("\"" + key + "\":", from);
    if (at == std::string::npos) return std::nullopt;
    return std::stoi(text.substr(at + key.size() + 3));
}

std::string Word(const std::string& text, size_t from, const std::string& key) {
    const size_t at = text.find("\"" + key + "\":\"", from);
    if (at == std::string::npos) return "";
    const size_t start = at + key.size() + 4;
    return text.substr(start, text.find('"', start) - start);
}

struct Moment {
    int tick = 0;
    std::string action;  // the orc's
    int x = 0, y = 0, z = 0, health = 0;
    int heroHealth = 0;
    bool drop = false;
    bool orcdead = false;
};

Moment Read(const std::string& json, int tick) {
    Moment m;
    m.tick = tick;
    const size_t orc = json.find("\"class\":\"tMonster\"");
    if (orc == std::string::npos) return m;
    m.action = Word(json, orc, "action");
    m.x = Number(json, orc, "x").value_or(0);
    m.y = Number(json, orc, "y").value_or(0);
    m.z = Number(json, orc, "z").value_or(0);
    m.health = Number(json, orc, "health").value_or(0);
    m.heroHealth = Number(json, json.find("\"player\":"), "health").value_or(0);
    m.drop = json.find("\"class\":\"tHeart\"") != std::string::npos ||
             json.find("\"class\":\"tGem\"") != std::string::npos;
    m.orcdead = json.find("\"name\":\"orcdead\",\"type\":\"bool\",\"value\":true") != std::string::npos;
    return m;
}

// The first dump, from `after` on, that fits.
template <class Test>
const Moment* First(const std::vector<Moment>& run, Test fits, int after = 0) {
    for (const Moment& m : run)
        if (m.tick >= after && fits(m)) return &m;
    return nullptr;
}

} // namespace

TEST(MonsterRun, TheOrcGoesRoundTheWallLeapsIsStruckAndDiesWithADrop) {
    ASSERT_TRUE(fs::exists(fs::path(ZOT_DATA_DIR) / "Monsters/orc.monster")) << "the content is not built";
    for (int seed = 1; seed <= 8; ++seed) {
        ScratchDir dir;
        MakeArena(dir);
        std::vector<std::pair<int, std::string>> dumps;
        for (int t = NewGameTick + 1; t < LastTick; t += DumpEvery)
            dumps.push_back({t, "dump " + DumpName(t)});
        std::ofstream(dir / "run.txt") << Script(dumps);
        std::string err;
        ASSERT_EQ(RunGame({"--headless", "--data", dir.Path().string(), "--seed", std::to_string(seed), "--input",
                           dir / "run.txt", "--shot-dir", dir.Path().string()},
                          &err),
                  0)
            << err;
        std::vector<Moment> run;
        for (int t = NewGameTick + 1; t < LastTick; t += DumpEvery)
            run.push_back(Read(ReadTextFile(dir / DumpName(t)), t));

        // Notices the hero: from its wandering to the chase.
        const Moment* noticed = First(run, [](const Moment& m) { return m.action == "tChase"; });
        ASSERT_NE(noticed, nullptr) << "seed " << seed;
        EXPECT_NEAR(noticed->x, OrcX, 2 * DumpEvery) << "it noticed the hero before it began to wander";
        // Goes round the wall: up beside it, away from the hero's row, and
        // over its end to the hero's side.
        const Moment* up = First(run, [](const Moment& m) {
            return m.action == "tChase" && m.x - 14 >= (WallCol + 1) * 32 && m.y <= HeroY - 30;
        });
        ASSERT_NE(up, nullptr) << "seed " << seed << ": never up beside the wall's end";
        const Moment* over =
            First(run, [](const Moment& m) { return m.x + 14 < WallCol * 32; }, up->tick);
        ASSERT_NE(over, nullptr) << "seed " << seed << ": never over on the hero's side";
        // Leaps, and the hero is hurt.
        const Moment* leap = First(run, [](const Moment& m) { return m.action == "tJumpAttack" && m.z > 4; });
        ASSERT_NE(leap, nullptr) << "seed " << seed;
        const Moment* hurt = First(run, [](const Moment& m) { return m.heroHealth < 30; });
        ASSERT_NE(hurt, nullptr) << "seed " << seed;
        EXPECT_GE(hurt->tick, leap->tick - DumpEvery);
        // Struck with the sword: the recoil, and three hit points gone.
        const Moment* struck = First(run, [](const Moment& m) { return m.action == "tHit"; });
        ASSERT_NE(struck, nullptr) << "seed " << seed;
        EXPECT_EQ(struck->health % 3, 0) << "the sword takes 3 a blow";
        // Dies.
        const Moment* dead = First(run, [](const Moment& m) { return m.action == "tDie"; });
        ASSERT_NE(dead, nullptr) << "seed " << seed;
        EXPECT_LE(dead->health, 0);
        EXPECT_GT(dead->heroHealth, 0);
        EXPECT_TRUE(run.back().orcdead) << "its death assignment ran";
        EXPECT_EQ(run.back().action, "tDie") << "it stays dead";
        if (!run.back().drop) continue;  // nothing left this time: another throw

        // The same run again, with a picture of each moment.
        std::map<std::string, int> shots = {{"noticed", noticed->tick}, {"up", up->tick},
                                            {"over", over->tick},       {"leap", leap->tick},
                                            {"struck", struck->tick},   {"dead", dead->tick + 20}};
        std::vector<std::pair<int, std::string>> extra;
        for (const auto& [name, tick] : shots) extra.push_back({tick, "shot " + name + ".png"});
        std::ofstream(dir / "shots.txt") << Script(extra);
        ASSERT_EQ(RunGame({"--headless", "--data", dir.Path().string(), "--seed", std::to_string(seed), "--input",
                           dir / "shots.txt", "--shot-dir", dir.Path().string()},
                          &err),
                  0)
            << err;
        std::map<std::string, std::unique_ptr<platform::Surface>> pictures;
        for (const auto& [name, tick] : shots) {
            pictures[name] = platform::LoadPng(dir / (name + ".png"));
            ASSERT_TRUE(pictures[name]) << name;
            EXPECT_EQ(pictures[name]->Width(), 640);
        }
        // The orc is drawn where the dumps put it (the arena is one screen,
        // so level and screen places are the same): there the picture of the
        // moment differs from the last one, in which the orc lies elsewhere.
        for (const auto& [name, at] : {std::pair{"noticed", noticed}, std::pair{"over", over}}) {
            int differing = 0;
            for (int y = at->y - 4; y <= at->y + 4; ++y)
                for (int x = at->x - 4; x <= at->x + 4; ++x)
                    differing += pictures[name]->Row(y)[x] != pictures["dead"]->Row(y)[x];
            EXPECT_GT(differing, 40) << name << ": no orc at " << at->x << ", " << at->y;
        }
        return;
    }
    FAIL() << "no seed of eight left a drop";
}
