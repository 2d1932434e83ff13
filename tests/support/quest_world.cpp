/*
 * Opens the real data folder once per test and loads every level script to learn its header, which
 * later serves to name the current level and its neighbours. Enter then builds a fresh world with
 * a hero in it, and Step, Hold and Press move that world on. Warps and EdgePlaces call Enter
 * themselves, so they replace the current world and hero; a test that wants to keep its story
 * takes it with Story first and hands it to the next Enter.
 */
#include "support/quest_world.h"

#include "archive/stuff.h"
#include "graphics/itemlist.h"
#include "input/joystick.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/input_script.h"
#include "platform/keymap.h"
#include "monsters/hooks.h"
#include "monsters/monster_list.h"
#include "player/hooks.h"
#include "script/create_obj.h"
#include "script/level_script.h"
#include "script/variables.h"
#include "shell/game_loop.h"
#include "shell/globals.h"
#include "world/shapes.h"
#include "world/warp.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Return pressed every few ticks for as long as any test runs: a talk box
// scrolls on and closes, and nothing else in a level listens to Return.
std::vector<platform::ScriptEvent> ReturnPresses() {
    // Each press is held for one tick and the next comes three ticks later: down at 10, up at 11,
    // down at 14, up at 15. The release between them makes each one a new press.
    std::vector<platform::ScriptEvent> events;
    const int key = *platform::KeyByName("Return");
    for (uint64_t t = 10; t < 400000; t += 4) {
        events.push_back({.tick = t, .kind = platform::ScriptEvent::Kind::Down, .key = key});
        events.push_back({.tick = t + 1, .kind = platform::ScriptEvent::Kind::Up, .key = key});
    }
    return events;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Two scripts may share a map, so the four neighbours are compared as well.
bool SameLevel(const TLevelInfo& a, const TLevelInfo& b) {
    return a.map == b.map && a.left == b.left && a.right == b.right && a.up == b.up && a.down == b.down;
}

} // namespace

void QuestWorld::SetUp() {
    ShellTest::SetUp();
    // A skip leaves SetUp here, with oldDir_ still empty, yet TearDown runs all the same.
    if (!std::filesystem::exists(std::string(ZOT_DATA_DIR) + "/maps_n_levels_n_junk.stuff"))
        GTEST_SKIP() << "no data folder built at " << ZOT_DATA_DIR;
    oldDir_ = platform::CurrentDirectory();
    ASSERT_TRUE(platform::ChangeDirectory(ZOT_DATA_DIR));
    LevelArchive = tStuff::Open("maps_n_levels_n_junk.stuff");
    ASSERT_TRUE(LevelArchive);
    ItemList = std::make_unique<titemlist>("graphics.stuff");
    InstallPlayerHooks();
    InstallMonsterHooks();
    MonsterList.resetlist();
    Joystick = std::make_unique<Tjoy>();
    // This has to follow ShellTest::SetUp, which sets an empty input script and would wipe the
    // presses.
    platform::SetInputScript(ReturnPresses());
    for (const TStuffEntry& e : LevelArchive->Entries()) {
        const std::string name = Lower(e.NameString());
        // The length test leaves out a bare ".lvl"; "Start.LVL" is kept as "start".
        if (name.size() > 4 && name.substr(name.size() - 4) == ".lvl" && name != "init.lvl")
            levels.push_back(name.substr(0, name.size() - 4));
    }
    for (const std::string& l : levels) {
        // Every level gets a world of its own, so variables set by one script cannot change the
        // header of the next.
        World = std::make_unique<tworld>();
        ASSERT_TRUE(LoadLevel(*World, l, 0, 0, 0, nullptr)) << l;
        headers[l] = World->info;
    }
    World.reset();
}

void QuestWorld::TearDown() {
    platform::ReleaseAllKeys();
    World.reset();
    MonsterList.resetlist();
    // The hooks are globals that outlive the fixture, so they are cleared for the tests that
    // follow.
    MonsterBuilder = nullptr;
    ResetMonsterListHook = nullptr;
    LoadMonsterListHook = nullptr;
    Joystick.reset();
    ItemList.reset();
    LevelArchive.reset();
    // Empty means SetUp was skipped before it changed the folder, and there is nothing to go back
    // to.
    if (!oldDir_.empty()) platform::ChangeDirectory(oldDir_);
    ShellTest::TearDown();
}

void QuestWorld::Enter(const std::string& level, int32_t x, int32_t y, const std::vector<std::string>& story) {
    platform::ReleaseAllKeys();
    World = std::make_unique<tworld>();
    for (const std::string& line : story) AssignLine(line, World->vars);
    ASSERT_TRUE(LoadLevel(*World, level, 0, 0, 0, nullptr)) << level;
    World->ActivateLevel();
    // The world's object list takes the hero, so the pointer is good only as long as this world;
    // read hero again after each Enter.
    hero = new tTeenPlayer(x, y);
    World->objects.Add(hero);
}

void QuestWorld::Step(int n) {
    for (int i = 0; i < n; ++i) WorldStep();
}

void QuestWorld::Press(const char* key, bool down) { platform::SetKey(*platform::KeyByName(key), down); }

void QuestWorld::Hold(const char* key, int n) {
    Press(key, true);
    Step(n);
    Press(key, false);
}

// Gives "" without a world or level. Headers are searched in name order, so of two levels with the
// same map and neighbours the first name is returned; a level that matches none gives "?" and its
// map's name.
std::string QuestWorld::CurrentLevel() const {
    if (!World || !World->level) return "";
    for (const auto& [name, info] : headers)
        if (SameLevel(info, World->level->info)) return name;
    return "?" + World->level->info.map;
}

bool QuestWorld::LevelWaiting() const { return World && World->nextlevel != nullptr; }

// Reads the hero and the current level unchecked, so Enter must have run before.
bool QuestWorld::HeroFree() const {
    return WalkTest(hero->x, hero->y, hero->clip, *World->level) == WalkFree;
}

const QuestWorld::Side QuestWorld::Sides[4] = {
    {"left", "Left", "Right"}, {"right", "Right", "Left"}, {"up", "Up", "Down"}, {"down", "Down", "Up"}};

std::vector<QuestWorld::WarpLine> QuestWorld::Warps(const std::string& level) {
    std::vector<WarpLine> out;
    Enter(level, 0, 0);
    for (objnode* n = World->objects.head; n; n = n->next) {
        auto* w = dynamic_cast<tWarpField*>(n->obj.get());
        if (!w) continue;
        WarpLine line{level, w->levelname, "", w->x, w->y, w->w, w->h, w->destx, w->desty};
        // Plain warp fields keep an empty condition, which MakeHold takes as nothing to do.
        if (auto* c = dynamic_cast<tConditionWarpField*>(w)) line.condition = c->condition;
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> QuestWorld::Story() const {
    std::vector<std::string> out;
    // Each variable becomes a line such as "key = 1", the form AssignLine reads when Enter is
    // given the list.
    for (const tvariable* v = World->vars.head.get(); v; v = v->next.get())
        out.push_back(v->name + " = " + ValueText(*v));
    return out;
}

void QuestWorld::MakeHold(const std::string& condition) {
    if (condition.empty()) return;
    // Takes the text between the first pair of brackets: in "(key = 1)" they stand at 0 and 8, so
    // 7 characters from 1 on give "key = 1".
    const size_t open = condition.find('('), close = condition.find(')');
    AssignLine(condition.substr(open + 1, close - open - 1), World->vars);
}

std::string QuestWorld::Beyond(const std::string& level, const Side& side) {
    const TLevelInfo& h = headers[level];
    // The first letter is enough to tell the sides apart, here and in EdgePlaces, so the names in
    // Sides must keep different ones.
    switch (side.name[0]) {
    case 'l': return h.left;
    case 'r': return h.right;
    case 'u': return h.up;
    default: return h.down;
    }
}

std::vector<std::pair<int32_t, int32_t>> QuestWorld::EdgePlaces(const std::string& level, const Side& side) {
    std::vector<std::pair<int32_t, int32_t>> out;
    Enter(level, 0, 0);
    const tlevel& map = *World->level;
    const TClipRect c = hero->clip;
    const bool across = side.name[0] == 'l' || side.name[0] == 'r';
    const int32_t count = across ? map.rows : map.cols;
    for (int32_t i = 0; i < count; ++i) {
        int32_t x = 0, y = 0;
        if (across) {
            // The clip box is placed one pixel inside the edge: with clip left -8 and right 8 on a
            // map 640 wide, x is 9 at the left edge and 631 at the right.
            x = side.name[0] == 'l' ? -c.left + 1 : map.pixw - c.right - 1;
            // Puts the middle of the clip box, not the hero's own y, at the middle of the cell:
            // for cell 2 and a clip from 4 to 12, y is 80 - 8 = 72.
            y = i * 32 + 16 - (c.top + c.bottom) / 2;
        } else {
            x = i * 32 + 16;
            y = side.name[0] == 'u' ? -c.top + 1 : map.pixh - c.bottom - 1;
        }
        if (WalkTest(x, y, c, map) == WalkFree) out.push_back({x, y});
    }
    return out;
}
