// A whole in-game frame on every level of the built data folder: the world's
// step, the map, the objects, the top layer, the player bar and the
// presentation, headless. Each iteration also copies the 640 x 480 x 2-byte
// frame three times, timed apart from the frame, so that the frame's cost is
// read beside the cost of memory on the same machine at the same moment:
// `frame_us` is the median frame, `copies_us` the median of the three copies,
// `ratio` the first over the second (medians, so that a step that the
// machine's other work interrupted does not count); `objects` how many the
// level has after the run. Run with repetitions and
// read the medians, for example
//
//   build/frame_bench --benchmark_repetitions=7 --benchmark_report_aggregates_only
//
// The hero stands on open ground near the middle of the level, on no object,
// and is put back there each step with its health whole; people's talk timers
// start again each step, so no text box opens and the run never waits.
// BM_Frame keeps the view where the camera put it; BM_FrameScrolling moves it
// two pixels right and back again every frame, as when the hero walks, so
// that no frame finds the view where the last one left it.
#include "archive/stuff.h"
#include "graphics/display.h"
#include "graphics/itemlist.h"
#include "input/joystick.h"
#include "input/keys.h"
#include "monsters/hooks.h"
#include "monsters/monster_list.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/input_script.h"
#include "platform/video.h"
#include "player/hooks.h"
#include "player/player.h"
#include "script/level_script.h"
#include "shell/game_loop.h"
#include "shell/globals.h"
#include "world/person.h"
#include "world/shapes.h"
#include "world/tiles.h"
#include "world/world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t FrameBytes = 640 * 480 * 2;

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

bool Overlaps(const tobj& o, int32_t x, int32_t y, int32_t margin) {
    return std::abs(o.x - x) < o.w / 2 + margin && std::abs(o.y - y) < o.h / 2 + margin;
}

class FrameWorld {
public:
    explicit FrameWorld(const std::string& level) {
        platform::DisplayOptions o;
        o.headless = true;
        platform::SetDisplayOptions(o);
        platform::UseVirtualClock(true);
        platform::ResetRunState();
        platform::SetInputScript({});
        platform::SetAutoQuit(false);
        InitDisplay(640, 480, 16, 1, true);
        oldDir_ = platform::CurrentDirectory();
        platform::ChangeDirectory(ZOT_DATA_DIR);
        Keys = std::make_unique<TKey>();
        Joystick = std::make_unique<Tjoy>();
        LevelArchive = tStuff::Open(LevelArchiveName);
        ItemList = std::make_unique<titemlist>("graphics.stuff");
        CreateSprite(TransBufferA, 640, 480, true);
        CreateSprite(TransBufferB, 640, 480, true);
        InstallPlayerHooks();
        InstallMonsterHooks();
        World = std::make_unique<tworld>();
        if (!World->LoadLevel(level, 0, 0, 0, nullptr)) return;
        World->ActivateLevel();
        const tlevel& map = *World->level;
        const TClipRect feet{-13, 10, 13, 36};
        // Open ground nearest the middle that no object covers.
        for (int32_t ring = 0; ring < 60 && !hero_; ++ring)
            for (int32_t dy = -ring; dy <= ring && !hero_; ++dy)
                for (int32_t dx = -ring; dx <= ring && !hero_; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                    const int32_t x = map.pixw / 2 + 16 * dx, y = map.pixh / 2 + 16 * dy;
                    if (WalkTest(x, y, feet, map) != WalkFree || OnAnObject(x, y)) continue;
                    hero_ = new tTeenPlayer(x, y);
                    home_ = {x, y};
                }
        if (!hero_) return;
        World->objects.Add(hero_);
        ScrollX = hero_->x - 320;
        ScrollY = hero_->y - 240;
        for (int i = 0; i < 40; ++i) Frame();  // the camera settles, the monsters wake
    }
    ~FrameWorld() {
        World.reset();
        Joystick.reset();
        ItemList.reset();
        LevelArchive.reset();
        MonsterList.resetlist();
        ClearTiles();
        FreeSprites(TransBufferA);
        FreeSprites(TransBufferB);
        platform::ChangeDirectory(oldDir_);
        DoneDisplay();
    }
    bool Ready() const { return hero_ != nullptr; }
    int32_t Objects() const {
        int32_t n = 0;
        for (tobj* o = World->objects.First(); o; o = World->objects.Next()) ++n;
        return n;
    }

    void Frame(bool scrolling = false) {
        if (scrolling) {
            const int32_t most = World->level->pixw - 640;
            scrolled_ = !scrolled_;
            if (most >= 2) ScrollX = ViewX = std::clamp(home_.x - 320, 0, most - 2) + (scrolled_ ? 2 : 0);
        }
        for (tobj* o = World->objects.First(); o; o = World->objects.Next())
            if (auto* person = dynamic_cast<tPerson*>(o)) person->talktimer = 0;
        hero_->x = home_.x;
        hero_->y = home_.y;
        hero_->health = hero_->maxHealth;
        WorldStep();
        DrawGameFrame();
    }

private:
    bool OnAnObject(int32_t x, int32_t y) {
        for (tobj* o = World->objects.First(); o; o = World->objects.Next())
            if (Overlaps(*o, x, y, 48)) return true;
        return false;
    }

    std::string oldDir_;
    tPlayer* hero_ = nullptr;
    struct {
        int32_t x = 0, y = 0;
    } home_;
    bool scrolled_ = false;
};

double Median(std::vector<double>& v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_Frame(benchmark::State& state, const std::string& level, bool scrolling) {
    FrameWorld world(level);
    if (!world.Ready()) {
        state.SkipWithError("no open ground for the hero");
        return;
    }
    std::vector<uint8_t> a(FrameBytes, 1), b(FrameBytes, 2);
    using Clock = std::chrono::steady_clock;
    std::vector<double> frames, copies;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        world.Frame(scrolling);
        const auto t1 = Clock::now();
        std::memcpy(b.data(), a.data(), FrameBytes);
        std::memcpy(a.data(), b.data(), FrameBytes);
        std::memcpy(b.data(), a.data(), FrameBytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        const double frame = std::chrono::duration<double>(t1 - t0).count();
        frames.push_back(frame);
        copies.push_back(std::chrono::duration<double>(t2 - t1).count());
        state.SetIterationTime(frame);
    }
    const double frame = Median(frames), copy = Median(copies);
    state.counters["frame_us"] = frame * 1e6;
    state.counters["copies_us"] = copy * 1e6;
    state.counters["ratio"] = copy > 0 ? frame / copy : 0;
    state.counters["objects"] = world.Objects();
}

// One copy of the frame alone, for reference.
void BM_FrameCopy(benchmark::State& state) {
    std::vector<uint8_t> a(FrameBytes, 1), b(FrameBytes, 2);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), FrameBytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
        std::swap(a, b);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(FrameBytes));
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMicrosecond);

// Every level of the quest, by the name of its script.
const bool registered = [] {
    const std::string archive = std::string(ZOT_DATA_DIR) + "/" + LevelArchiveName;
    if (!platform::FileExists(archive)) return false;
    std::unique_ptr<tStuff> stuff = tStuff::Open(archive);
    if (!stuff) return false;
    for (const TStuffEntry& e : stuff->Entries()) {
        const std::string name = Lower(e.NameString());
        if (name.size() <= 4 || name.substr(name.size() - 4) != ".lvl" || name == "init.lvl") continue;
        const std::string level = name.substr(0, name.size() - 4);
        for (const bool scrolling : {false, true})
            benchmark::RegisterBenchmark(((scrolling ? "BM_FrameScrolling/" : "BM_Frame/") + level).c_str(), BM_Frame,
                                         level, scrolling)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
