// The monsters' hot paths: the worst path search (a 45 x 45 grid on open
// ground with the goal in the far corner, where the flood enters cells again
// and again), whole world steps of the east fields with 40 monsters chasing
// the hero, against the same steps with the hero alone, and world steps of a
// crowd scattered over a level of 200 x 200 cells, where the cost of a step
// should grow with the monsters, not with their square.
#include "archive/stuff.h"
#include "graphics/display.h"
#include "graphics/itemlist.h"
#include "input/keys.h"
#include "monsters/chase.h"
#include "monsters/hooks.h"
#include "monsters/monster.h"
#include "monsters/monster_file.h"
#include "monsters/monster_list.h"
#include "monsters/path_grid.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/video.h"
#include "player/hooks.h"
#include "player/player.h"
#include "script/level_script.h"
#include "shell/game_loop.h"
#include "shell/globals.h"
#include "world/map.h"
#include "world/map_file.h"
#include "world/shapes.h"
#include "world/tiles.h"
#include "world/world.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

void BM_PathSearchOpenGroundFarCorner(benchmark::State& state) {
    ClearTiles();
    TileTable[1].shape = 1;
    MapLayers m;
    m.cols = m.rows = 60;
    m.base.assign(60 * 60, 1);
    m.overlay.assign(60 * 60, 0);
    const tlevel level(32, 32, EncodeMap(m));
    tgrid grid;
    grid.SetSize(45);
    TPath path;
    const TClipRect clip{-14, 12, 14, 24};  // the orc's feet
    // Speed 2: cells of 8 pixels; the monster 8 cells in from the top left
    // corner, the goal in the far one, 36 cells right and 36 down.
    const TGridPoint monster{400, 400}, goal{400 + 36 * 8, 400 + 36 * 8};
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid.FindPath(monster, goal, path, level, 2, clip));
        benchmark::DoNotOptimize(path.data());
    }
    if (grid.Cell(grid.startcol, grid.startrow) != 72) state.SkipWithError("not the way across the grid");
    ClearTiles();
}
BENCHMARK(BM_PathSearchOpenGroundFarCorner)->Unit(benchmark::kMicrosecond);

// The running game on the built data folder, with the hero and no other
// object; the monsters come from one orc-like definition.
class BenchGame {
public:
    BenchGame() {
        platform::DisplayOptions o;
        o.headless = true;
        platform::SetDisplayOptions(o);
        platform::UseVirtualClock(true);
        InitDisplay(640, 480, 16, 1, true);
        oldDir_ = platform::CurrentDirectory();
        platform::ChangeDirectory(ZOT_DATA_DIR);
        Keys = std::make_unique<TKey>();
        LevelArchive = tStuff::Open(LevelArchiveName);
        ItemList = std::make_unique<titemlist>("graphics.stuff");
        InstallPlayerHooks();
        InstallMonsterHooks();
        World = std::make_unique<tworld>();
        World->LoadLevel("eastfield", 0, 0, 0, nullptr);
        World->ActivateLevel();
        // Keep the level's own monsters out of the count.
        World->objects.Clear();
    }
    ~BenchGame() {
        World.reset();
        ItemList.reset();
        LevelArchive.reset();
        MonsterList.resetlist();
        ClearTiles();
        platform::ChangeDirectory(oldDir_);
        DoneDisplay();
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    static TMonsterFile OrcLike() {
        TMonsterFile def;
        def.health = 10;
        def.gridsize = 20;
        def.speed = 2;
        def.jumpspeed = 4;
        def.sight = 1000;
        def.reach = 0;  // they chase and never leap
        def.w = 28;
        def.h = 44;
        def.clip = {-14, 12, 14, 24};
        def.blocks[MonsterWalk] = {"orcwalk.vsp", "", 2, {}};
        def.blocks[MonsterAttack] = {"orcjump.vsp", "", 6, {}};
        def.blocks[MonsterHit] = {"orchit.vsp", "", 1, {}};
        def.blocks[MonsterDeath] = {"orcdie.vsp", "", 4, {}};
        return def;
    }

protected:
    tMonster* PlaceMonster(const std::vector<uint8_t>& definition, int32_t x, int32_t y) {
        auto* mon = new tMonster(tMonsterInfo{"orc", x, y}, "");
        tmemfile f(definition);
        mon->LoadFromMemory(f);
        World->objects.AddFirst(mon);
        return mon;
    }
    tPlayer* PlaceHero(int32_t x, int32_t y) {
        auto* hero = new tTeenPlayer(x, y);
        World->objects.AddLast(hero);
        return hero;
    }

private:
    std::string oldDir_;
};

// The east fields, with `count` monsters of grid side 20 chasing the hero
// from a ring around it.
class ChaseWorld : BenchGame {
public:
    explicit ChaseWorld(int count) {
        hero_ = PlaceHero(700, 400);
        TMonsterFile def = OrcLike();
        bytes_ = EncodeMonster(def);
        for (int i = 0; homes_.size() < size_t(count) && i < 400; ++i) {
            const double a = i * 0.61, r = 100 + (i * 37) % 110;
            const int32_t x = 700 + int32_t(r * std::cos(a)), y = 400 + int32_t(r * std::sin(a));
            if (WalkTest(x, y, def.clip, *World->level) != WalkFree) continue;
            tMonster* mon = PlaceMonster(bytes_, x, y);
            mon->enemy = hero_;
            mon->changeaction(mon->ChaseAction.get());
            monsters_.push_back(mon);
            homes_.push_back({x, y});
        }
    }
    size_t Count() const { return monsters_.size(); }
    // How many are following a path found on their grid (the others head
    // straight for the hero).
    int OnAPath() const {
        int n = 0;
        for (const tMonster* m : monsters_) n += static_cast<const tChase*>(m->ChaseAction.get())->havepath;
        return n;
    }
    // One step of the game, then every monster that has come near the hero
    // goes back to its place on the ring, so the searches stay long ones.
    void Step() {
        WorldStep();
        for (size_t i = 0; i < monsters_.size(); ++i) {
            tMonster* m = monsters_[i];
            if (std::abs(m->x - hero_->x) + std::abs(m->y - hero_->y) < 80) {
                m->x = homes_[i].x;
                m->y = homes_[i].y;
            }
        }
    }

private:
    tPlayer* hero_ = nullptr;
    std::vector<uint8_t> bytes_;
    std::vector<tMonster*> monsters_;
    std::vector<TGridPoint> homes_;
};

void BM_WorldStep(benchmark::State& state) {
    ChaseWorld world(static_cast<int>(state.range(0)));
    if (world.Count() != size_t(state.range(0)))
        state.SkipWithError("not enough open ground for the monsters");
    for (int i = 0; i < 64; ++i) world.Step();  // the chase under way
    double onAPath = 0;
    for (auto _ : state) {
        world.Step();
        onAPath += world.OnAPath();
    }
    state.counters["monsters"] = double(world.Count());
    state.counters["onAPath"] = onAPath / double(state.iterations());
}
BENCHMARK(BM_WorldStep)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

// A crowd: `count` monsters scattered at random over open ground of 200 x 200
// cells (the most the map format takes is 65535 x 65535), the hero in the
// middle. None notices the hero: they wander, bump into each other and come
// apart, and a step costs each monster its own moves and its neighbours.
class CrowdWorld : BenchGame {
public:
    static constexpr int32_t Cells = 200;

    explicit CrowdWorld(int count) {
        ClearTiles();
        TileTable[1].shape = 1;
        MapLayers m;
        m.cols = m.rows = Cells;
        m.base.assign(size_t(Cells) * Cells, 1);
        m.overlay.assign(size_t(Cells) * Cells, 0);
        World->level = std::make_unique<tlevel>(32, 32, EncodeMap(m));
        PlaceHero(Cells * 16, Cells * 16);
        TMonsterFile def = OrcLike();
        def.sight = 0;
        const std::vector<uint8_t> bytes = EncodeMonster(def);
        std::mt19937 random(20);
        std::uniform_int_distribution<int32_t> at(64, Cells * 32 - 64);
        for (int i = 0; i < count; ++i) PlaceMonster(bytes, at(random), at(random));
        count_ = count;
    }
    int Count() const { return count_; }

private:
    int count_ = 0;
};

void BM_CrowdStep(benchmark::State& state) {
    CrowdWorld world(static_cast<int>(state.range(0)));
    for (int i = 0; i < 8; ++i) WorldStep();  // under way
    for (auto _ : state) WorldStep();
    // The time of a step shared out among the monsters.
    state.counters["perMonster"] = benchmark::Counter(double(world.Count()),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdStep)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
